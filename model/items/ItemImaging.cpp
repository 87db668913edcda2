#include "model/items/ItemImaging.h"

namespace {

// Set once at start-up on the user-interface thread, before any item loads.
ItemImaging* registered = nullptr;

}  // namespace

ItemImaging* ItemImaging::Registered() { return registered; }

void ItemImaging::Register(ItemImaging* imaging) { registered = imaging; }

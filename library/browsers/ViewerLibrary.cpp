/*
 * Runs the viewer binding of one library path behind virtual methods, and lets a maker shared by
 * the whole program supply another object in its place.
 */
#include "library/browsers/ViewerLibrary.h"

#include <utility>

namespace {

// Set and read on the user-interface thread only.
ViewerLibrary::Maker& CurrentMaker()
{
    // Built at the first call, so it is ready however early a maker is set.
    static ViewerLibrary::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<ViewerLibrary> ViewerLibrary::Make()
{
    const Maker& maker = CurrentMaker();
    return maker ? maker() : std::make_unique<ViewerLibrary>();
}

void ViewerLibrary::SetMaker(Maker maker) { CurrentMaker() = std::move(maker); }

ViewerLibrary::ViewerLibrary(QString path)
    : path_(std::move(path))
{
}

ViewerLibrary::~ViewerLibrary() = default;

bool ViewerLibrary::Load(QString* failure)
{
    return binding_.Load(path_, failure);
}

int ViewerLibrary::DoModal(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param)
{
    // The binding answers with success or failure, which becomes 0 or -1 here.
    return binding_.Call(records, param) ? 0 : -1;
}

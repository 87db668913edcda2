/*
 * A parent given here owns the page and deletes it.
 */
#include "app/PalettePage.h"

PalettePage::PalettePage(QWidget* parent) : QWidget(parent) {}

PalettePage::~PalettePage() = default;

/*
 * Defines the tab pages' base, which only hands its parent to QWidget.
 */
#include "app/palettes/PalettePage.h"

PalettePage::PalettePage(QWidget* parent) : QWidget(parent) {}

PalettePage::~PalettePage() = default;

#pragma once

#include <functional>
#include <string>

class QWidget;
struct TemplateChoice;

// The set-template selection as its callers (the new-job dialog, Open
// template) run it: 1 when the record was filled, anything else when nothing
// was chosen. Until the selection window exists a file dialog for a set
// template's ".TOF" file stands in; tests put their own choice in its place.
using TemplateSelectionRunner = std::function<int(QWidget* owner, TemplateChoice* choice)>;

int RunTemplateSelection(QWidget* owner, TemplateChoice* choice);
// An empty runner brings the stand-in back.
void SetTemplateSelectionRunner(TemplateSelectionRunner runner);

// Fills the record for a set template's ".TOF" file: its folder (the
// template's ".STF" folder) and the file. False, the record untouched, for a
// file that does not lie in a ".STF" folder.
bool FillSetTemplateChoice(const std::string& templateFile, TemplateChoice* choice);

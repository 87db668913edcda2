#pragma once

#include <functional>
#include <string>

class CFLJobController;
class QWidget;
struct TemplateChoice;

// The template selection window as its callers (the new-job dialog, Open
// template) run it: 1 when the record was filled, anything else when nothing
// was chosen. Tests put their own choice in the window's place.
using TemplateSelectionRunner = std::function<int(QWidget* owner, TemplateChoice* choice)>;

// `openJob`, the editor's controller, tells which job is open: the window's
// folder tree keeps the folders holding it as they are.
int RunTemplateSelection(QWidget* owner, TemplateChoice* choice, CFLJobController* openJob);
// An empty runner brings the window back.
void SetTemplateSelectionRunner(TemplateSelectionRunner runner);

// Fills the record for a set template's ".TOF" file: its folder (the
// template's ".STF" folder) and the file. False, the record untouched, for a
// file that does not lie in a ".STF" folder.
bool FillSetTemplateChoice(const std::string& templateFile, TemplateChoice* choice);

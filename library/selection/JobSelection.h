#pragma once

#include <functional>
#include <string>

class CFLJobController;
class QWidget;

// The job selection as the editor runs it (the start dialog's "select job",
// File > open job): 1 when the user chose a job, its job file then in
// `jobFile`; anything else leaves `jobFile` alone. The path is whole however
// long it is. Tests put their own choice in the window's place.
using JobSelectionRunner = std::function<int(QWidget* owner, std::string* jobFile)>;

// `openJob`, the editor's controller, tells which job is open: the window
// dims it and never deletes it.
int RunJobSelection(QWidget* owner, std::string* jobFile, CFLJobController* openJob);
// An empty runner brings the window back.
void SetJobSelectionRunner(JobSelectionRunner runner);

#pragma once

class CFLJobController;
class QWidget;

// The main window's title: "<job name> - Orbeck Folimo" while a job is open,
// "<job name> (alleen-lezen) - Orbeck Folimo" when this user cannot save the
// job in its folder, else the program's name.
class MainWindowTitle {
public:
    // After the job of the controller; nothing without controller.
    static void Update(QWidget& window, const CFLJobController* controller);
    // The program's name.
    static void Reset(QWidget& window);
};

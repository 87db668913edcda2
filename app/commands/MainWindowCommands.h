#pragma once

#include "app/commands/EditStateReader.h"

#include <memory>

class CFolimoDoc;
class CFolimoView;
class CMainFrame;
class EditCommands;
class HelpCommands;
class JobCommands;
class JobSession;
class OutputCommands;
class PageCommands;
class PhotoSelectionCommands;
class PreferenceCommands;
class ViewCommands;
class ViewEditorCommands;
class ViewPaletteCommands;

// The command classes of the main window, each bound on the frame's router
// for as long as it lives. Made once the frame, its editing view and the
// document exist, and gone before them; the session outlives them all.
class MainWindowCommands {
public:
    MainWindowCommands(CMainFrame& frame, CFolimoView& view, CFolimoDoc& document, JobSession& session);
    ~MainWindowCommands();
    MainWindowCommands(const MainWindowCommands&) = delete;
    MainWindowCommands& operator=(const MainWindowCommands&) = delete;

    JobCommands& Jobs() const { return *jobs_; }
    OutputCommands& Output() const { return *output_; }
    PreferenceCommands& Preferences() const { return *preferences_; }
    // What the editing commands' rules read.
    const EditStateReader& EditState() const { return editState_; }

private:
    // Before the commands whose rules read through it.
    EditStateReader editState_;
    std::unique_ptr<JobCommands> jobs_;
    std::unique_ptr<HelpCommands> help_;
    std::unique_ptr<OutputCommands> output_;
    std::unique_ptr<PreferenceCommands> preferences_;
    std::unique_ptr<ViewCommands> view_;
    std::unique_ptr<EditCommands> edit_;
    std::unique_ptr<ViewEditorCommands> editor_;
    std::unique_ptr<ViewPaletteCommands> palettes_;
    std::unique_ptr<PageCommands> pages_;
    std::unique_ptr<PhotoSelectionCommands> photoSelection_;
};

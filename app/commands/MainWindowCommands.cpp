/*
 * Builds the command objects of the window in one initializer list and hands each the frame or its
 * router, the view and the session's controller. It adds no behaviour of its own: commands run in
 * the objects made here, and destroying this object ends them together, last made first.
 */
#include "app/commands/MainWindowCommands.h"

#include "app/commands/EditCommands.h"
#include "app/commands/HelpCommands.h"
#include "app/commands/PageCommands.h"
#include "app/commands/PreferenceCommands.h"
#include "app/commands/ViewCommands.h"
#include "app/commands/ViewEditorCommands.h"
#include "app/commands/ViewPaletteCommands.h"
#include "app/frame/CMainFrame.h"
#include "app/jobs/JobCommands.h"
#include "app/jobs/PhotoSelectionCommands.h"
#include "app/output/OutputCommands.h"
#include "app/session/JobSession.h"
#include "app/view/CFolimoView.h"

// Members are made in the order the header declares them, so editState_ exists before the two
// editing command objects take a reference to it. PreferenceCommands gets the view twice, as the
// display to refresh and as the parent of its sheet.
MainWindowCommands::MainWindowCommands(CMainFrame& frame, CFolimoView& view, CFolimoDoc& document,
                                       JobSession& session)
    : editState_(view, view.GetTextEditorHost(), session.Controller()),
      jobs_(std::make_unique<JobCommands>(frame, view, document, session)),
      help_(std::make_unique<HelpCommands>(frame.Commands())),
      output_(std::make_unique<OutputCommands>(frame, view, session.Controller())),
      preferences_(std::make_unique<PreferenceCommands>(frame.Commands(), view, view, session.Controller())),
      view_(std::make_unique<ViewCommands>(frame.Commands(), view, session.Controller())),
      edit_(std::make_unique<EditCommands>(frame.Commands(), editState_, session.Controller(), view, frame)),
      editor_(std::make_unique<ViewEditorCommands>(frame.Commands(), editState_, session.Controller(),
                                                   view.GetTextEditorHost(), view, frame)),
      palettes_(std::make_unique<ViewPaletteCommands>(frame.Commands(), view, session.Controller())),
      pages_(std::make_unique<PageCommands>(frame)),
      photoSelection_(std::make_unique<PhotoSelectionCommands>(frame, view, session))
{
}

// Defaulted here because unique_ptr needs the complete command types to delete them, and the
// header only forward-declares them.
MainWindowCommands::~MainWindowCommands() = default;

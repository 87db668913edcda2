#pragma once

#include "app/commands/MainWindowCommands.h"
#include "app/frame/CMainFrame.h"
#include "app/jobs/JobCommands.h"
#include "app/jobs/JobPhotoStep.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "common/Preferences.h"
#include "common/WorkFolders.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/Registry.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

// What the benches of the whole program set up alike.

// The program started as a user starts it, on a folder of its own: settings,
// work folder and instance folder below `root`, no splash, and an empty
// `root`/Jobs. False when it does not start.
inline bool StartBenchProgram(CFolimoApp& app, const QString& root)
{
    platform::Registry::OpenDefault(root + QStringLiteral("/settings/user.json"),
                                    root + QStringLiteral("/settings/machine.json"));
    SetWorkFolder((root + QStringLiteral("/work")).toStdString());
    ResetWorkFolderCache();
    SetDisplaySplash(0);
    QDir().mkpath(root + QStringLiteral("/Jobs"));
    app.SetInstanceFolder(root + QStringLiteral("/run"));
    return app.InitInstance({});
}

// The window shown at `window`, then Bestand > Nieuw: the job "Bench" of one
// A4 page in `jobs`, upright or lying, and no photos added. False when no
// job is open afterwards.
inline bool NewBenchJob(CFolimoApp& app, const QString& jobs, QSize window, bool portrait)
{
    CMainFrame* frame = app.GetMainFrame();
    frame->resize(window);
    frame->show();
    JobCommands& commands = app.GetCommands()->Jobs();
    commands.SetNewJobDialogRunner([jobs, portrait](CFLDlgCreateNewJob& dialog) {
        dialog.SetJobName(QStringLiteral("Bench"));
        dialog.SetFolder(jobs);
        dialog.SetPageSetupRunner([portrait](CFLDlgFreeMount& setup) {
            auto* papers = setup.findChild<QComboBox*>(QStringLiteral("paperCombo"));
            auto* counts = setup.findChild<QComboBox*>(QStringLiteral("pageCountCombo"));
            auto* orientation =
                setup.findChild<QRadioButton*>(portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
            if (!papers || !counts || !orientation)
                return false;
            papers->setCurrentIndex(papers->findText(QStringLiteral("A4")));
            orientation->click();
            counts->setCurrentIndex(counts->findText(QStringLiteral("1")));
            setup.accept();
            return setup.result() == QDialog::Accepted;
        });
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    // A new job asks whether to add photos now; no one is there to answer.
    JobPhotoStep::SetQuestionRunner([](CFLDlgEmptyImageGroup&) { return false; });
    commands.OnNewJob();
    JobPhotoStep::SetQuestionRunner({});
    return app.Session() && app.Session()->Controller().GetAttrJob();
}

// The photo `id` of the job's photo list in a frame at `r` on page
// `pageIndex`, covering the frame; false when the page does not take it.
inline bool PlacePhotoFrame(CFLJobController& controller, int pageIndex, const std::string& id, const FlRect& r)
{
    CFLPage* page = controller.GetPage(pageIndex);
    ItemArray* array = nullptr;
    if (!page || page->GetCurrentItemArray(&array) != 1 || !array)
        return false;
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
    frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, id.c_str()));
    frame->SetIndicateType(kPlaceCover);
    array->push_back(frame.release());
    return page->RegisterTrackers(array);
}

#pragma once

#include "ScriptedHost.h"
#include "viewer/FLViewerApi.h"

#include <QDialog>
#include <QListView>
#include <QModelIndex>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The library as built beside the editor.
QString ViewerLibraryPath();

// Runs the viewer through the binding over the records. The script runs once
// the window shows; afterwards the window is closed with its close box unless
// the script closed it. The host is marked returned when the export is back.
// False when the binding failed.
bool RunViewer(ScriptedHost& host, std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param,
               const std::function<void(QDialog&)>& script = {});

// Runs call, which opens the viewer some way, with the script as above.
// Counts the viewer windows that opened.
int WithViewerScript(const std::function<void()>& call, const std::function<void(QDialog&)>& script = {});

// The viewer's parts, found by their object names.
QListView* Strip(QDialog& viewer);
QWidget* Pane(QDialog& viewer);
QWidget* TopBar(QDialog& viewer);
std::vector<int> ShownEntries(QDialog& viewer);

// Runs what is posted to the application's thread now, deferred deletions
// included: what a call set going on this thread without waiting for time.
void FlushPostedEvents();

// Clicks the strip's entry with the given keyboard modifiers.
void ClickEntry(QDialog& viewer, int entry, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Calls one of the window's command slots ("OnNext", "OnZoomIn", ...).
void Command(QDialog& viewer, const char* slot);

// Waits until the open viewer's loads are at rest: the prefetch has claimed
// what it will, no full slot is claimed by a loader, and the window has run
// what the loaders queued on it and what that posted in turn.
void SettleLoads(std::vector<FLVIEWER_ITEM>& records);
// Puts a picture of one colour into the slot; owner keeps it alive.
void PutPicture(FLVIEWER_SLOT& slot, QSize size, const QColor& colour, std::vector<std::unique_ptr<QImage>>& owner);
// A slot's value as the loaders' threads left it.
FLVIEWER_SLOT SlotValue(const FLVIEWER_SLOT& slot);

// Counts the viewer's low-memory messages and closes each one, for as long
// as it lives.
class MessageWatcher {
public:
    MessageWatcher();
    int Count() const { return count_; }
    const QString& Title() const { return title_; }
    const QString& Text() const { return text_; }

private:
    QTimer poll_;
    int count_ = 0;
    QString title_;
    QString text_;
};

// Each test gets its own settings folder, which the library finds as the
// editor does, through the standard paths.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir config_;
    QByteArray savedConfig_;
};

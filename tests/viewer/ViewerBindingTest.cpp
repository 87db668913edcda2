/*
 * Checks that the viewer library can be found, loaded and let go again through the binding, and
 * that new records start out empty. Where a call may reach the library, a ScriptedHost supplies
 * the callback, and its recorded calls, faults and live pictures show what was done with it. A
 * load that fails must give a text and leave the host uncalled. A load that succeeds must be
 * undone by the time the call returns.
 */
#include "ViewerRun.h"

#include "viewer/FLViewerBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Whether the library is mapped into this process now.
bool LibraryIsLoaded()
{
    // The kernel lists mapped files here by path, so a library that is still held shows up under
    // its file name.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libFLViewer.so");
}

TEST_F(ViewerTest, AMissingLibraryOrExportIsAFailureWithTheLoadersText)
{
    // The named text must occur in the failure: the file when loading fails, the symbol when the
    // library loads but lacks the export.
    const struct {
        const char* name;
        QString path;
        const char* named;
    } rows[] = {
        {"missing file", config_.filePath(QStringLiteral("libFLViewer.so")), "libFLViewer.so"},
        {"no export", QStringLiteral(FLVIEWER_NO_EXPORT_PATH), "FLViewer_DoModal"},
        {"relative path", QStringLiteral("libFLViewer.so"), "libFLViewer.so"},
    };
    for (const auto& row : rows) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
        QString failure;
        EXPECT_FALSE(FLViewerBinding::DoModal(row.path, records, host.Param(FLVK_PHOTOS, 0x07), &failure)) << row.name;
        EXPECT_TRUE(failure.contains(QLatin1String(row.named))) << row.name << ": " << failure.toStdString();
        EXPECT_TRUE(host.Calls().empty()) << row.name;
    }
}

TEST_F(ViewerTest, TheLibraryIsLoadedForEachCallAndLeavesNothingBehind)
{
    // If the library were mapped already, the checks after each round could not tell what that
    // round left behind.
    ASSERT_FALSE(LibraryIsLoaded());
    for (int round = 0; round < 3; ++round) {
        ScriptedHost host;
        host.SetCaption(0, {1, 4, 1, "Eén"});
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x07), [](QDialog& viewer) {
            Command(viewer, "OnNext");
            ClickEntry(viewer, 2, Qt::ControlModifier);
            Command(viewer, "OnZoomIn");
        });
        EXPECT_FALSE(LibraryIsLoaded()) << "round " << round;
        EXPECT_EQ(host.LiveImages(), 0) << "round " << round;
        EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
    }
}

TEST(ViewerBinding, TheEditorLooksBesideItselfThenInTheInstalledFolder)
{
    const QString path = FLViewerBinding::EditorLibraryPath();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    EXPECT_TRUE(path.endsWith(QLatin1String("/libFLViewer.so")));
    const QString folder = QFileInfo(path).absolutePath();
    const QString program = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(folder == program || folder == QDir::cleanPath(program + QStringLiteral("/../lib/folimo")))
        << path.toStdString();
}

TEST(ViewerBinding, RecordsStartZeroFilled)
{
    const std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    ASSERT_EQ(records.size(), 3u);
    for (const FLVIEWER_ITEM& record : records) {
        EXPECT_EQ(record.pThumb, 0u);
        EXPECT_EQ(record.pFull, 0u);
        EXPECT_EQ(record.bMarked | record.bMarkedOrig | record.bHadFull, 0);
    }
    // A negative count gives no records instead of turning into a huge size.
    EXPECT_TRUE(FLViewerBinding::MakeRecords(-1).empty());
}

}  // namespace

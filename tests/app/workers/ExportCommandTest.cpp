// Bestand > Exporteren... through the whole program: one picture a chosen
// page at the paper's export resolution, handed to the maker's programs,
// and every failure told.

#include "OutputFixture.h"

#include "common/BusyScope.h"
#include "common/Preferences.h"
#include "widgets/CFLDlgProgressWithCancel.h"
#include "common/RegistryAccess.h"
#include "output/dialogs/CFLDlgExportImage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandExport = 32785;
// These numbers name message texts: tests either ask messages_ whether a number was shown or load
// the text with LoadString and compare it.
constexpr int kFolderRefused = 20062;
constexpr int kProfileMissing = 20063;
constexpr int kOutputFailed = 20071;
constexpr char kLayoutKey[] = "SOFTWARE\\Orbeck Quendal";
constexpr char kProofKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\GalleyonEX.exe";

// Presses Stop as the progress window shows that page `page` is being
// drawn: the pages run on a worker, and the window's title is the report
// that says which page it is at.
class StopWhenPageShown {
public:
    // The opening bracket is part of the text looked for, so page 2 gives "(2/", which matches
    // "(2/3)" but not "(12/20)". The callback may be left empty; it is tested before it is called.
    explicit StopWhenPageShown(int page, std::function<void()> pressed = {})
        : suffix_(QStringLiteral("(%1/").arg(page)), pressed_(std::move(pressed))
    {
        QObject::connect(&watcher_, &QTimer::timeout, [this] { Watch(); });
    }
    // An interval of zero fires on each pass of the event loop, so the progress window is found
    // soon after it appears. Nothing fires until an event loop runs, which the export itself has
    // to provide.
    void Start() { watcher_.start(0); }

private:
    // Works in two stages: the timer polls until a visible progress window exists, then stops, and
    // from there the window's title changes do the work. An object thus serves a single export. A
    // title already set when the window is found raises no signal, so a page reported that early
    // would be missed.
    void Watch()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CFLDlgProgressWithCancel*>(window);
            if (!progress || !progress->isVisible())
                continue;
            watcher_.stop();
            // The window is the context object, so the connection ends with it. The lambda also
            // uses this object, which must therefore outlive the progress window; the tests keep
            // it as a local across the menu call.
            QObject::connect(progress, &QWidget::windowTitleChanged, progress, [this, progress](const QString& title) {
                // A disabled Stop button is left alone, so pressed_ is not called for a click that
                // could have no effect.
                if (title.contains(suffix_) && progress->StopButton()->isEnabled()) {
                    QTest::mouseClick(progress->StopButton(), Qt::LeftButton);
                    if (pressed_)
                        pressed_();
                }
            });
        }
    }

    QTimer watcher_;
    QString suffix_;
    std::function<void()> pressed_;
};

class ExportCommandTest : public OutputFixture {
protected:
    std::string Exported() const { return Path("out") + "/export"; }
    std::string Exported(const char* file) const { return Exported() + "/" + file; }

    // The number in `program` is a position among the programs installed for the test, not a fixed
    // identity: with both installed 0 is the layout program and 1 the proof program, while with
    // the proof program alone 0 means that one.
    void AnswerExport(const QString& name, bool jpeg, const QString& range, int program,
                      std::function<void()> confirmed = {})
    {
        AnswerExportTo(Exported(), name, jpeg, range, program, std::move(confirmed));
    }

    // Gives a null image, whose size is 0 by 0, when the file is missing or cannot be decoded, so
    // a comparison of sizes also catches an absent file.
    static QImage Read(const std::string& file)
    {
        QImageReader reader(QString::fromStdString(file));
        return reader.read();
    }
    // Qt keeps the resolution as whole dots per metre, so rounding is needed: 320 dpi is stored as
    // 12598, and 12598 * 0.0254 is 319.99, which a plain cast would turn into 319.
    static int Dpi(const QImage& picture) { return static_cast<int>(std::lround(picture.dotsPerMeterX() * 0.0254)); }
    static bool Exists(const std::string& file) { return fs::exists(file); }

    // The two programs are registered under different keys and different value names, "AppPath"
    // here and "Path" for the proof program. The result is the folder that holds the program file,
    // and it is also what ArgumentRecorder is asked about.
    std::string InstallLayoutProgram() { return InstallProgram("layout", kLayoutKey, "AppPath", "ORPLayout.exe"); }
    std::string InstallProofProgram() { return InstallProgram("proof", kProofKey, "Path", "GalleyonEX.exe"); }

    // A file that cannot be opened gives an empty string, the same as an empty file, so compare
    // with text that is not empty.
    static QString ReadText(const std::string& file)
    {
        QFile in(QString::fromStdString(file));
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
};

TEST_F(ExportCommandTest, TheChosenPagesBecomePicturesAtTheExportResolution)
{
    StartWithThreePages();
    ASSERT_TRUE(Controller()->SelectAll());
    ASSERT_EQ(Controller()->Duplicate(), kCmdOk);
    AnswerExport(QStringLiteral("Trip"), false, QStringLiteral("2,3"), kNoFollowUp);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));

    EXPECT_TRUE(messages_.shown.empty());
    // Files are numbered by page and not by order of output: the range "2,3" gives 02 and 03, and
    // no 01.
    EXPECT_FALSE(Exists(Exported("Trip01.TIF")));
    const QImage second = Read(Exported("Trip02.TIF"));
    const QImage third = Read(Exported("Trip03.TIF"));
    // A sheet of 210 by 297 mm at 320 dpi measures 2645.7 by 3741.7 dots; the size expected here
    // has the fractions dropped, not rounded.
    ASSERT_EQ(second.size(), QSize(2645, 3741));
    ASSERT_EQ(third.size(), QSize(2645, 3741));
    EXPECT_EQ(Dpi(third), 320);
    EXPECT_TRUE(ColourNear(PixelAt(second, Centre(kGreenSquare)), kGreen));
    EXPECT_TRUE(ColourNear(PixelAt(third, Centre(kBlueSquare)), kBlue));
    EXPECT_TRUE(ColourNear(PixelAt(third, Centre(kPhotoFrame)), kYellow, 30)) << "the photo of a page not shown";
    // The green square belongs to page 2. White at its place on page 3 shows that the drawing of
    // one page does not carry over into the next.
    EXPECT_TRUE(ColourNear(PixelAt(third, Centre(kGreenSquare)), kWhite));

    // The job was changed by Duplicate just before the export, yet no undo step is expected
    // afterwards.
    EXPECT_EQ(Controller()->GetUndoCount(), 0);
    std::uint32_t cropMarks = 0;
    EXPECT_FALSE(ReadRegDword(platform::RegHive::User, RegKeyPath("Export"), "Tombo", &cropMarks))
        << "a job of single pages leaves the crop-mark choice alone";
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_FALSE(View()->IsPaintingSuppressed());
    EXPECT_TRUE(Page()->AreImagesLoaded());

    AnswerExport(QStringLiteral("Trip"), true, QStringLiteral("1"), kNoFollowUp);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    const QImage first = Read(Exported("Trip01.JPG"));
    ASSERT_EQ(first.size(), QSize(2645, 3741));
    EXPECT_EQ(Dpi(first), 320);
    // JPEG is lossy, so the colour gets a wider tolerance than the squares in the TIFF files.
    EXPECT_TRUE(ColourNear(PixelAt(first, Centre(kRedSquare)), kRed, 24));
}

// The user types the whole path of the files in the name field, whatever
// folder the dialog shows: the pages go into that path's folder, made for
// them, under its last part.
TEST_F(ExportCommandTest, APathTypedInTheNameFieldIsWhereThePagesGo)
{
    StartWithThreePages();
    const std::string typed = Path("out") + "/elders/zomer.tif";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Exported())));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("out") + "/elders")));
    bool saveEnabled = false;
    // This runner takes the place of the prepared answer and works the real widgets. It runs
    // inside ChooseMenuItem, so the locals it captures by reference are still alive.
    Commands()->Output().SetExportDialogRunner([&](CFLDlgExportImage& dialog) {
        dialog.show();
        auto* files = dialog.findChild<QFileDialog*>(QStringLiteral("fileDialog"));
        files->setDirectory(QString::fromStdString(Exported()));
        QLineEdit* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        // Typing key by key sends the field's own change signals, which a direct setText on the
        // dialog's result would not exercise; the state of Save is then noted just before the
        // click.
        QTest::keyClicks(name, QString::fromStdString(typed));
        QPushButton* save = files->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        saveEnabled = save->isEnabled();
        QTest::mouseClick(save, Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));

    EXPECT_TRUE(saveEnabled);
    EXPECT_TRUE(messages_.shown.empty());
    // The typed extension is not kept as it stands: "zomer.tif" becomes "zomer01.TIF", with the
    // page number put between name and extension.
    for (const char* file : {"zomer01.TIF", "zomer02.TIF", "zomer03.TIF"}) {
        const QImage page = Read(Path("out") + "/elders/" + file);
        EXPECT_EQ(page.size(), QSize(2645, 3741)) << file;
    }
    EXPECT_TRUE(ColourNear(PixelAt(Read(Path("out") + "/elders/zomer02.TIF"), Centre(kGreenSquare)), kGreen));
    EXPECT_TRUE(fs::is_empty(Exported())) << "nothing in the folder shown";
    std::string last;
    // The folder remembered for the next export is the one from the typed path, not the one the
    // dialog was showing.
    ASSERT_TRUE(LoadLastFolder(RegKeyPath("Export"), &last));
    EXPECT_EQ(last, Path("out") + "/elders");
}

// The page shown gives its photo up for the export and shows it again
// afterwards, loaded while the progress window still answered.
TEST_F(ExportCommandTest, ThePhotoOfThePageShownComesBackAfterTheExport)
{
    StartWithThreePages();
    ASSERT_TRUE(Controller()->SelectPage(2));
    View()->RepaintWholePage();
    const QPoint photo = PagePoint(Centre(kPhotoFrame).x, Centre(kPhotoFrame).y);
    // Makes sure the photo is on the screen before the export; without this, the same check at the
    // end could not show that it came back.
    ASSERT_TRUE(ColourNear(At(Surface(), photo), kYellow, 30));
    // The page exported is not the page shown, so the shown photo has to return although its own
    // page was never drawn.
    AnswerExport(QStringLiteral("Trip"), true, QStringLiteral("1"), kNoFollowUp);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(Exists(Exported("Trip01.JPG")));
    EXPECT_TRUE(Page()->AreImagesLoaded());
    EXPECT_TRUE(ColourNear(At(Surface(), photo), kYellow, 30));
}

TEST_F(ExportCommandTest, TheProofProgramGetsAnEntryFileAndTheLayoutProgramTheFolder)
{
    const std::string layout = InstallLayoutProgram();
    const std::string proof = InstallProofProgram();
    StartWithThreePages();
    AnswerExport(QStringLiteral("Trip"), false, QStringLiteral("2,3"), 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_TRUE(messages_.shown.empty());

    const std::optional<QStringList> proofArguments = ArgumentRecorder::WaitForArguments(QString::fromStdString(proof));
    ASSERT_TRUE(proofArguments);
    ASSERT_EQ(proofArguments->size(), 1);
    ASSERT_TRUE(proofArguments->front().startsWith(QStringLiteral("/WP2=")));
    // Skips the five characters of "/WP2=", leaving the path of the entry file.
    const std::string entry = proofArguments->front().mid(5).toStdString();
    EXPECT_EQ(fs::path(entry).parent_path().filename(), "Gyex");
    // The sections carry page numbers, so pages 2 and 3 give IMAGE02 and IMAGE03. EntryNum is 3
    // although two pictures are listed, so it is not the number of sections.
    EXPECT_EQ(ReadText(entry), QStringLiteral("[ENTRY]\r\nEntryNum=3\r\n[IMAGE02]\r\nPATH=\"%1\"\r\n"
                                              "[IMAGE03]\r\nPATH=\"%2\"\r\n")
                                   .arg(QString::fromStdString(Exported("Trip02.TIF")),
                                        QString::fromStdString(Exported("Trip03.TIF"))));

    AnswerExport(QStringLiteral("Reis"), true, QStringLiteral("1"), 0);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_EQ(ArgumentRecorder::WaitForArguments(QString::fromStdString(layout)),
              QStringList{QString::fromStdString(Exported())});
}

// Stop while the second page is drawn: the run ends there, the window
// comes back as it was, and the proof program still gets what was written.
TEST_F(ExportCommandTest, StopEndsTheRunAfterThePageAndHandsOverWhatWasWritten)
{
    const std::string proof = InstallProofProgram();
    StartWithThreePages();
    int presses = 0;
    StopWhenPageShown stop(2, [&] { ++presses; });
    // The watcher is started once the dialog has been answered, so it polls during the export and
    // not while the dialog is still being filled in.
    AnswerExport(QStringLiteral("Trip"), false, QStringLiteral("1-3"), 0, [&] { stop.Start(); });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));

    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Exists(Exported("Trip02.TIF")));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_FALSE(View()->IsPaintingSuppressed());
    EXPECT_TRUE(Page()->AreImagesLoaded());
    const std::optional<QStringList> arguments = ArgumentRecorder::WaitForArguments(QString::fromStdString(proof));
    ASSERT_TRUE(arguments);
    ASSERT_EQ(arguments->size(), 1);
    // One picture was finished before the stop, so there is one section, while EntryNum stays 3.
    EXPECT_EQ(ReadText(arguments->front().mid(5).toStdString()),
              QStringLiteral("[ENTRY]\r\nEntryNum=3\r\n[IMAGE01]\r\nPATH=\"%1\"\r\n")
                  .arg(QString::fromStdString(Exported("Trip01.TIF"))));
}

// Stop while a page is drawn: that page's picture from an earlier export
// stays as it was, whatever kind of file the export writes.
TEST_F(ExportCommandTest, StopLeavesTheEarlierPictureOfThePageBeingDrawn)
{
    StartWithThreePages();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Exported())));
    for (const bool jpeg : {false, true}) {
        const std::string first = Exported(jpeg ? "Trip01.JPG" : "Trip01.TIF");
        const std::string second = Exported(jpeg ? "Trip02.JPG" : "Trip02.TIF");
        {
            // The inner block closes the file before the export starts, so the text has reached
            // the disk and no handle stays open on it.
            QFile earlier(QString::fromStdString(second));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier export");
        }
        // Made anew for each kind of file, since a watcher stops its timer after the first
        // progress window it finds.
        StopWhenPageShown stop(2);
        // The user agrees to overwrite the earlier pictures.
        questions_.answers = {UserQuestions::kOk};
        AnswerExport(QStringLiteral("Trip"), jpeg, QStringLiteral("1-3"), kNoFollowUp, [&] { stop.Start(); });
        ASSERT_TRUE(ChooseMenuItem(kCommandExport));

        EXPECT_EQ(Read(first).size(), QSize(2645, 3741)) << jpeg;
        EXPECT_EQ(ReadText(second), QStringLiteral("earlier export")) << jpeg;
        EXPECT_TRUE(messages_.shown.empty()) << jpeg;
    }
}

// The pages are drawn on a worker while the interface keeps running: a
// pane's timer fires all along, finds the program busy and starts nothing,
// and the pictures come out as they would without it.
TEST_F(ExportCommandTest, APaneTimerFiringDuringTheExportFindsTheProgramBusyAndStartsNothing)
{
    StartWithThreePages();
    QTimer pane;
    int ticksWhileShown = 0;
    int started = 0;
    QObject::connect(&pane, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<CFLDlgProgressWithCancel*>(window) && window->isVisible()) {
                ++ticksWhileShown;
                EXPECT_TRUE(BusyScope::IsBusy());
                // Tries to start a second export from within the first. Run must answer false
                // here, or `started` would count it.
                if (Frame()->Commands().Run(kCommandExport))
                    ++started;
            }
        }
    });
    AnswerExport(QStringLiteral("Trip"), false, QStringLiteral("1-3"), kNoFollowUp, [&] { pane.start(0); });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    pane.stop();

    // Without at least one tick under a visible progress window, the checks inside the timer would
    // never have run and the test would prove nothing.
    EXPECT_GT(ticksWhileShown, 0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(ColourNear(PixelAt(Read(Exported("Trip01.TIF")), Centre(kRedSquare)), kRed));
    EXPECT_TRUE(ColourNear(PixelAt(Read(Exported("Trip02.TIF")), Centre(kGreenSquare)), kGreen));
    EXPECT_TRUE(ColourNear(PixelAt(Read(Exported("Trip03.TIF")), Centre(kBlueSquare)), kBlue));
    EXPECT_TRUE(Frame()->isEnabled());
    EXPECT_TRUE(Page()->AreImagesLoaded());
}

TEST_F(ExportCommandTest, AProgramGoneAfterTheDialogIsReported)
{
    const std::string proof = InstallProofProgram();
    StartWithThreePages();
    // The program is still there when it is chosen and disappears before it is started, so the
    // picture is written and only the start fails.
    AnswerExport(QStringLiteral("Trip"), true, QStringLiteral("1"), 0,
                 [&] { ASSERT_TRUE(QFile::remove(QString::fromStdString(proof + "/GalleyonEX.exe"))); });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_TRUE(Exists(Exported("Trip01.JPG")));
    EXPECT_EQ(messages_.shown, std::vector<QString>{QStringLiteral("Het programma Orbeck Galleyon EX kan niet worden gestart.")});
}

TEST_F(ExportCommandTest, AFolderThatCannotBeMadeIsReportedAndNothingWritten)
{
    StartWithThreePages();
    // An ASSERT inside this lambda leaves the lambda and not the test; the export goes on and the
    // failure is still recorded. With a plain file at the path of "out", the folder "export" below
    // it cannot be created.
    AnswerExport(QStringLiteral("Trip"), true, QStringLiteral("1"), kNoFollowUp, [&] {
        // The folder goes, and a file takes its parent's place.
        ASSERT_GT(fs::remove_all(Path("out")), 0u);
        QFile blocker(QString::fromStdString(Path("out")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_TRUE(messages_.Showed(kFolderRefused));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(Frame()->isEnabled());
}

TEST_F(ExportCommandTest, AFailedWriteKeepsTheEarlierPagesAndStartsNoProgram)
{
    const std::string proof = InstallProofProgram();
    StartWithThreePages();
    // A folder bearing the name of page 3's picture makes just that write fail, after pages 1 and
    // 2 have been written.
    AnswerExport(QStringLiteral("Trip"), false, QStringLiteral("1-3"), 0, [&] {
        // Page 3's file cannot take the place of a folder.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Exported("Trip03.TIF"))));
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_TRUE(messages_.Showed(kOutputFailed));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_FALSE(Read(Exported("Trip01.TIF")).isNull());
    EXPECT_FALSE(Read(Exported("Trip02.TIF")).isNull());
    // Two good pictures exist, but a failed run hands nothing over; a stopped run, by contrast,
    // does pass on what it wrote.
    EXPECT_FALSE(ArgumentRecorder::WaitForArguments(QString::fromStdString(proof), 300));
    EXPECT_FALSE(View()->IsPaintingSuppressed());
    EXPECT_TRUE(Page()->AreImagesLoaded());
}

TEST_F(ExportCommandTest, AMissingProfileIsToldAndStartsNoProgram)
{
    const std::string proof = InstallProofProgram();
    StartWithThreePages();
    // The colour settings are changed after the start and before the export, which then has to end
    // with the profile message before any picture is written.
    ASSERT_TRUE(SetCmsConversion(1));
    ASSERT_TRUE(SetColorSpace(9));
    AnswerExport(QStringLiteral("Trip"), true, QStringLiteral("1"), 0);
    ASSERT_TRUE(ChooseMenuItem(kCommandExport));
    EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(kProfileMissing)});
    EXPECT_FALSE(Exists(Exported("Trip01.JPG")));
    EXPECT_FALSE(ArgumentRecorder::WaitForArguments(QString::fromStdString(proof), 300));
}

}  // namespace
}  // namespace apptest

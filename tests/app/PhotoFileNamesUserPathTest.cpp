// Adding photos in the running editor whatever their names hold: "Foto's
// selecteren" from the File menu, "Nieuwe foto selecteren" in the window,
// files picked in the dialog's list or typed in its name field. The window's
// group and the job's photo list show what came in, the message after the
// addition names what did not, and a save and a restart keep the photos.

#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/CFLDlgFileSelection.h"
#include "widgets/FLCtrlButton.h"

#include <QAbstractItemView>
#include <QImageReader>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;

// Names a Linux user's photos may have: quotes, an apostrophe, spaces,
// characters that mean something elsewhere, a leading dash, a backslash and
// a name of 240 bytes.
const std::vector<std::string> kOddNames = {
    "\"q2\".jpg", "it's.jpg", "a \"b\" c.jpg", "plain2.jpg", "a\\b.jpg", "met spatie.jpg", "#hash%.jpg",
    "-dash.jpg", std::string(236, 'n') + ".jpg",
};

class PhotoFileNamesUserPathTest : public ViewFixture {
protected:
    // A folder of 60 x 40 JPEGs with these names and a folder beside them.
    std::string MakePhotos(const std::vector<std::string>& names)
    {
        const std::string folder = Path("camera");
        fs::create_directories(folder + "/vorig jaar");
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (const std::string& name : names)
            EXPECT_TRUE(platform::WriteJpegFile(folder + "/" + name, image, 90, {})) << name;
        return folder;
    }

    // Opens the window from the File menu, presses "Nieuwe foto selecteren"
    // with `answer` for the file dialog, and closes the window; the count of
    // photos its group shows afterwards.
    int AddThroughTheWindow(const std::function<void(CFLDlgFileSelection&)>& answer)
    {
        int shown = -1;
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   AnswerPhotoFileDialog(answer);
                                   QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
                                   shown = photos.GetListCtrl()->model()->rowCount();
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
        return shown;
    }

    // The names the job's photo list shows, each photo's file in the job a
    // readable 60 x 40 picture.
    static std::multiset<std::string> JobPhotoNames()
    {
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        std::multiset<std::string> names;
        for (int i = 0; i < database->GetImageCount(0); ++i) {
            names.insert(database->GetImageInfo(i, 0)->displayName);
            const std::string original = database->GetOriginalPath(i, 0);
            EXPECT_EQ(QImageReader(QFile::decodeName(original.c_str())).size(), QSize(60, 40)) << original;
        }
        return names;
    }
};

// In the dialog the user clicks a photo, then "Alles selecteren" and
// "Kopiëren": every photo of the folder comes in, whatever its name holds,
// and the folder beside them is not tried; saved and reopened, the job has
// them all.
TEST_F(PhotoFileNamesUserPathTest, EveryPhotoSelectedIsAddedWhateverItsNameHoldsAndKeptBySaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    const QString folder = QString::fromStdString(MakePhotos(kOddNames));
    const int added = AddThroughTheWindow([&](CFLDlgFileSelection& dialog) {
        QAbstractItemView* list = ShowFolder(dialog, folder, static_cast<int>(kOddNames.size()) + 1);
        ASSERT_TRUE(list);
        // The folder is listed first, the photos after it.
        const QModelIndex photo = list->model()->index(static_cast<int>(kOddNames.size()), 0, list->rootIndex());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(photo).center());
        DialogButton(dialog, "&Alles selecteren")->click();
        DialogButton(dialog, "&Kopiëren")->click();
    });
    EXPECT_EQ(added, static_cast<int>(kOddNames.size()));
    EXPECT_TRUE(messages_.shown.empty());
    const std::multiset<std::string> expected(kOddNames.begin(), kOddNames.end());
    EXPECT_EQ(JobPhotoNames(), expected);

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(Controller()->IsModified());
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_EQ(JobPhotoNames(), expected);
    EXPECT_TRUE(messages_.shown.empty());
}

// Names typed in the dialog's name field, one of no file and one of a
// folder: the photos come in, and the message after the addition names the
// other two with their reasons.
TEST_F(PhotoFileNamesUserPathTest, TypedNamesThatAreNoPhotoAreNamedAndTheOthersAdded)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    const QString folder = QString::fromStdString(MakePhotos({"plain2.jpg", "it's.jpg"}));
    const int added = AddThroughTheWindow([&](CFLDlgFileSelection& dialog) {
        ASSERT_TRUE(ShowFolder(dialog, folder, 3));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("\"plain2.jpg\" \"weg.jpg\" \"it's.jpg\" \"vorig jaar\""));
        DialogButton(dialog, "&Kopiëren")->click();
    });
    EXPECT_EQ(added, 2);
    EXPECT_EQ(JobPhotoNames(), (std::multiset<std::string>{"plain2.jpg", "it's.jpg"}));
    ASSERT_EQ(messages_.shown.size(), 1u);
    const QStringList lines = messages_.shown.front().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("weg.jpg (bestand niet gevonden)"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("vorig jaar (geen gewoon bestand, maar een map of apparaat)")))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("plain2.jpg")).isEmpty());
}

}  // namespace
}  // namespace apptest

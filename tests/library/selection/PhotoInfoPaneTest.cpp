/*
 * Imports one generated photo at a time into a fresh database and checks the text, colour, size
 * and indent that the information pane shows for it. A table row supplies a function that writes
 * the photo, an optional change made between import and display, and the eight expected values.
 * The pane's document is flattened into its non-empty lines, so with a photo the labels sit at
 * even positions and their values right after them. Without a photo only the labels remain.
 */
#include "library/selection/CFLVwPhotoSelectionGroup.h"

#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "library/selection/PhotoListPane.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "platform/ColourProfile.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ExifTestPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The least the pane needs of a frame: it hands out the database, reports group 0 and ignores
// everything else. The pointer stays null until SetUp fills it, which happens before the pane is
// built.
class InfoFrame : public PhotoSelectionFrame {
public:
    CFLFolderTreeDB* GetImageDB() override { return database; }
    int GetCurrentGroup() const override { return 0; }
    void SetCurrentGroup(int) override {}
    void SetModified() override {}
    PhotoListPane* GetListPane() override { return nullptr; }
    void ShowImageInfo(int) override {}

    CFLFolderTreeDB* database = nullptr;
};

// One line of the pane: its text, colour, size and indent.
struct PaneLine {
    QString text;
    QColor colour;
    double pointSize = 0;
    double indent = 0;
};

// The pane's non-empty lines in order.
std::vector<PaneLine> Lines(const QTextEdit& pane)
{
    std::vector<PaneLine> lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        // Only the first fragment's format is read, so a line counts as having one format
        // throughout. An empty block has no fragment to read, another reason to skip it above.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        lines.push_back({block.text(), format.foreground().color(), format.fontPointSize(),
                         block.blockFormat().leftMargin()});
    }
    return lines;
}

// What the eight values are for a photo, with "?" for a value the row does
// not look at.
struct InfoCase {
    const char* name;
    // Writes the photo into the folder and returns its path, which the test then imports.
    std::function<std::string(const fs::path& folder)> makePhoto;
    // Applied to the database after the import (index 0).
    std::function<void(CFLFolderTreeDB&, const CFLImageFileLocator&)> change;
    // In the pane's order, next to the labels with string ids 167 to 174. A "-" is text the pane
    // has to show, unlike "?".
    std::vector<std::string> values;
};

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    return image;
}

std::string PlainJpeg(const fs::path& folder)
{
    const std::string path = (folder / "plain.jpg").string();
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and does not compile in
    // a function that returns one. After a failed write the path is still returned and the import
    // fails next.
    EXPECT_TRUE(platform::WriteJpegFile(path, Picture(64, 48), 90, {}));
    return path;
}

// The rows pass 0xFFFF and expect "None (Adobe RGB)", or pass 1 and expect "None (sRGB)";
// everything else in the file is the same for both.
std::string ExifJpeg(const fs::path& folder, std::uint16_t colourSpace)
{
    const std::string path = (folder / "exif.jpg").string();
    ExifTestValues values;
    // Files before Exif 2.21 mean Adobe RGB by "uncalibrated"; later ones
    // say no more than that.
    values.version = "0230";
    values.colorSpace = colourSpace;
    EXPECT_TRUE(WriteExifTestJpeg(path, values));
    return path;
}

std::string ProfileJpeg(const fs::path& folder)
{
    const std::string path = (folder / "profile.jpg").string();
    const auto adobe = platform::ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    // The last argument is the profile to embed. PlainJpeg passes an empty one, and its row
    // expects "None" where this one expects the profile's name.
    EXPECT_TRUE(platform::WriteJpegFile(path, Picture(30, 20), 90, adobe));
    return path;
}

std::string Tiff(const fs::path& folder)
{
    const std::string path = (folder / "scan.tif").string();
    EXPECT_TRUE(platform::WriteTiffFile(path, Picture(50, 70), {}));
    return path;
}

// The record keeps no pixel size: the pane reads the file's header.
void ForgetPixelSize(CFLFolderTreeDB& database, const CFLImageFileLocator&)
{
    ImageInfoRecord* record = database.GetImageInfo(0, 0);
    // A failing ASSERT leaves only this helper; the test that called it goes on to show the photo.
    ASSERT_TRUE(record);
    record->fileInfo.summary.width = 0;
    record->fileInfo.summary.height = 0;
}

void RemoveOriginal(CFLFolderTreeDB& database, const CFLImageFileLocator&)
{
    // remove() returns false when there is no such file, so this also proves that the original
    // existed until now.
    ASSERT_TRUE(fs::remove(database.GetOriginalPath(0, 0)));
}

// Each row pins only the values its photo is meant to settle. In OriginalGone the second value,
// the file's date, has to become "-" once the original is removed, while most others are left
// open.
const InfoCase kCases[] = {
    {"JpegWithoutExif", PlainJpeg, nullptr, {"?", "?", "?", "?", "64 x 48", "-", "-", "None"}},
    {"UncalibratedWithoutProfile", [](const fs::path& f) { return ExifJpeg(f, 0xFFFF); }, nullptr,
     // Stored 40 x 20 and turned by its Exif orientation: it enters upright.
     {"?", "?", "?", "?", "20 x 40", "?", "Maker", "None (Adobe RGB)"}},
    {"SrgbExif", [](const fs::path& f) { return ExifJpeg(f, 1); }, nullptr,
     {"?", "?", "?", "?", "?", "?", "?", "None (sRGB)"}},
    {"EmbeddedProfile", ProfileJpeg, nullptr, {"?", "?", "?", "?", "30 x 20", "?", "?", "Adobe RGB (1998)"}},
    {"OriginalGone", PlainJpeg, RemoveOriginal, {"?", "-", "?", "?", "?", "?", "?", "None"}},
    {"SizeFromTheHeader", Tiff, ForgetPixelSize, {"?", "?", "?", "?", "50 x 70", "-", "-", "None"}},
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const InfoCase& row, std::ostream* out) { *out << row.name; }

const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

class PhotoInfoPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        fs::create_directories(root_ / "photos");
        ASSERT_TRUE(database_.SetImageContentsFolder((root_ / "Album.JOB").string()));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder((root_ / "work" / "Album.JOB").string()));
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        // The frame has to know the database before the pane is built on it and filled by
        // OnInitialUpdate.
        frame_.database = &database_;
        pane_ = std::make_unique<CFLVwPhotoSelectionGroup>(&frame_);
        ASSERT_TRUE(pane_->OnInitialUpdate());
    }

    // Members are destroyed in reverse order: the pane goes first, then the frame it points to,
    // the locator, the database and last the folder with the files.
    QTemporaryDir dir_;
    fs::path root_;
    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
    InfoFrame frame_;
    std::unique_ptr<CFLVwPhotoSelectionGroup> pane_;
};

// Adds the row parameter to the shared fixture, so that the plain TEST_F tests can use the same
// set-up without a row.
class PhotoInfoPaneRows : public PhotoInfoPaneTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(PhotoInfoPaneRows, ShowsTheEightDetailsUnderTheirLabels)
{
    const InfoCase& row = GetParam();
    const std::string source = row.makePhoto(root_ / "photos");
    ASSERT_NE(database_.ImportImage(source, 0, false), nullptr) << database_.GetLastError();
    if (row.change)
        row.change(database_, locator_);

    pane_->ShowImageInfo(0);
    const std::vector<PaneLine> lines = Lines(*pane_->InfoPane());
    // Eight labels, each with its value. Lines() drops empty lines, so one empty value would shift
    // all later pairs; the exact count is therefore settled before indexing.
    ASSERT_EQ(lines.size(), 16u);
    for (std::size_t i = 0; i < 8; ++i) {
        const PaneLine& label = lines[2 * i];
        const PaneLine& value = lines[2 * i + 1];
        // The labels have consecutive string ids: i = 0 reads 167 and i = 7 reads 174. The colon
        // is not part of the stored text.
        EXPECT_EQ(label.text, LoadString(static_cast<unsigned>(167 + i)) + QStringLiteral(":"));
        EXPECT_EQ(label.colour, kBlue);
        EXPECT_EQ(value.colour, kBlack) << i;
        EXPECT_EQ(value.pointSize, 8);
        EXPECT_GT(value.indent, label.indent);
        if (row.values[i] != "?") {
            EXPECT_EQ(value.text.toStdString(), row.values[i]) << LoadString(static_cast<unsigned>(167 + i)).toStdString();
        }
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, PhotoInfoPaneRows, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhotoInfoPaneTest, AFileShowsItsNameDateFormatAndSize)
{
    const std::string source = PlainJpeg(root_ / "photos");
    ASSERT_NE(database_.ImportImage(source, 0, false), nullptr);
    const std::string original = database_.GetOriginalPath(0, 0);
    // Taken from the file the database names as the original, the same one whose size is compared
    // below.
    const QDateTime written = QFileInfo(QString::fromStdString(original)).lastModified();

    pane_->ShowImageInfo(0);
    const std::vector<PaneLine> lines = Lines(*pane_->InfoPane());
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_FALSE(lines[1].text.isEmpty());
    // Values stand at the odd positions: 1 is the name, 3 the date, 5 the format and 7 the size.
    EXPECT_EQ(lines[3].text, FormatDateTime(written));
    EXPECT_EQ(lines[5].text, QStringLiteral("JPEG"));
    EXPECT_EQ(lines[7].text, FormatFileSize(fs::file_size(original)));
}

TEST_F(PhotoInfoPaneTest, WithoutAPhotoOnlyTheLabelsShowInBlue)
{
    ASSERT_NE(database_.ImportImage(PlainJpeg(root_ / "photos"), 0, false), nullptr);
    pane_->ShowImageInfo(0);
    // A photo is shown first, so that -1 has to clear real values and not merely leave an empty
    // pane as it was.
    pane_->ShowImageInfo(-1);
    const std::vector<PaneLine> lines = Lines(*pane_->InfoPane());
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, LoadString(static_cast<unsigned>(167 + i)) + QStringLiteral(":"));
        EXPECT_EQ(lines[i].colour, kBlue);
        EXPECT_EQ(lines[i].pointSize, 8);
        EXPECT_EQ(lines[i].indent, 0);
    }
}

}  // namespace

/*
 * Drives the image store helper on real picture files made for each test and checks the outcome
 * from two sides: the paths and error code the helper holds after a call, and the bytes, sizes and
 * times of the files on disk. An import writes below the first root only, but looks for free names
 * in the second as well, and reports paths relative to the first. The getters tell of the last
 * call, so their values are read before the helper is used again. Later tests turn pictures by
 * angle or by Exif orientation and compare pixels, Exif data and file times.
 */
#include "common/CFLImageStoreHelper.h"

#include "common/StoreFolderNames.h"
#include "platform/images/ExifReader.h"
#include "platform/gfx/Bitmap.h"
#include "support/ExifTestPicture.h"
#include "support/ImageFilesFixture.h"

#include <QDir>
#include <QImage>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>

namespace {

// Gives a test one helper and two root folders that exist before its body runs. GoogleTest builds
// a new fixture object for each test, so no path or error code carries over from one test to the
// next.
class ImageStore : public ImageFilesFixture {
protected:
    void SetUp() override
    {
        // The folder names are repeated as literals in later Write calls, such as "store/" and
        // "second/Originals", so a change here must be made there too.
        root_ = Path("store");
        second_ = Path("second");
        QDir().mkpath(QString::fromStdString(root_));
        QDir().mkpath(QString::fromStdString(second_));
    }

    // Import reports paths relative to the store, so they need the root in front before a file can
    // be opened.
    std::string InRoot(const std::string& relative) const { return root_ + '/' + relative; }

    // A file that is missing or cannot be decoded gives a null QImage, whose size is 0 x 0, so it
    // fails a size comparison instead of stopping the test.
    static QSize SizeOf(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }

    static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

    // A regular file where the store folder should be: nothing can be
    // written below it, whoever runs the test.
    void BlockStoreFolder(const char* folder) const { Write("store/" + std::string(folder), "not a folder"); }

    // Fixes the two boxes that the expected sizes are worked from: 160 x 160 for the thumbnail and
    // 640 x 640 for the edit thumbnail. The resulting paths and error code stay in helper_ for the
    // test to read.
    bool Import(const std::string& source, bool move)
    {
        return helper_.ImportImage(source.c_str(), root_.c_str(), second_.c_str(), 160, 160, 640, 640, move,
                                   nullptr);
    }

    CFLImageStoreHelper helper_;
    std::string root_;
    std::string second_;
};

TEST_F(ImageStore, ThumbnailIsAUniqueJpegFittedIntoTheBox)
{
    const std::string source = Save("IMG.PNG", Gradient(400, 200), "PNG");
    const std::string thumbs = Path("thumbs");
    QDir().mkpath(QString::fromStdString(thumbs));
    // Takes the name that IMG.PNG would get as a JPEG thumbnail, so the helper has to count on to
    // IMG(1).jpg.
    Write("thumbs/IMG.jpg", "taken");
    ASSERT_TRUE(helper_.CreateThumbnail(source.c_str(), thumbs.c_str(), 160, 120));
    EXPECT_EQ(helper_.GetThumbnailPath(), thumbs + "/IMG(1).jpg");
    EXPECT_EQ(helper_.GetOriginalPath(), source);
    EXPECT_EQ(helper_.GetFileName(), "IMG.PNG");
    // FF D8 is the marker every JPEG starts with; it shows that the content was converted and not
    // just the extension.
    EXPECT_EQ(ReadAll(helper_.GetThumbnailPath()).left(2), QByteArray("\xFF\xD8"));
    // The width decides the scale: 160 / 400 = 0.4 is smaller than 120 / 200 = 0.6, so the height
    // becomes 200 * 0.4 = 80.
    EXPECT_EQ(SizeOf(helper_.GetThumbnailPath()), QSize(160, 80));

    EXPECT_FALSE(helper_.CreateThumbnail(Path("missing.jpg").c_str(), thumbs.c_str(), 160, 120));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorSourceMissing);
}

TEST_F(ImageStore, LargeJpegThumbnailIsDecodedReducedAndStillFitsExactly)
{
    const std::string source = Save("large.jpg", Gradient(2000, 1500), "JPEG");
    // Unlike the test above, nothing here makes the thumbs folder before the call.
    ASSERT_TRUE(helper_.CreateThumbnail(source.c_str(), Path("thumbs").c_str(), 160, 160));
    EXPECT_EQ(SizeOf(helper_.GetThumbnailPath()), QSize(160, 120));
    // The finished thumbnail has the same size whichever decode it came from, so the reduced
    // decode is looked at directly.
    const auto reduced = gfx::Bitmap::FromFileReduced(source, 160, 160);
    EXPECT_EQ(reduced->Width(), 250);  // 1/8: the last reduction more than twice the box
    // The bitmap keeps the full width of the file beside its own reduced one.
    EXPECT_EQ(reduced->SourceWidth(), 2000);
}

TEST_F(ImageStore, BoxLoadsDecodeJpegsAtTheSmallestEighthCoveringTheFittedBox)
{
    // Decoded sides are rounded up where the eighths do not divide evenly: 1500 / 8 = 187.5 gives
    // 188, and 750 * 3 / 8 = 281.25 gives 282.
    const struct {
        int width;
        int height;
        int boxWidth;
        int boxHeight;
        // The picture scaled into the box in its own proportions and not enlarged: 750 x 1000 in
        // 300 x 200 is held by the height, 200 / 1000 = 0.2, which gives 150 x 200.
        QSize fitted;
        // The decode has to cover the fitted size, not the whole box. For 640 x 480 in a box of
        // 600, 7/8 would be 560 wide and fall short of 600, so the picture is decoded whole.
        QSize decoded;
    } cases[] = {
        {2000, 1500, 160, 160, QSize(160, 120), QSize(250, 188)},  // 1/8
        {750, 1000, 300, 200, QSize(150, 200), QSize(188, 250)},   // 2/8: 1/8 is 94 x 125
        {1000, 750, 300, 300, QSize(300, 225), QSize(375, 282)},   // 3/8: 2/8 is 250 wide
        {1000, 750, 400, 400, QSize(400, 300), QSize(500, 375)},   // 4/8
        {640, 480, 600, 600, QSize(600, 450), QSize(640, 480)},    // no eighth below the whole covers
        {300, 200, 640, 640, QSize(300, 200), QSize(300, 200)},    // smaller than the box
    };
    for (const auto& c : cases) {
        // The box width is part of the name because two cases share the width 1000 and would
        // otherwise write the same source file.
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.boxWidth) + ".jpg";
        const std::string source = Save(name.c_str(), Gradient(c.width, c.height), "JPEG");
        const auto bitmap =
            helper_.LoadBitmapForBox(source.c_str(), true, nullptr, nullptr, c.boxWidth, c.boxHeight);
        ASSERT_TRUE(bitmap) << name;
        EXPECT_EQ(QSize(bitmap->Width(), bitmap->Height()), c.decoded) << name;
        EXPECT_EQ(QSize(bitmap->SourceWidth(), bitmap->SourceHeight()), QSize(c.width, c.height)) << name;
        ASSERT_TRUE(helper_.CreateThumbnail(source.c_str(), Path("thumbs").c_str(), c.boxWidth, c.boxHeight))
            << name;
        EXPECT_EQ(SizeOf(helper_.GetThumbnailPath()), c.fitted) << name;
    }
}

TEST_F(ImageStore, SidesAboveTenThousandPixelsAreRefusedAndThinPicturesKeepOneRow)
{
    // One pixel over the limit; the next picture lies exactly on it and is accepted.
    const std::string wide = Save("wide.png", Gradient(10001, 10), "PNG");
    EXPECT_FALSE(helper_.CreateThumbnail(wide.c_str(), Path("thumbs").c_str(), 160, 160));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorTooLarge);

    const std::string thin = Save("thin.png", Gradient(10000, 10), "PNG");
    ASSERT_TRUE(helper_.CreateThumbnail(thin.c_str(), Path("thumbs").c_str(), 160, 160));
    // The scale 160 / 10000 = 0.016 makes the height 0.16, which is held at one row because a
    // picture without rows could not be written.
    EXPECT_EQ(SizeOf(helper_.GetThumbnailPath()), QSize(160, 1));
}

TEST_F(ImageStore, ImportWritesThumbnailsAndCopiesTheOriginal)
{
    const std::string source = Save("photo.jpg", Gradient(1000, 800), "JPEG");
    ASSERT_TRUE(Import(source, false)) << helper_.GetErrorCode();
    EXPECT_EQ(helper_.GetThumbnailPath(), "Thumbnails/photo.jpg");
    EXPECT_EQ(helper_.GetEditThumbnailPath(), "EditThumbnails/photo.jpg");
    EXPECT_EQ(helper_.GetOriginalPath(), "Originals/photo.jpg");
    EXPECT_EQ(helper_.GetFileName(), "photo.jpg");
    // Both sizes come from 1000 x 800: 160 / 1000 = 0.16 gives a height of 128, and 640 / 1000 =
    // 0.64 gives 512.
    EXPECT_EQ(SizeOf(InRoot("Thumbnails/photo.jpg")), QSize(160, 128));
    EXPECT_EQ(SizeOf(InRoot("EditThumbnails/photo.jpg")), QSize(640, 512));
    // Equal bytes show that the original was copied as a file, without a second JPEG compression.
    EXPECT_EQ(ReadAll(InRoot("Originals/photo.jpg")), ReadAll(source));
    EXPECT_TRUE(Exists(source));
}

TEST_F(ImageStore, ImportNamesAreUniqueAgainstBothRootsAndThumbnailsKeepTheExtension)
{
    const std::string source = Save("photo.tif", Gradient(300, 200), "TIFF");
    QDir().mkpath(QString::fromStdString(second_ + "/Originals"));
    // The name is taken in the second root only. The import writes to the first, yet must still
    // step on to photo(1).tif.
    Write("second/Originals/photo.tif", "elsewhere");
    ASSERT_TRUE(Import(source, false)) << helper_.GetErrorCode();
    EXPECT_EQ(helper_.GetOriginalPath(), "Originals/photo(1).tif");
    // Names are chosen for each folder on its own, so the thumbnail keeps the plain name although
    // the original had to take a number.
    EXPECT_EQ(helper_.GetThumbnailPath(), "Thumbnails/photo.tif");
    // The thumbnail keeps the .tif extension of its source, but its content is a JPEG.
    EXPECT_EQ(ReadAll(InRoot("Thumbnails/photo.tif")).left(2), QByteArray("\xFF\xD8"));
}

// The job's names are found regardless of case: a name that differs from
// an existing file's (in either root) or from a name listed to drop only in
// case is taken, so that the new photo never lands on, nor is found as,
// another one.
TEST_F(ImageStore, ImportNamesAreFreeInEveryCase)
{
    // A clash in one folder numbers the name in that folder only. The second row shows that the
    // folder's own name is matched without regard to case as well, and the last that a taken
    // photo(1).JPG does not matter while photo.JPG is free.
    const struct {
        const char* existing;  // below the store folder or the second one
        // Names that count as taken although no such file is on disk.
        std::vector<std::string> taken;
        const char* thumbnail;
        const char* original;
    } rows[] = {
        {"store/Originals/PHOTO.jpg", {}, "Thumbnails/photo.JPG", "Originals/photo(1).JPG"},
        {"second/originals/Photo.JPG", {}, "Thumbnails/photo.JPG", "Originals/photo(1).JPG"},
        {"second/Originals/Photo.JPG", {}, "Thumbnails/photo.JPG", "Originals/photo(1).JPG"},
        {"second/Thumbnails/PHOTO.JPG", {}, "Thumbnails/photo(1).JPG", "Originals/photo.JPG"},
        {nullptr, {"originals/Photo.jpg", "Thumbnails/PHOTO.JPG"}, "Thumbnails/photo(1).JPG",
         "Originals/photo(1).JPG"},
        {nullptr, {"Originals/photo(1).JPG"}, "Thumbnails/photo.JPG", "Originals/photo.JPG"},
    };
    const std::string source = Save("photo.JPG", Gradient(300, 200), "JPEG");
    for (const auto& row : rows) {
        // A row without an existing file must list at least one taken name, since front() on an
        // empty vector is undefined.
        SCOPED_TRACE(row.existing ? row.existing : row.taken.front());
        // Clears what the row before imported, which would otherwise take the names this row
        // expects to be free. SetUp's folders go too, so the import has to make the ones it needs.
        std::filesystem::remove_all(root_);
        std::filesystem::remove_all(second_);
        if (row.existing) {
            std::filesystem::create_directories(std::filesystem::path(Path(row.existing)).parent_path());
            Write(row.existing, "another photo");
        }
        CFLImageStoreHelper helper;
        // A new object for each row, because a listing kept from the row before would still name
        // files that have just been removed.
        StoreFolderNames names;
        names.SetListedToDrop(row.taken);
        helper.SetFolderNames(&names);
        ASSERT_TRUE(helper.ImportImage(source.c_str(), root_.c_str(), second_.c_str(), 160, 160, 640, 640, false,
                                       nullptr))
            << helper.GetErrorCode();
        EXPECT_EQ(helper.GetThumbnailPath(), row.thumbnail);
        EXPECT_EQ(helper.GetOriginalPath(), row.original);
        EXPECT_EQ(ReadAll(InRoot(row.original)), ReadAll(source));
        if (row.existing) {
            // The file that held the name must come through the import unchanged.
            EXPECT_EQ(ReadAll(Path(row.existing)), QByteArray("another photo"));
        }
    }
}

// One import run, a helper a photo as the job's database makes them, reads
// each store folder once under both roots however many photos it brings.
// The names it took since and those listed to drop stay taken in every
// case, and a file put in a folder during the run is never written over.
TEST_F(ImageStore, ARunReadsEachStoreFolderOnceAndKeepsWhatItTookTaken)
{
    std::filesystem::create_directories(second_ + "/Originals");
    Write("second/Originals/PHOTO.jpg", "committed");
    // Declared outside the loop so that it outlives each helper and carries the listings and the
    // names taken from one photo to the next.
    StoreFolderNames names;
    names.SetListedToDrop({"originals/Gone.jpg"});
    // The rows build on each other and must stay in this order. After photo.jpg has taken
    // photo(1).jpg beside the committed PHOTO.jpg, Photo.JPG finds both names used in Originals
    // and gets (2), but only one used in Thumbnails and gets (1).
    const struct {
        const char* source;
        const char* appears;  // written below the store once the run has read it
        const char* thumbnail;
        const char* original;
    } rows[] = {
        {"photo.jpg", nullptr, "Thumbnails/photo.jpg", "Originals/photo(1).jpg"},
        {"Photo.JPG", nullptr, "Thumbnails/Photo(1).JPG", "Originals/Photo(2).JPG"},
        {"GONE.JPG", nullptr, "Thumbnails/GONE.JPG", "Originals/GONE(1).JPG"},
        {"late.jpg", "Originals/late.jpg", "Thumbnails/late.jpg", "Originals/late(1).jpg"},
    };
    int made = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        // Each in a folder of its own: the names differ only in case.
        const std::string folder = "camera" + std::to_string(++made);
        QDir().mkpath(QString::fromStdString(Path(folder)));
        const std::string source = Save(folder + "/" + row.source, Gradient(300, 200), "JPEG");
        // By the last row the folders have been read for the first photo, so the listing does not
        // know this file. The helper must still notice it and go on to late(1).jpg.
        if (row.appears)
            Write("store/" + std::string(row.appears), "came during the run");
        CFLImageStoreHelper helper;
        helper.SetFolderNames(&names);
        ASSERT_TRUE(helper.ImportImage(source.c_str(), root_.c_str(), second_.c_str(), 160, 160, 640, 640, false,
                                       nullptr))
            << helper.GetErrorCode();
        EXPECT_EQ(helper.GetThumbnailPath(), row.thumbnail);
        EXPECT_EQ(helper.GetOriginalPath(), row.original);
        EXPECT_EQ(ReadAll(InRoot(row.original)), ReadAll(source));
        if (row.appears) {
            EXPECT_EQ(ReadAll(InRoot(row.appears)), QByteArray("came during the run"));
        }
    }
    EXPECT_EQ(ReadAll(Path("second/Originals/PHOTO.jpg")), QByteArray("committed"));
    // Three folders, Thumbnails, EditThumbnails and Originals, under two roots make 6. Reading
    // them again for each of the four photos would make 24.
    EXPECT_EQ(names.FoldersListed(), 6);
}

// With move set, the source is the only copy until its original is in the store. The two pictures
// take the two ways an original is made, a file copy and a new encoding, and both have to fail
// before anything is deleted.
TEST_F(ImageStore, MovedSourceStaysWhenTheOriginalCannotBeWritten)
{
    BlockStoreFolder("Originals");
    const struct {
        const char* name;
        QImage picture;
        const char* kind;
    } sources[] = {
        {"plain.jpg", Gradient(300, 200), "JPEG"},     // copied as it is
        {"palette.png", Palette(300, 200, true), "PNG"},  // written again from the converted bitmap
    };
    for (const auto& s : sources) {
        const std::string source = Save(s.name, s.picture, s.kind);
        const QByteArray before = ReadAll(source);
        EXPECT_FALSE(Import(source, true)) << s.name;
        EXPECT_EQ(helper_.GetErrorCode(), kImageErrorCopyToStore) << s.name;
        EXPECT_EQ(ReadAll(source), before) << s.name;
    }
}

TEST_F(ImageStore, MoveDeletesTheSourceOnlyAfterItsCopy)
{
    const std::string plain = Save("plain.jpg", Gradient(300, 200), "JPEG");
    // Read before the import, since the source is gone afterwards.
    const QByteArray bytes = ReadAll(plain);
    ASSERT_TRUE(Import(plain, true)) << helper_.GetErrorCode();
    EXPECT_FALSE(Exists(plain));
    EXPECT_EQ(ReadAll(InRoot(helper_.GetOriginalPath())), bytes);

    const std::string palette = Save("palette.png", Palette(300, 200, true), "PNG");
    ASSERT_TRUE(Import(palette, true)) << helper_.GetErrorCode();
    EXPECT_FALSE(Exists(palette));
    // This original is encoded again from the converted bitmap, so its bytes may differ from the
    // source and only the size is compared.
    EXPECT_EQ(SizeOf(InRoot(helper_.GetOriginalPath())), QSize(300, 200));
}

TEST_F(ImageStore, AConvertedOriginalIsWrittenWholeNotFromTheThumbnailDecode)
{
    // A grey JPEG is converted on loading and decoded reduced for the
    // thumbnails; its store copy is written again at full size.
    const std::string grey = Save("grey.jpg", Gradient(3000, 2000).convertToFormat(QImage::Format_Grayscale8), "JPEG");
    ASSERT_TRUE(Import(grey, false)) << helper_.GetErrorCode();
    // A copy made from the reduced decode would come out smaller than the source.
    EXPECT_EQ(SizeOf(InRoot(helper_.GetOriginalPath())), QSize(3000, 2000));
    // 2000 * 640 / 3000 = 426.67 is cut down to 426, not rounded up.
    EXPECT_EQ(SizeOf(InRoot(helper_.GetEditThumbnailPath())), QSize(640, 426));
}

TEST_F(ImageStore, RotatesAPhotoAndItsThumbnailsKeepingTheSourceTime)
{
    const std::string source = Save("turn.jpg", Gradient(400, 300), "JPEG");
    ASSERT_TRUE(Import(source, false));
    const std::vector<std::string> files = {source, InRoot(helper_.GetThumbnailPath()),
                                            InRoot(helper_.GetEditThumbnailPath())};
    // Puts the time well into the past; otherwise a file stamped at the moment of rewriting could
    // pass for one that kept its time.
    const auto old = std::filesystem::last_write_time(source) - std::chrono::hours(5);
    std::filesystem::last_write_time(source, old);
    for (const std::string& file : files) {
        const QSize before = SizeOf(file);
        // Source and target are the same file, so each picture is replaced by its turned version.
        // 450 degrees is a full turn and a quarter, and acts as 90.
        ASSERT_TRUE(helper_.RotateImageFile(file.c_str(), file.c_str(), 450, true)) << file;
        EXPECT_EQ(SizeOf(file), before.transposed()) << file;
    }
    EXPECT_EQ(std::filesystem::last_write_time(source), old);
    // Swapped sides cannot tell a clockwise turn from the opposite one, so the corners are checked
    // too. The green of the gradient is low at the top left and high at the bottom left.
    const QImage turned(QString::fromStdString(source));
    // Turned clockwise: the top-left corner is now top right, the
    // bottom-left corner top left.
    EXPECT_LT(qGreen(turned.pixel(turned.width() - 2, 1)), 40);
    EXPECT_GT(qGreen(turned.pixel(1, 1)), 200);
}

TEST_F(ImageStore, RotationWithExifKeepsTheSourceExifData)
{
    const std::string source = Path("exif.jpg");
    ASSERT_TRUE(WriteExifTestJpeg(source));
    ASSERT_TRUE(helper_.RotateImageFile(source.c_str(), Path("turned.jpg").c_str(), 270, true));
    // The quarter turn swaps the sides, so 20 x 40 comes from a picture 40 wide and 20 high.
    EXPECT_EQ(SizeOf(Path("turned.jpg")), QSize(20, 40));
    platform::ExifReader reader;
    ASSERT_EQ(reader.Open(Path("turned.jpg")), platform::ExifReader::kOk);
    std::string make;
    std::string original;
    EXPECT_EQ(reader.GetText(platform::ExifText::Make, &make), platform::ExifReader::kOk);
    EXPECT_EQ(reader.GetText(platform::ExifText::DateTimeOriginal, &original), platform::ExifReader::kOk);
    EXPECT_EQ(make, "Maker");
    EXPECT_EQ(original, "2024:05:06 07:08:10");
    // The source's time is passed on to a target with another name too, not only when a file is
    // turned onto itself.
    EXPECT_EQ(std::filesystem::last_write_time(Path("turned.jpg")), std::filesystem::last_write_time(source));
}

TEST_F(ImageStore, AFailedTurnOntoItselfLeavesThePhotoAsItWas)
{
    // Taller than a JPEG can be once turned, so the JPEG write fails.
    const std::string source = Save("tall.png", Gradient(70000, 1), "PNG");
    const QByteArray before = ReadAll(source);
    EXPECT_FALSE(helper_.RotateImageFile(source.c_str(), source.c_str(), 90, false));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorWrite);
    EXPECT_EQ(ReadAll(source), before);
    // A failed write must not leave a partial file beside the photo. QDir::Files leaves out the
    // store folders made by SetUp.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files), QStringList{"tall.png"});
}

TEST_F(ImageStore, RotationAnglesOtherThanQuarterTurnsAreRefused)
{
    const std::string source = Save("turn.jpg", Gradient(40, 30), "JPEG");
    // 0, 360 and -720 come to no turn at all, and 45 is not a multiple of 90.
    for (const int degrees : {0, 360, 45, -720}) {
        EXPECT_FALSE(helper_.RotateImageFile(source.c_str(), Path("out.jpg").c_str(), degrees, false)) << degrees;
        EXPECT_EQ(helper_.GetErrorCode(), kImageErrorRotation) << degrees;
    }
    for (const int degrees : {-90, 180, 270, -180}) {
        ASSERT_TRUE(helper_.RotateImageFile(source.c_str(), Path("out.jpg").c_str(), degrees, false)) << degrees;
        // The remainder keeps the sign in C++, but only its being zero matters: -180 % 180 is 0,
        // and -90 % 180 is -90, which swaps the sides.
        const QSize expected = degrees % 180 == 0 ? QSize(40, 30) : QSize(30, 40);
        EXPECT_EQ(SizeOf(Path("out.jpg")), expected) << degrees;
    }
    // The angle is valid here, so the missing source is the only reason left to refuse.
    EXPECT_FALSE(helper_.RotateImageFile(Path("none.jpg").c_str(), Path("out.jpg").c_str(), 90, false));
    EXPECT_EQ(helper_.GetErrorCode(), kImageErrorSourceMissing);
}

}  // namespace

namespace {

// A 48 x 32 picture as the camera saw it: red top left, green top right,
// blue bottom left, white bottom right.
constexpr QRgb kQuadrants[2][2] = {{qRgb(220, 20, 20), qRgb(20, 220, 20)}, {qRgb(20, 20, 220), qRgb(240, 240, 240)}};

// The table is indexed by row, then column. Two different quadrants lie at least 200 apart in some
// channel, while Near allows less than 40, so a wrong turn cannot pass as JPEG loss.
QRgb TakenAt(int x, int y, QSize size)
{
    return kQuadrants[y < size.height() / 2 ? 0 : 1][x < size.width() / 2 ? 0 : 1];
}

// The picture as a camera stores it under each Exif orientation: where the
// pixel (x, y) of the picture as taken lies in the stored one.
QImage StoredAs(int orientation, QSize taken)
{
    const int w = taken.width();
    const int h = taken.height();
    // Orientations 5 to 8 swap rows and columns, so the 48 x 32 picture is stored as 32 x 48.
    const bool across = orientation >= 5;
    QImage stored(across ? taken.transposed() : taken, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QPoint at;
            // For orientation 6 the top-left pixel (0, 0) of a 48 x 32 picture goes to (0, 47),
            // the bottom left of the stored one; a clockwise quarter turn brings it back.
            switch (orientation) {
            case 2: at = {w - 1 - x, y}; break;
            case 3: at = {w - 1 - x, h - 1 - y}; break;
            case 4: at = {x, h - 1 - y}; break;
            case 5: at = {y, x}; break;
            case 6: at = {y, w - 1 - x}; break;
            case 7: at = {h - 1 - y, w - 1 - x}; break;
            case 8: at = {h - 1 - y, x}; break;
            default: at = {x, y}; break;
            }
            // QImage leaves new pixels uninitialised. Each mapping is one to one, so the loops
            // fill the whole stored picture.
            stored.setPixel(at, TakenAt(x, y, taken));
        }
    }
    return stored;
}

// JPEG does not give colours back exactly, so each channel may be off by up to 39; alpha is not
// compared.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
           && std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST_F(ImageStore, EveryExifOrientationIsWrittenUprightAndSaysSoWhileTheSourceStaysAsItWas)
{
    const QSize taken(48, 32);
    // Starts at 2 because orientation 1 is already upright, and the helper refuses it.
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string source = Path("camera" + std::to_string(orientation) + ".jpg");
        const std::string target = Path("upright/camera" + std::to_string(orientation) + ".jpg");
        ExifTestValues values;
        values.orientation = static_cast<std::uint16_t>(orientation);
        ASSERT_TRUE(WriteExifTestJpeg(source, StoredAs(orientation, taken), values));
        const QByteArray before = ReadAll(source);

        ASSERT_TRUE(helper_.WriteUprightImageFile(source.c_str(), target.c_str(), orientation));
        const QImage upright(QString::fromStdString(target));
        ASSERT_EQ(upright.size(), taken);
        // The middles of the four 24 x 16 quadrants, away from the edges where JPEG mixes
        // neighbouring colours.
        for (const QPoint corner : {QPoint(12, 8), QPoint(36, 8), QPoint(12, 24), QPoint(36, 24)})
            EXPECT_TRUE(Near(upright.pixel(corner), TakenAt(corner.x(), corner.y(), taken)))
                << corner.x() << "," << corner.y() << " " << std::hex << upright.pixel(corner);
        platform::ExifReader reader;
        ASSERT_EQ(reader.Open(target), platform::ExifReader::kOk);
        std::uint16_t said = 0;
        EXPECT_EQ(reader.GetShort(platform::ExifShort::Orientation, &said), platform::ExifReader::kOk);
        // The pixels are upright now, so the tag has to say 1; with the old value kept, a viewer
        // would turn the picture a second time.
        EXPECT_EQ(said, 1);
        std::string make;
        EXPECT_EQ(reader.GetText(platform::ExifText::Make, &make), platform::ExifReader::kOk);
        EXPECT_EQ(make, "Maker");
        EXPECT_EQ(ReadAll(source), before);
        EXPECT_EQ(std::filesystem::last_write_time(target), std::filesystem::last_write_time(source));
    }
}

TEST_F(ImageStore, AnUprightWriteOfAnOrientationThatNeedsNoTurnIsRefused)
{
    const std::string source = Path("plain.jpg");
    ASSERT_TRUE(WriteExifTestJpeg(source));
    // 1 is upright already, while 0 and 9 lie outside the values 1 to 8 that Exif defines.
    for (const int orientation : {0, 1, 9}) {
        EXPECT_FALSE(helper_.WriteUprightImageFile(source.c_str(), Path("out.jpg").c_str(), orientation));
        EXPECT_EQ(helper_.GetErrorCode(), kImageErrorRotation);
    }
    EXPECT_FALSE(Exists(Path("out.jpg")));
}

}  // namespace

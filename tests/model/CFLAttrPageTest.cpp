/*
 * Checks the attributes of a page: its file names in job and template form, what a copy carries
 * over, and how its background image is loaded and released. The file name tests set a path in one
 * form and read it back in the other, including odd and refused paths. The background tests build
 * a real job folder on disk and register a FakeItemImaging that notes each picture load, so both
 * the path that was resolved and the resulting bitmap can be checked. The last test goes one level
 * up and loads the background through the page together with its other images.
 */
#include "model/CFLAttrPage.h"

#include "model/CFLPage.h"
#include "platform/gfx/Bitmap.h"

#include "FakeItemImaging.h"
#include "ModelFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Gives the path held by the page's template side. It uses EXPECT because the ASSERT macros of
// gtest return without a value and so do not compile in a function that returns a string. On
// failure the caller gets an empty text.
std::string TemplateXml(const CFLAttrPage& page)
{
    std::string path;
    EXPECT_TRUE(page.GetTemplateAttr()->GetXmlFilePath(&path));
    return path;
}

std::string TemplateThumb(const CFLAttrPage& page)
{
    std::string path;
    EXPECT_TRUE(page.GetTemplateAttr()->GetThumbFilePath(&path));
    return path;
}

// A page lives in a ".JPF" folder with a ".JLX" file in a job, in a ".PTF"
// folder with a ".TLX" file as a page template. Each row is one page in both
// forms: setting the job form gives the template side the template form, and
// a page read in template form gives the job form back.
TEST(AttrPageFileNames, JobFormToTemplateFormAndBack)
{
    // The rows vary what must not matter: a leading folder or none, backslashes or slashes, and
    // braces in the folder name. The separators come back as they were given.
    const struct {
        const char* job;
        const char* pageTemplate;
    } xmlRows[] = {
        {"PageContents\\Page1.JPF\\pageInfo.JLX", "PageContents\\Page1.PTF\\pageInfo.TLX"},
        {"Page1.JPF\\pageInfo.JLX", "Page1.PTF\\pageInfo.TLX"},
        {"PageContents/Page1.JPF/pageInfo.JLX", "PageContents/Page1.PTF/pageInfo.TLX"},
        {"PageContents\\{4F-2A}.JPF\\pageInfo.JLX", "PageContents\\{4F-2A}.PTF\\pageInfo.TLX"},
    };
    for (const auto& row : xmlRows) {
        CFLAttrPage jobPage;
        ASSERT_TRUE(jobPage.SetXmlFilePath(row.job)) << row.job;
        EXPECT_STREQ(jobPage.GetXmlFilePath(), row.job);
        EXPECT_EQ(TemplateXml(jobPage), row.pageTemplate);
        std::string back;
        ASSERT_TRUE(jobPage.GetJobXmlFilePath(&back));
        EXPECT_EQ(back, row.job) << "a job-form path is its own job form";

        // The opposite direction: a path already in template form stays as it is on the template
        // side, and the job form is worked out from it.
        CFLAttrPage templatePage;
        ASSERT_TRUE(templatePage.SetXmlFilePath(row.pageTemplate));
        EXPECT_EQ(TemplateXml(templatePage), row.pageTemplate);
        ASSERT_TRUE(templatePage.GetJobXmlFilePath(&back)) << row.pageTemplate;
        EXPECT_EQ(back, row.job);
    }

    // A picture keeps its ".jpg" and only the folder extension changes, but a thumbnail that ends
    // in ".JLX" is converted too. The last row has two page folders, and both are converted in
    // both directions.
    const struct {
        const char* job;
        const char* pageTemplate;
    } thumbRows[] = {
        {"PageContents\\Page1.JPF\\pageThumbnail.jpg", "PageContents\\Page1.PTF\\pageThumbnail.jpg"},
        {"Page1.JPF\\thumb.JLX", "Page1.PTF\\thumb.TLX"},
        {"A.JPF\\B.JPF\\t.jpg", "A.PTF\\B.PTF\\t.jpg"},
    };
    for (const auto& row : thumbRows) {
        CFLAttrPage jobPage;
        ASSERT_TRUE(jobPage.SetThumbFilePath(row.job)) << row.job;
        EXPECT_EQ(TemplateThumb(jobPage), row.pageTemplate);
        CFLAttrPage templatePage;
        ASSERT_TRUE(templatePage.SetThumbFilePath(row.pageTemplate));
        std::string back;
        ASSERT_TRUE(templatePage.GetJobThumbFilePath(&back));
        EXPECT_EQ(back, row.job);
    }
}

TEST(AttrPageFileNames, RulesOfTheOddForms)
{
    // Setting a path succeeds for all of these rows; only asking for the job form can fail. It
    // needs both a folder and a file name, so "pageInfo.JLX" and "Page1.JPF\" give none. A missing
    // extension is added, and only the last one is exchanged, so "My Page.v2.PTF" becomes "My
    // Page.v2.JPF".
    const struct {
        const char* stored;
        const char* pageTemplate;  // what setting it gives the template side
        const char* job;           // GetJobXmlFilePath; NULL when it fails
    } rows[] = {
        // Every occurrence is replaced on the way to the template form.
        {"A.JPF\\B.JPF\\p.JLX", "A.PTF\\B.PTF\\p.TLX", "A.JPF\\B.JPF\\p.JLX"},
        // Lower case is not the job form's extension: the template side keeps
        // it, the job form is written in upper case.
        {"Tpl\\Page1.jpf\\pageInfo.jlx", "Tpl\\Page1.jpf\\pageInfo.jlx", "Tpl\\Page1.JPF\\pageInfo.JLX"},
        {"Tpl\\Page1\\pageInfo", "Tpl\\Page1\\pageInfo", "Tpl\\Page1.JPF\\pageInfo.JLX"},
        {"Tpl\\My Page.v2.PTF\\pageInfo.TLX", "Tpl\\My Page.v2.PTF\\pageInfo.TLX",
         "Tpl\\My Page.v2.JPF\\pageInfo.JLX"},
        {"pageInfo.JLX", "pageInfo.TLX", nullptr},
        {"Page1.JPF\\", "Page1.PTF\\", nullptr},
    };
    for (const auto& row : rows) {
        CFLAttrPage page;
        ASSERT_TRUE(page.SetXmlFilePath(row.stored)) << row.stored;
        EXPECT_EQ(TemplateXml(page), row.pageTemplate);
        // Reset for each row, so a failed call that still wrote something would be noticed.
        std::string job = "untouched";
        EXPECT_EQ(page.GetJobXmlFilePath(&job), row.job != nullptr) << row.stored;
        EXPECT_EQ(job, row.job ? row.job : "untouched");
    }
    // A page that was never given a path has no job form for either file.
    CFLAttrPage empty;
    std::string out;
    EXPECT_FALSE(empty.GetJobXmlFilePath(&out));
    EXPECT_FALSE(empty.GetJobThumbFilePath(&out));
}

TEST(AttrPageFileNames, PathsThatLeaveTheJobAreRefused)
{
    // Stored paths must be relative and stay inside the job, whichever separator they use.
    // Absolute paths, drive letters and ".." steps are refused, as are NULL and an empty text.
    const char* refused[] = {
        nullptr,
        "",
        "/etc/passwd",
        "\\Windows\\pageInfo.JLX",
        "C:\\Jobs\\Page1.JPF\\pageInfo.JLX",
        "..\\Page1.JPF\\pageInfo.JLX",
        "PageContents\\..\\..\\pageInfo.JLX",
        "PageContents/../../x.jpg",
    };
    CFLAttrPage page;
    // Valid paths are set first, so the checks after the loop can show that a refusal leaves both
    // the page's path and its template side as they were.
    ASSERT_TRUE(page.SetXmlFilePath("Page1.JPF\\pageInfo.JLX"));
    ASSERT_TRUE(page.SetThumbFilePath("Page1.JPF\\pageThumbnail.jpg"));
    for (const char* path : refused) {
        EXPECT_FALSE(page.SetXmlFilePath(path)) << (path ? path : "NULL");
        EXPECT_FALSE(page.SetThumbFilePath(path)) << (path ? path : "NULL");
    }
    EXPECT_STREQ(page.GetXmlFilePath(), "Page1.JPF\\pageInfo.JLX");
    EXPECT_EQ(TemplateXml(page), "Page1.PTF\\pageInfo.TLX");
    EXPECT_STREQ(page.GetThumbFilePath(), "Page1.JPF\\pageThumbnail.jpg");
    EXPECT_EQ(TemplateThumb(page), "Page1.PTF\\pageThumbnail.jpg");
}

TEST(AttrPageFields, ACopyKeepsWhatThePageIs)
{
    CFLAttrPage source;
    EXPECT_TRUE(source.IsChecked()) << "a new page is checked";
    EXPECT_EQ(source.GetBackground(), nullptr);
    source.SetChecked(false);
    source.SetFrameCount(3);
    source.SetComment("Strand");
    source.SetCustomerName("Anna");
    source.SetXmlFilePath("PageContents\\Page1.JPF\\pageInfo.JLX");
    source.SetThumbFilePath("PageContents\\Page1.JPF\\pageThumbnail.jpg");
    // Set to something other than the default, so that the 0 expected in the copy means the value
    // was left behind.
    source.GetTemplateAttr()->SetTemplateValue(9);
    BgInfo background;
    background.bgType = kBgColor;
    background.color.red = 200;
    EXPECT_FALSE(source.SetBackground(nullptr));
    ASSERT_TRUE(source.SetBackground(&background));

    CFLAttrPage copy(source);
    EXPECT_FALSE(copy.IsChecked());
    EXPECT_EQ(copy.GetFrameCount(), 3);
    EXPECT_STREQ(copy.GetComment(), "Strand");
    EXPECT_STREQ(copy.GetCustomerName(), "Anna");
    EXPECT_STREQ(copy.GetXmlFilePath(), source.GetXmlFilePath());
    // The copy has its template paths even though the template side as a whole is not copied.
    EXPECT_EQ(TemplateXml(copy), "PageContents\\Page1.PTF\\pageInfo.TLX");
    EXPECT_EQ(TemplateThumb(copy), "PageContents\\Page1.PTF\\pageThumbnail.jpg");
    EXPECT_EQ(copy.GetTemplateAttr()->GetTemplateValue(), 0) << "the template side is not copied";
    ASSERT_NE(copy.GetBackground(), nullptr);
    // Each page has its own background record, so changing or freeing one does not touch the
    // other.
    EXPECT_NE(copy.GetBackground(), source.GetBackground());
    EXPECT_EQ(*copy.GetBackground(), background);

    // Copying a page without paths or background must give NULL again and not an empty text or
    // record.
    CFLAttrPage blank;
    CFLAttrPage blankCopy(blank);
    EXPECT_EQ(blankCopy.GetXmlFilePath(), nullptr);
    EXPECT_EQ(blankCopy.GetBackground(), nullptr);
    EXPECT_TRUE(blankCopy.IsChecked());
}

// Background images on pages, in a job folder of a temporary folder.
class PageBackgroundTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the tests below rely on both.
        ModelFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        jobFolder_ = dir_.filePath(QStringLiteral("Summer.JOB")).toStdString();
        std::filesystem::create_directories(jobFolder_ + "/PageContents/MasterContents");
        // The unusual size of 8 by 6 lets a later test recognise this image by its width.
        ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(
            QString::fromStdString(jobFolder_ + "/PageContents/MasterContents/bg.png"), "PNG"));
        // A good picture that lies beside the job folder and not in it. When a relative path to it
        // fails, the reason is therefore the path and not the picture.
        outside_ = dir_.filePath(QStringLiteral("outside.png")).toStdString();
        ASSERT_TRUE(QImage(5, 5, QImage::Format_RGB32).save(QString::fromStdString(outside_), "PNG"));
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement. It exists but cannot be decoded.
        std::ofstream(jobFolder_ + "/broken.png") << "not a picture";
    }

    // Builds a record that names an image but has not loaded it; its bitmap stays empty until a
    // page loads it.
    static BgInfo ImageBackground(const std::string& path)
    {
        BgInfo background;
        background.bgType = kBgImage;
        background.imgPath = path;
        return background;
    }

    QTemporaryDir dir_;
    std::string jobFolder_;
    std::string outside_;
    FakeItemImaging imaging_;
    // Declared after imaging_ because it takes its address. Members are destroyed in reverse
    // order, so the registration ends before the object it points to.
    ScopedItemImaging registration_{&imaging_};
};

TEST_F(PageBackgroundTest, TheImageLoadsThroughTheImagingWithoutColourManagement)
{
    CFLAttrPage page;
    const BgInfo background = ImageBackground("PageContents\\MasterContents\\bg.png");
    page.SetBackground(&background);
    ASSERT_TRUE(page.LoadBackgroundBitmap(jobFolder_.c_str()));
    ASSERT_EQ(imaging_.pictureLoads.size(), 1u);
    // The backslashes have become slashes below the job folder, and the false says that colour
    // management was not asked for.
    EXPECT_EQ(imaging_.pictureLoads[0],
              (FakeItemImaging::PictureLoad{jobFolder_ + "/PageContents/MasterContents/bg.png", false}));

    // The bitmap has to go first. A loaded image is kept, so without this step the next call would
    // succeed without needing the imaging.
    page.ReleaseBackgroundBitmap();
    ItemImaging::Register(nullptr);
    EXPECT_FALSE(page.LoadBackgroundBitmap(jobFolder_.c_str())) << "nothing can load without imaging";
    EXPECT_EQ(page.GetBackground()->image, nullptr);
    EXPECT_EQ(imaging_.pictureLoads.size(), 1u);
}

TEST_F(PageBackgroundTest, RelativeImagePathsAreTakenInsideTheJobFolder)
{
    CFLAttrPage page;
    // The folder names differ in case from those on disk, which only works on a case-sensitive
    // file system if the loader searches for a match.
    const BgInfo background = ImageBackground("pagecontents\\MASTERCONTENTS\\bg.png");
    page.SetBackground(&background);
    ASSERT_TRUE(page.LoadBackgroundBitmap(jobFolder_.c_str())) << "a name written on Windows in another case is found";
    ASSERT_NE(page.GetBackground()->image, nullptr);
    EXPECT_EQ(page.GetBackground()->image->Width(), 8);
    EXPECT_EQ(background.image, nullptr) << "the given record is not the page's";

    // Remembers the address, so the second load can be shown to keep the same bitmap and not just
    // an equal one.
    const auto* loaded = page.GetBackground()->image.get();
    EXPECT_TRUE(page.LoadBackgroundBitmap(jobFolder_.c_str()));
    EXPECT_EQ(page.GetBackground()->image.get(), loaded) << "a loaded image is kept";
    EXPECT_TRUE(page.ReleaseBackgroundBitmap());
    EXPECT_EQ(page.GetBackground()->image, nullptr);
}

TEST_F(PageBackgroundTest, WhatCannotBeLoaded)
{
    // Relative paths may not leave the job folder, although outside.png exists and is readable.
    // The same file loads when it is given by its absolute path. An absent file, a broken one and
    // an empty path fail as well.
    const struct {
        std::string path;
        bool loads;
    } rows[] = {
        {"..\\outside.png", false},                  // climbs out of the job
        {"PageContents\\..\\..\\outside.png", false},
        {"C:\\outside.png", false},
        {"PageContents\\missing.png", false},
        {"broken.png", false},
        {"", false},
        {outside_, true},  // an absolute path is the user's own file
    };
    for (const auto& row : rows) {
        CFLAttrPage page;
        const BgInfo background = ImageBackground(row.path);
        page.SetBackground(&background);
        EXPECT_EQ(page.LoadBackgroundBitmap(jobFolder_.c_str()), row.loads) << row.path;
        // A failed load must not leave a bitmap behind, so the pointer has to agree with the
        // returned result.
        EXPECT_EQ(page.GetBackground()->image != nullptr, row.loads) << row.path;
    }
}

TEST_F(PageBackgroundTest, OnlyAnImageBackgroundLoadsAndOnlyWithAJob)
{
    CFLAttrPage page;
    EXPECT_FALSE(page.LoadBackgroundBitmap(jobFolder_.c_str())) << "no background record";
    BgInfo color;
    color.bgType = kBgColor;
    page.SetBackground(&color);
    // A colour has nothing to load, so this counts as success even without a job folder.
    EXPECT_TRUE(page.LoadBackgroundBitmap(nullptr));
    EXPECT_EQ(page.GetBackground()->image, nullptr);

    const BgInfo relative = ImageBackground("PageContents\\MasterContents\\bg.png");
    page.SetBackground(&relative);
    // A relative path has no starting point without the job folder, so both NULL and an empty
    // folder are failures.
    EXPECT_FALSE(page.LoadBackgroundBitmap(nullptr)) << "no job folder";
    EXPECT_FALSE(page.LoadBackgroundBitmap(""));
    EXPECT_TRUE(page.LoadBackgroundBitmap(jobFolder_.c_str()));
}

TEST_F(PageBackgroundTest, ThePageLoadsAndFreesItsBackgroundWithItsImages)
{
    CFLAttrJob job;
    // Gives the job the folder "Summer.JOB" inside the temporary folder, the same one SetUp
    // filled, so the page finds the image through its job.
    ASSERT_TRUE(job.SetFolderAndName(dir_.path().toStdString().c_str(), "Summer"));
    CFLAttrPage attributes;
    const BgInfo background = ImageBackground("PageContents\\MasterContents\\bg.png");
    attributes.SetBackground(&background);
    CFLPage alone(attributes);
    EXPECT_EQ(alone.LoadImages(), kCmdBackgroundImageFailed) << "a page of no job has no folder";
    CFLPage& page = *job.AddPage(attributes, -1);
    const BgInfo* pageBackground = page.GetAttrPage()->GetBackground();
    ASSERT_NE(pageBackground, nullptr);
    // Adding the page does not load anything; the bitmap appears only with LoadImages.
    EXPECT_EQ(pageBackground->image, nullptr);

    EXPECT_EQ(page.LoadImages(), kCmdOk);
    EXPECT_TRUE(page.AreImagesLoaded());
    ASSERT_NE(pageBackground->image, nullptr);
    // Reloading works while the image is already loaded and must leave a bitmap in place.
    EXPECT_EQ(page.ReloadBackgroundImage(), kCmdOk);
    EXPECT_NE(pageBackground->image, nullptr);

    EXPECT_EQ(page.UnloadImages(), kCmdOk);
    EXPECT_FALSE(page.AreImagesLoaded());
    EXPECT_EQ(pageBackground->image, nullptr);

    const BgInfo broken = ImageBackground("broken.png");
    // Replaces the page's background after its images were unloaded, so the next LoadImages has to
    // read the broken file.
    page.GetAttrPage()->SetBackground(&broken);
    EXPECT_EQ(page.LoadImages(), kCmdBackgroundImageFailed);
    EXPECT_FALSE(page.AreImagesLoaded()) << "the items are not loaded either";
    EXPECT_EQ(page.ReloadBackgroundImage(), kCmdBackgroundImageFailed);

    BgInfo color;
    color.bgType = kBgColor;
    // With a colour in place of the broken image, the same page loads again, so the earlier
    // failure leaves no lasting state.
    page.GetAttrPage()->SetBackground(&color);
    EXPECT_EQ(page.ReloadBackgroundImage(), kCmdOk);
    EXPECT_EQ(page.LoadImages(), kCmdOk);
}

}  // namespace

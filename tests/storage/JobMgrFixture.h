/*
 * Sets up a job manager on disk for storage tests and gives them the means to fill a job, break a
 * chosen step and compare results. SetUp makes a new run folder, registers the services by pointer
 * and hands the manager its owner window; TearDown takes these down in turn. FailingStorage and
 * TestJobMgr forward to the real classes unless a switch is set, so a test follows the real path
 * up to the step it breaks. Describe turns an open job into text, and two jobs are compared by
 * comparing their texts.
 */
#pragma once

// A job manager on a temporary folder: work folder, job folders and the
// outside files a job refers to (backgrounds, clipart, a frame) all lie
// below it. The XML storage, the item imaging and the page edit services are
// registered, the image database and the owner window are fakes, and every
// step a test may make fail has a switch.

#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/JobPaperInfo.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderStaging.h"
#include "storage/XmlStorageServices.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "../model/FakeItemImaging.h"
#include "../model/ModelFixture.h"
#include "JobMgrFakes.h"
#include "PageItemBuilders.h"
#include "TrackerDescription.h"
#include "support/FileBytes.h"
#include "support/SwapFailingStaging.h"
#include "support/TestJobSession.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace jobmgrtest {

namespace fs = std::filesystem;
using pageitems::Figure;
using pageitems::Group;
using pageitems::Owned;
using pageitems::Photo;
using pageitems::Place;
using pageitems::TextFrame;

using testfiles::ReadFile;
using testfiles::WriteFile;

using testfiles::FolderBytes;

// Names directly in the folder, sorted because directory_iterator promises no order. A missing or
// unreadable folder gives an empty list instead of an exception, as the iterator made with an
// error code then equals the end.
inline std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The format is fixed to JPEG whatever the extension, so a path ending in .png gets JPEG bytes
// too. Missing parent folders are made first, since QImage::save does not create them.
inline void WritePicture(const fs::path& path, QColor colour, int width = 40, int height = 30)
{
    fs::create_directories(path.parent_path());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(QString::fromStdString(path.string()), "JPG");
}

// Reads and writes as the XML storage does, except where a switch says a
// file fails or a job file read gives another current page.
struct FailingStorage : XmlStorageServices {
    bool ReadJobFile(const std::string& path, CFLAttrJob* out, bool asTemplate) override
    {
        if (!XmlStorageServices::ReadJobFile(path, out, asTemplate))
            return false;
        // Applied after the real read, so the switch wins over the page index that came from the
        // file. Being an optional, it can also force page 0, which a plain number could not tell
        // from "not set".
        if (currentPageRead)
            out->SetCurrentPageIndex(*currentPageRead);
        return true;
    }
    bool WriteJobFile(const std::string& path, CFLAttrJob* job, int type) override
    {
        // The switch is tested first, so a failing write does not touch the disk at all.
        return !failJobFile && XmlStorageServices::WriteJobFile(path, job, type);
    }
    bool WritePageFile(const std::string& path, CFLPage* page, CFLAttrJob* job, int type) override
    {
        // Counts every attempt from 0, the failing one included: with failPageWrite at 2 the first
        // two pages are written, the third fails and a fourth would go through. The default -1
        // matches no count. Nothing here resets the counter between saves, so a test that has
        // already saved must allow for the earlier writes.
        if (pageWrites++ == failPageWrite)
            return false;
        return XmlStorageServices::WritePageFile(path, page, job, type);
    }
    std::optional<short> currentPageRead;
    bool failJobFile = false;
    int failPageWrite = -1;
    int pageWrites = 0;
};

// The real manager with three of its steps open to change: copying files, making the staging
// folder and asking for free space. With no switch set each call goes to CFLWinJobMgr.
struct TestJobMgr : CFLWinJobMgr {
    bool CopyFiles(const char* source, const char* target, JobOwnerWindow* owner) override
    {
        return !failCopies && CFLWinJobMgr::CopyFiles(source, target, owner);
    }
    std::unique_ptr<JobFolderStaging> MakeStaging(const std::string& target) override
    {
        // Asked at each call, so a test can set failSwap for one save and clear it for the next on
        // the same manager.
        if (failSwap)
            return std::make_unique<SwapFailingStaging>(target);
        return CFLWinJobMgr::MakeStaging(target);
    }
    bool QueryFreeSpace(const std::string& path, std::uint64_t* bytes) override
    {
        // The function goes before the fixed number, and with neither set the real disk is asked.
        // Use the function when the answer has to change between two questions in one operation.
        if (freeSpace) {
            *bytes = freeSpace();
            return true;
        }
        if (!freeBytes)
            return CFLWinJobMgr::QueryFreeSpace(path, bytes);
        *bytes = *freeBytes;
        return true;
    }
    bool failCopies = false;
    bool failSwap = false;
    std::optional<std::uint64_t> freeBytes;
    // When set, what is free at each question, before freeBytes.
    std::function<std::uint64_t()> freeSpace;
};

using trackerdescription::Describe;
using trackerdescription::Relative;
using trackerdescription::Text;

// One background as text: type, colour as red/green/blue, image path and placement. A colour of 1,
// 2, 3 prints as 1/2/3. A page without a background gives "none", so a lost background shows up as
// a difference.
inline std::string DescribeBackground(const BgInfo* background, const std::string& base)
{
    if (!background)
        return "none";
    std::ostringstream out;
    out << background->bgType << " " << background->color.red << "/" << background->color.green << "/"
        << background->color.blue << " " << Relative(background->imgPath, base) << " " << background->indicate;
    return out.str();
}

// Every field a save and an open carry, of every page, in order.
inline std::string Describe(CFLAttrJob& job)
{
    // The getters may give null, which neither std::string nor a stream accepts as a C string;
    // hence the empty base here and the "-" for absent texts below.
    const std::string base = job.GetJobFolder() ? job.GetJobFolder() : "";
    std::ostringstream out;
    out << "job " << (job.GetJobName() ? job.GetJobName() : "-") << " comment "
        << (job.GetComment() ? job.GetComment() : "-") << " current " << job.GetCurrentPageIndex() << "\n";
    for (int i = 0; i < job.GetPageCount(); ++i) {
        CFLPage* page = job.GetPage(i);
        CFLAttrPage* attributes = page->GetAttrPage();
        out << "page " << i << " file " << (attributes->GetXmlFilePath() ? attributes->GetXmlFilePath() : "-")
            << " thumb " << (attributes->GetThumbFilePath() ? attributes->GetThumbFilePath() : "-") << " comment "
            << (attributes->GetComment() ? attributes->GetComment() : "-") << " background "
            << DescribeBackground(attributes->GetBackground(), base) << "\n";
        // Starts as null and is checked after the call as well, so a page without an item array
        // adds only its own line.
        ItemArray* items = nullptr;
        if (page->GetCurrentItemArray(&items) && items)
            out << Describe(*items, base);
    }
    return out.str();
}

// The fakes db_ and messages_ register themselves when constructed, thus before SetUp, and stay
// registered until the fixture is destroyed. The storage, page edit and imaging services are
// registered only between SetUp and TearDown.
class JobMgrFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // A fresh folder each time, also when a test sets up again.
        root_ = dir_.path().toStdString() + "/run" + std::to_string(runs_++);
        jobs_ = root_ + "/Jobs";
        library_ = root_ + "/Library";
        fs::create_directories(jobs_);
        ASSERT_TRUE(SetWorkFolder(root_ + "/work"));
        ResetWorkFolderCache();
        CFLStorageServices::Register(&storage_);
        CFLPageEditServices::Register(&pageEdit_);
        ItemImaging::Register(&imaging_);
        // Points the fake away from the job folders, so that a later check of db_.committed shows
        // whether the manager really moved it to the job.
        db_.SetImageContentsFolder(root_ + "/library-db");
        mgr_ = std::make_unique<TestJobMgr>();
        mgr_->SetOwnerWindow(&owner_);
        // 2 to the power 40 bytes, one tebibyte, so that space checks do not depend on the disk of
        // the machine running the tests.
        mgr_->freeBytes = std::uint64_t(1) << 40;

        // Star.png holds JPEG bytes as well, because WritePicture knows one format; the frame file
        // is plain text. Tests rely on these names when they look for the copies in a job folder.
        WritePicture(library_ + "/bg.jpg", QColor(200, 10, 10));
        WritePicture(library_ + "/star.png", QColor(10, 200, 10));
        WriteFile(library_ + "/frame.dnf", "frame bytes");
    }

    void TearDown() override
    {
        // The controller ends first, then the manager, and only then are the services
        // unregistered, so both can still reach them while going down.
        controller_->SetViewProxy(nullptr);
        EndController();
        mgr_.reset();
        ItemImaging::Register(nullptr);
        CFLPageEditServices::Register(nullptr);
        CFLStorageServices::Register(nullptr);
        // By bytes: QTemporaryDir cannot remove a name that is not UTF-8,
        // which the tests of odd names make.
        std::error_code ignored;
        std::filesystem::remove_all(dir_.path().toStdString(), ignored);
        ModelFixture::TearDown();
    }

    // For "Zomer" the folder is Zomer.JOB below jobs_ and the job file inside it is Zomer.JOF.
    std::string JobFolder(const std::string& name) const { return jobs_ + "/" + name + ".JOB"; }
    std::string JobFile(const std::string& name) const { return JobFolder(name) + "/" + name + ".JOF"; }

    CFLAttrJob* OpenJob() const { return controller_->GetAttrJob(); }

    // A new open job of `pages` empty A4 pages, nothing on disk yet but its
    // working copy.
    void MakeEmptyJob(const std::string& name, int pages)
    {
        auto* job = new CFLAttrJob(jobs_.c_str(), name.c_str(), 0);
        // A4 is 210 by 297 mm, so lengths are in hundredths of a millimetre: 21000 by 29700. Item
        // rectangles in this fixture use the same scale.
        const JobPaperInfo paper{21000, 29700, "A4", kPaperPortrait, kViewDoublePage, 2};
        job->SetPaperInfo(&paper);
        job->SetComment("eerste\r\ntweede");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(mgr_->CreateEmptyJob(controller_, job));
        CFLAttrPage attributes;
        ASSERT_TRUE(mgr_->AddPage(controller_, &attributes, pages));
    }

    // Sets type, path and placement; the remaining fields keep the defaults of BgInfo.
    static BgInfo ImageBackground(const std::string& path)
    {
        BgInfo background;
        background.bgType = kBgImage;
        background.imgPath = path;
        background.indicate = kBgFit;
        return background;
    }

    // Three pages with every kind of item: photos with retouch values and a
    // caption, text, clipart, a layout frame with its photo frames, a nested
    // group, a line and a guide; image backgrounds from one outside file on
    // pages 0 and 2, a colour on page 1, and a comment.
    void FillThreePages()
    {
        CFLAttrJob* job = OpenJob();
        ASSERT_EQ(job->GetPageCount(), 3);

        // The retouch values differ from one another, so two fields swapped on the way to disk and
        // back would not cancel out.
        auto photo = Photo({1000, 1000, 8000, 6000}, "17");
        photo->SetBrightnessContrast(12, -34);
        photo->SetSepiaMono(1, 56);
        photo->SetSoftEdge(40);
        photo->SetColorBalance(-10, 20, -30);
        // Multiples of one eighth are exact in binary and need at most three decimals, so writing
        // them as text loses nothing.
        photo->SetCropRect(CropAttr{0.125, 0.25, 0.75, 0.875});
        std::unique_ptr<CFLAbstractTracker> caption;
        // The caption comes back through the pointer as a tracker of its own. It has to be put on
        // the page beside its photo, as is done below.
        ASSERT_NE(photo->CreateCaption(&caption), nullptr);
        auto captionText = std::make_unique<CFLString>("Zomer");
        caption->SetText(captionText);
        auto clipart = std::make_unique<CFLTrackerClipartFrame>(3000, 9000, 7000, 14000);
        clipart->SetItem(std::make_unique<CFLItemClipart>(nullptr, (library_ + "/star.png").c_str()));
        clipart->SetBrightnessContrast(-5, 15);
        Owned first;
        first.push_back(std::move(photo));
        first.push_back(std::move(caption));
        first.push_back(TextFrame({2000, 15000, 12000, 19000}, "regel een\nregel twee"));
        first.push_back(std::move(clipart));
        Place(*job->GetPage(0), std::move(first));

        // The two windows have the same rectangles as the two photo frames made below; keep them
        // in step when changing either.
        const std::vector<PhotoWindowRect> windows{{1000, 1000, 9000, 12000, 0}, {11000, 2000, 20000, 14000, 0}};
        auto layoutFrame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700, &windows);
        layoutFrame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, (library_ + "/frame.dnf").c_str()));
        auto inFrame = Photo({1000, 1000, 9000, 12000}, "3");
        inFrame->SetColorBalance(5, 6, 7);
        auto emptyFrame = Photo({11000, 2000, 20000, 14000}, nullptr);
        // The layout frame gets plain pointers while the page's list takes ownership. Linking must
        // come before the moves into `second`, after which get() would give null.
        layoutFrame->AddPhotoFrame(inFrame.get());
        layoutFrame->AddPhotoFrame(emptyFrame.get());
        // Built from the inside out, because Group takes its list by move: the oval and the text
        // form the inner group, which then joins a figure in the outer one.
        Owned inner;
        inner.push_back(Figure({12000, 16000, 14000, 18000}, kItemOval));
        inner.push_back(TextFrame({12000, 19000, 18000, 22000}, "binnen"));
        Owned outer;
        outer.push_back(Figure({10000, 15000, 20000, 25000}));
        outer.push_back(Group(std::move(inner)));
        Owned second;
        second.push_back(std::move(layoutFrame));
        second.push_back(std::move(inFrame));
        second.push_back(std::move(emptyFrame));
        second.push_back(Group(std::move(outer)));
        Place(*job->GetPage(1), std::move(second));

        auto line = std::make_unique<CFLTrackerLine>(1000, 2000, 6000, 9000);
        line->SetItem(std::make_unique<CFLItemLine>());
        auto guide = std::make_unique<CFLTrackerGuide>(7000, kGuideVertical, fltest::LivingTrackerContext());
        guide->SetItem(std::make_unique<CFLItemGuide>());
        Owned third;
        third.push_back(std::move(line));
        third.push_back(Figure({4000, 4000, 9000, 9000}, kItemRoundRect));
        third.push_back(std::move(guide));
        Place(*job->GetPage(2), std::move(third));

        // One outside file on two pages makes the save choose two names, bg.jpg and bg(1).jpg,
        // which tests count on.
        const BgInfo image = ImageBackground(library_ + "/bg.jpg");
        BgInfo colour;
        colour.bgType = kBgColor;
        colour.color = ColorRGB{1, 2, 3};
        job->GetPageAttr(0)->SetBackground(&image);
        job->GetPageAttr(1)->SetBackground(&colour);
        job->GetPageAttr(2)->SetBackground(&image);
        // Page 1 rather than 0, so that a current page lost in saving cannot pass for the right
        // one.
        ASSERT_TRUE(controller_->SelectPage(1));
    }

    // The three-page job saved as Zomer and reopened from disk.
    void MakeSavedJob()
    {
        MakeEmptyJob("Zomer", 3);
        FillThreePages();
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    }

    // -1 means no job is open, which keeps it apart from an open job with 0 pages.
    int PageCount() const { return OpenJob() ? OpenJob()->GetPageCount() : -1; }

    QTemporaryDir dir_;
    int runs_ = 0;
    std::string root_;
    std::string jobs_;
    std::string library_;
    FailingStorage storage_;
    ViewPageEditServices pageEdit_;
    FakeItemImaging imaging_;
    FakeJobImageDatabase db_;
    FakeOwnerWindow owner_;
    FakeUserMessages messages_;
    // Held by pointer so that a test can put another manager in its place. A replacement needs
    // SetOwnerWindow and freeBytes again, since SetUp gave them to the first one only.
    std::unique_ptr<TestJobMgr> mgr_;
};

}  // namespace jobmgrtest

#pragma once

// The running editor with a job whose photos come from camera folders: the
// photo selection window adds every photo of a folder or puts the first
// photo in the trash, and a save can be made to fail at one file's rename
// (RefusedRename), as an I/O error or a read-only file refuses it.

#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "platform/files/EntryMoves.h"
#include "platform/images/ImageFileWriters.h"
#include "widgets/FLCtrlButton.h"

#include <QTest>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

namespace apptest {

// Installed for its lifetime: refuses the rename of the entry whose path
// ends in `refused`.
class RefusedRename : public platform::EntryMoves {
public:
    explicit RefusedRename(std::string refused)
        : refused_("/" + std::move(refused))
    {
        Install(this);
    }
    ~RefusedRename() override { Install(nullptr); }
    RefusedRename(const RefusedRename&) = delete;
    RefusedRename& operator=(const RefusedRename&) = delete;

    int Rename(const std::string& from, const std::string& to) override
    {
        if (from.size() < refused_.size() || from.compare(from.size() - refused_.size(), refused_.size(), refused_) != 0)
            return EntryMoves::Rename(from, to);
        ++refusals;
        return EIO;
    }

    int refusals = 0;

private:
    std::string refused_;
};

class PhotoTrashFixture : public ViewFixture {
protected:
    static constexpr int kOpenPhotoSelection = 32780;

    // The folder `folder` holding one picture of that size and colour named
    // `name`; the picture's path.
    std::string Camera(const char* folder, const std::string& name, QSize size, QColor colour)
    {
        const std::string path = Path(folder);
        std::filesystem::create_directories(path);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(platform::WriteJpegFile(path + "/" + name, image, 90, {}));
        return path + "/" + name;
    }

    // "Nieuwe foto selecteren" in the photo selection window, every file of
    // the folder copied.
    void AddPhotosOf(const std::string& folder)
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kOpenPhotoSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CopyEveryFileOf(QString::fromStdString(folder), 1);
                                   QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    // The first photo of the window's list clicked and deleted, the question
    // answered with OK.
    void DeleteFirstPhoto()
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kOpenPhotoSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLVwPhotoSelectionList& photos = *window.ListView();
                                   CFLThumbsListCtrl* shown = photos.GetListCtrl();
                                   const int before = shown->model()->rowCount();
                                   QTest::mouseClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                     shown->visualRect(shown->model()->index(0, 0)).center());
                                   questions_.answers = {UserQuestions::kOk};
                                   QTest::mouseClick(photos.Button(kDeletePhotosButton), Qt::LeftButton);
                                   EXPECT_EQ(shown->model()->rowCount(), before - 1);
                                   QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
                               });
    }

    std::string Contents() const { return JobFolder("Album") + "/ImageContents"; }
};

}  // namespace apptest

#pragma once

// Stand-ins for what the job manager reaches outside the engine: the main
// window with its editing view and save-progress window, the message boxes
// and the photo library's image database.

#include "common/UserMessages.h"
#include "platform/ProgressSink.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobOwnerWindow.h"
#include "view/rendering/PageImageSaver.h"

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

struct FakeProgressSink : platform::ProgressSink {
    void SetRange(int value) override { range = value; }
    void SetPosition(int value) override { positions.push_back(value); }
    void SetText(const std::string& value) override { texts.push_back(value); }
    void Pump() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }

    // What a pumped event does, if anything.
    std::function<void()> onPump;
    int range = -1;
    std::vector<int> positions;
    std::vector<std::string> texts;
    int pumps = 0;
};

// Writes a small grey JPEG for every page picture asked for; `failFor`
// makes one page index answer -20 (nothing to draw with) and `failWriteFor`
// one -27 (the picture file could not be written), without writing.
struct FakeEditView : PageImageSaver {
    int SavePageImage(int pageIndex, int kind, const std::string& path, int width, int height, bool, int,
                      const FlSize*, platform::ProgressSink*, bool) override
    {
        requests.push_back({pageIndex, kind, path, width, height});
        if (pageIndex == failFor)
            return -20;
        if (pageIndex == failWriteFor)
            return -27;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(100 + pageIndex, 100, 100));
        return picture.save(QString::fromStdString(path), "JPG") ? 1 : -27;
    }

    struct Request {
        int pageIndex;
        int kind;
        std::string path;
        int width;
        int height;
    };
    std::vector<Request> requests;
    int failFor = -1;
    int failWriteFor = -1;
};

struct FakeOwnerWindow : JobOwnerWindow {
    void EnableWindow(bool enable) override { enabled = enable; }
    void SetFocus() override { ++focused; }
    platform::ProgressSink* CreateSaveProgress() override
    {
        if (refuseProgress)
            return nullptr;
        ++progressWindows;
        progressShown = true;
        return &progress;
    }
    void DestroySaveProgress() override { progressShown = false; }
    PageImageSaver* GetEditView() override { return withView ? &view : nullptr; }

    FakeEditView view;
    FakeProgressSink progress;
    bool withView = true;
    bool refuseProgress = false;
    bool enabled = true;
    bool progressShown = false;
    int focused = 0;
    int progressWindows = 0;
};

// Records the messages instead of showing them; registered while it lives.
struct FakeUserMessages : UserMessages {
    FakeUserMessages() { UserMessages::Register(this); }
    ~FakeUserMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown.push_back(text.toStdString()); }
    std::vector<std::string> shown;
};

// An image database of files only: the pending photos are the files in the
// pending folder, Save writes one index file, and each step can be made to
// fail. Registered while it lives.
struct FakeJobImageDatabase : JobImageDatabase {
    FakeJobImageDatabase() { JobImageDatabase::Register(this); }
    ~FakeJobImageDatabase() override { JobImageDatabase::Register(nullptr); }

    bool SetImageContentsFolder(const std::string& folder) override
    {
        committed = (std::filesystem::path(folder) / "ImageContents").string();
        return !failSetFolders;
    }
    bool SetWorkImageContentsFolder(const std::string& folder) override
    {
        pending = (std::filesystem::path(folder) / "ImageContents").string();
        return !failSetFolders;
    }
    std::string GetImageContentsFolder() const override { return committed; }
    bool ResetAll() override
    {
        unreadable = false;
        ++resets;
        return !failReset;
    }
    void ClearAll() override
    {
        unreadable = false;
        ++clears;
    }
    bool Load() override
    {
        ++loads;
        return !failLoad;
    }
    bool Save() override
    {
        if (committed.empty() || failSave)
            return false;
        std::error_code ec;
        std::filesystem::create_directories(committed, ec);
        const std::filesystem::path index = std::filesystem::path(committed) / "imageinfo.xml";
        std::filesystem::remove(index, ec);
        QImage marker(1, 1, QImage::Format_RGB32);
        marker.fill(Qt::white);
        ++saves;
        return marker.save(QString::fromStdString(index.string()), "PNG");
    }
    bool IsUnreadable() const override { return unreadable; }
    void MarkUnreadable() override { unreadable = true; }
    bool HasGroupStore() const override { return true; }
    bool EmptyTrash() override { return !failTrash; }
    bool CommitPendingImages() override
    {
        if (failCommit)
            return false;
        return CopyAll(pending, committed);
    }
    bool CopyImageFilesTo(const std::string& targetJobFolder, JobOwnerWindow*) override
    {
        if (failCopy)
            return false;
        const std::string target = (std::filesystem::path(targetJobFolder) / "ImageContents").string();
        return CopyAll(committed, target) && CopyAll(pending, target);
    }
    void DeleteMovedSources() override { ++landedSaves; }
    // Pending photos are changes to save, as in the photo library's.
    bool IsModified() const override { return modified || HasPendingFiles(); }
    void ClearModified() override { modified = false; }
    void SetProgressSink(platform::ProgressSink* sink) override { progress = sink; }

    bool HasPendingFiles() const
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (pending.empty() || !fs::is_directory(pending, ec))
            return false;
        for (const auto& entry : fs::directory_iterator(pending, ec)) {
            if (entry.is_regular_file(ec) && !fs::exists(fs::path(committed) / entry.path().filename(), ec))
                return true;
        }
        return false;
    }

    // Copies the files of `from` that `to` lacks; a missing `from` has none.
    static bool CopyAll(const std::string& from, const std::string& to)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (from.empty() || !fs::is_directory(from, ec))
            return true;
        fs::create_directories(to, ec);
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            const fs::path target = fs::path(to) / entry.path().filename();
            if (entry.is_regular_file() && !fs::exists(target))
                fs::copy_file(entry.path(), target, ec);
            if (ec)
                return false;
        }
        return !ec;
    }

    std::string committed;
    std::string pending;
    platform::ProgressSink* progress = nullptr;
    int landedSaves = 0;
    bool modified = false;
    bool failSetFolders = false;
    bool failReset = false;
    bool failLoad = false;
    bool unreadable = false;
    bool failSave = false;
    bool failTrash = false;
    bool failCommit = false;
    bool failCopy = false;
    int resets = 0;
    int clears = 0;
    int loads = 0;
    int saves = 0;
};

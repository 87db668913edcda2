// Bestand > Opslaan of a job of 20,000 photos whose photo list changed, as
// the user saves it: the program started on a folder of its own, the job
// opened from its file (so its work folder is the one the program makes at
// an opening), the photo list changed (a group added, or a photo put in the
// trash), then the menu's save, on its worker behind the progress window.
// Its 60,000 photo files lie in the job folder as a save left them.
//
// The reference writes what such a save must write at the least, the same
// imageinfo.xml and job file, each under a new name, synced and renamed into
// place. Each save is followed by its reference, so that both meet the disk
// as it is at that moment; the iteration's time is the save's, and the
// counters give the reference's and the ratio of the two over the run.
// Goal: the save at most 1.5 times the reference. The photo list's own
// steps of the save are timed apart.
#include "BenchPages.h"
#include "BenchProgram.h"
#include "BenchScale.h"
#include "BenchViews.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/ProgramServices.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/GroupRecord.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "platform/files/ReplacingFile.h"
#include "platform/images/ImageFileWriters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const int kPhotos = bench::CountFrom("FOLIMO_BENCH_PHOTOS", 20000, 200);

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The program with the job open, its window shown.
class PhotoListProgram {
public:
    PhotoListProgram()
    {
        // On the disk the bench runs on, where the saves' syncs cost what
        // they cost.
        ok_ = dir_.isValid() && StartBenchProgram(app_, dir_.path()) && MakeJob() && Reopen();
    }
    ~PhotoListProgram() { app_.ExitInstance(); }

    bool IsReady() const { return ok_; }
    CFLJobController& Controller() { return app_.Session()->Controller(); }
    const std::string& JobFolder() const { return jobFolder_; }
    const std::string& JobFile() const { return jobFile_; }

    // A group added, as the photo selection window adds one: the photo
    // list changes and no page does. A group's id is the clock's second, so
    // a second group in the same second waits for the next.
    bool ChangePhotoList()
    {
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        if (!db)
            return false;
        const std::string name = "Groep " + std::to_string(++groups_);
        for (int tries = 0; tries < 30; ++tries) {
            if (db->AddGroup(name) >= 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // A photo put in the trash, as the photo selection window deletes one:
    // the save empties the trash, and the photo's three files go with it.
    bool TrashAPhoto()
    {
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        return db && db->GetImageCount(0) > 0 && db->DeleteImage(0);
    }

    // Bestand > Opslaan; false when the job or its photo list is left
    // unsaved.
    bool Save()
    {
        app_.GetCommands()->Jobs().OnSave();
        const CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        return !Controller().IsModified() && db && !db->IsModified();
    }

private:
    // Bestand > Nieuw, saved once; then its photo list and photo files
    // made as 20,000 imported photos leave them.
    bool MakeJob()
    {
        if (!NewBenchJob(app_, dir_.path() + QStringLiteral("/Jobs"), QSize(1280, 960), true))
            return false;
        app_.GetCommands()->Jobs().OnSave();
        CFLAttrJob* job = Controller().GetAttrJob();
        if (Controller().IsModified() || !job || !job->GetJobFilePath() || !job->GetJobFolder())
            return false;
        jobFile_ = job->GetJobFilePath();
        jobFolder_ = job->GetJobFolder();
        const std::string photo = dir_.filePath(QStringLiteral("photo.jpg")).toStdString();
        if (!platform::WriteJpegFile(photo, MakePhotoLikeImage(48, 36, 0), 85, {}))
            return false;
        const std::string bytes = ReadBytes(photo);
        CFLFolderTreeDB list;
        list.SetImageContentsFolder(jobFolder_);
        const int group = list.AddGroup("Vakantie");
        const std::string contents = jobFolder_ + "/ImageContents/";
        for (const char* folder : {"Thumbnails", "EditThumbnails", "Originals"})
            fs::create_directories(contents + folder);
        for (int i = 0; i < kPhotos; ++i) {
            auto record = std::make_unique<ImageInfoRecord>(true);
            const std::string name = "IMG_" + std::to_string(i) + ".jpg";
            record->displayName = name;
            record->thumbnailPath = "Thumbnails\\" + name;
            record->editThumbnailPath = "EditThumbnails\\" + name;
            record->originalPath = "Originals\\" + name;
            record->groupIds = {GroupRecord::kTreeId, group};
            record->fileInfo.fileSize = static_cast<std::uint32_t>(bytes.size());
            record->fileInfo.summary.width = 48;
            record->fileInfo.summary.height = 36;
            for (const char* folder : {"Thumbnails/", "EditThumbnails/", "Originals/"}) {
                if (!WriteBytes(contents + folder + name, bytes))
                    return false;
            }
            list.GetImageListStore().Add(std::move(record));
        }
        return list.Save();
    }

    bool Reopen()
    {
        if (app_.GetCommands()->Jobs().OpenJob(1, jobFile_.c_str()) != 1)
            return false;
        QCoreApplication::processEvents();
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        return db && db->GetImageCount(0) == kPhotos;
    }

    QTemporaryDir dir_{QDir::currentPath() + QStringLiteral("/bench-photolistsave-XXXXXX")};
    ProgramServices services_;
    CFolimoApp app_;
    std::string jobFolder_;
    std::string jobFile_;
    int groups_ = 0;
    bool ok_ = false;
};

PhotoListProgram* program = nullptr;

// The job's imageinfo.xml and job file as the save just wrote them, each
// written anew, synced and renamed into place beside the job; its time in
// seconds, or a negative one when it failed.
double ReferenceSeconds()
{
    const std::string imageInfo = ReadBytes(program->JobFolder() + "/ImageContents/imageinfo.xml");
    const std::string jobFile = ReadBytes(program->JobFile());
    const std::string beside = fs::path(program->JobFolder()).parent_path().string();
    QElapsedTimer timer;
    timer.start();
    const bool written = platform::ReplacingFile::WriteWhole(beside + "/reference-imageinfo.xml", imageInfo.data(),
                                                             imageInfo.size())
                         && platform::ReplacingFile::WriteWhole(beside + "/reference.JOF", jobFile.data(),
                                                                jobFile.size());
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return written ? seconds : -1;
}

// Each round: the change, the save timed, then the reference timed.
template <typename Change>
void SaveAgainstTheReference(benchmark::State& state, Change change)
{
    if (!program->IsReady()) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    double saves = 0;
    double references = 0;
    for (auto _ : state) {
        if (!change()) {
            state.SkipWithError("the photo list could not be changed");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const bool saved = program->Save();
        const double save = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (!saved) {
            state.SkipWithError("the save failed");
            return;
        }
        const double reference = ReferenceSeconds();
        if (reference < 0) {
            state.SkipWithError("the reference was not written");
            return;
        }
        state.SetIterationTime(save);
        saves += save;
        references += reference;
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["reference_ms"] = references * 1000 / rounds;
    state.counters["ratio"] = references > 0 ? saves / references : 0;
    state.counters["photos"] = kPhotos;
}

void BM_SaveAfterAGroupWasAdded(benchmark::State& state)
{
    SaveAgainstTheReference(state, [] { return program->ChangePhotoList(); });
}

void BM_SaveAfterAPhotoWasPutInTheTrash(benchmark::State& state)
{
    SaveAgainstTheReference(state, [] { return program->TrashAPhoto(); });
}

// The steps of the save above that belong to the photo list, on the
// program's own image database with the job's work folder: the Trash
// emptied, the photos to commit found and committed (none here), both
// files written. Where the save's time goes.
void BM_PhotoListStepsOfTheSave(benchmark::State& state)
{
    CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
    if (!program->IsReady() || !db) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    for (auto _ : state) {
        if (!db->EmptyTrash() || !db->CommitPendingImages() || !db->Save()) {
            state.SkipWithError("not saved");
            return;
        }
    }
}

BENCHMARK(BM_SaveAfterAGroupWasAdded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SaveAfterAPhotoWasPutInTheTrash)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PhotoListStepsOfTheSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return RunPageBenchmarks<PhotoListProgram, QApplication>(argc, argv, &program);
}

// A job's photo database of 20,000 records opened and saved, each beside the
// same file's bytes parsed and written by the XML library alone in the same
// run: the goal is at most twice the reference. The photo list saved as a
// job's save saves it (the Trash emptied, the photos added since committed,
// both files written) has a goal of its own: at most 1.5 times the
// reference's write.

#include "BenchScale.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageInfoDB.h"
#include "library/database/GroupRecord.h"
#include "platform/files/ReplacingFile.h"
#include "storage/xml/CXMLReader.h"
#include "storage/xml/XMLLibrary.h"

#include <QTemporaryDir>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const int kRecords = bench::Scaled(20000, 200);

// The job folder holding a database of kRecords photos, made once.
const std::string& JobFolder()
{
    static QTemporaryDir dir;
    static const std::string folder = [] {
        const std::string job = dir.path().toStdString() + "/Groot.JOB";
        CFLFolderTreeDB db;
        db.SetImageContentsFolder(job);
        const int group = db.AddGroup("Vakantie");
        for (int i = 0; i < kRecords; ++i) {
            auto record = std::make_unique<ImageInfoRecord>(true);
            const std::string name = "IMG_" + std::to_string(i) + ".jpg";
            record->displayName = name;
            record->thumbnailPath = "Thumbnails\\" + name;
            record->editThumbnailPath = "EditThumbnails\\" + name;
            record->originalPath = "Originals\\" + name;
            record->useCount = i % 3;
            record->groupIds = {GroupRecord::kTreeId, group};
            record->fileInfo.fileSize = 3000000 + static_cast<std::uint32_t>(i);
            record->fileInfo.summary.width = 4000;
            record->fileInfo.summary.height = 3000;
            db.GetImageListStore().Add(std::move(record));
        }
        db.Save();
        return job;
    }();
    return folder;
}

std::string IndexFile() { return JobFolder() + "/ImageContents/imageinfo.xml"; }

// Parses and keeps a copy of the document, nothing more.
class PlainReader : public CXMLReader {
public:
    explicit PlainReader(const std::string& path) : CXMLReader(path.c_str(), true) {}
    int MakeItemFromDomTree(xercesc::DOMElement* root) override
    {
        if (keep)
            copy.reset(static_cast<xercesc::DOMDocument*>(root->getOwnerDocument()->cloneNode(true)));
        return 0;
    }
    struct Release {
        void operator()(xercesc::DOMDocument* document) const { document->release(); }
    };
    bool keep = false;
    std::unique_ptr<xercesc::DOMDocument, Release> copy;
};

void BM_ImageDatabaseOpen(benchmark::State& state)
{
    JobFolder();
    for (auto _ : state) {
        CFLFolderTreeDB db;
        db.SetImageContentsFolder(JobFolder());
        if (!db.Load() || db.GetImageCount(0) != kRecords)
            state.SkipWithError("not loaded");
    }
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_ImageDatabaseOpen)->Unit(benchmark::kMillisecond);

void BM_ImageDatabaseOpenReference(benchmark::State& state)
{
    JobFolder();
    for (auto _ : state) {
        PlainReader reader(IndexFile());
        if (reader.Read() != CXMLReader::kReadOk)
            state.SkipWithError("not parsed");
    }
}
BENCHMARK(BM_ImageDatabaseOpenReference)->Unit(benchmark::kMillisecond);

void BM_ImageDatabaseSave(benchmark::State& state)
{
    CFLFolderTreeDB db;
    db.SetImageContentsFolder(JobFolder());
    db.Load();
    for (auto _ : state) {
        if (!db.Save())
            state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_ImageDatabaseSave)->Unit(benchmark::kMillisecond);

// The steps of a job's save that write the photo list, in its order, with
// the Trash empty and nothing pending: what every save of such a job pays.
void BM_ImageDatabaseSaveOfTheJob(benchmark::State& state)
{
    CFLFolderTreeDB db;
    db.SetImageContentsFolder(JobFolder());
    db.Load();
    for (auto _ : state) {
        if (!db.EmptyTrash() || !db.CommitPendingImages() || !db.Save())
            state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_ImageDatabaseSaveOfTheJob)->Unit(benchmark::kMillisecond);

// The same document serialised by the library and written as the save
// writes its files.
void BM_ImageDatabaseSaveReference(benchmark::State& state)
{
    PlainReader reader(IndexFile());
    reader.keep = true;
    if (reader.Read() != CXMLReader::kReadOk || !reader.copy) {
        state.SkipWithError("not parsed");
        return;
    }
    auto* loadSave = static_cast<xercesc::DOMImplementationLS*>(XMLLibrary::LoadSaveImplementation());
    const std::string target = JobFolder() + "/reference.xml";
    for (auto _ : state) {
        xercesc::DOMLSSerializer* serializer = loadSave->createLSSerializer();
        xercesc::DOMLSOutput* output = loadSave->createLSOutput();
        serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        xercesc::MemBufFormatTarget bytes;
        output->setByteStream(&bytes);
        serializer->write(reader.copy.get(), output);
        if (!platform::ReplacingFile::WriteWhole(target, bytes.getRawBuffer(), bytes.getLen()))
            state.SkipWithError("not written");
        output->release();
        serializer->release();
    }
}
BENCHMARK(BM_ImageDatabaseSaveReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

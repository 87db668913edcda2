/*
 * Fills and sorts a thumbnail list of stored jobs whose records, thumbnail paths, file array 0 and
 * model rows share one index. SetFolder goes through FillList to StartScan, and the scanner's
 * signal leads to TakeBatches, which appends rows as results arrive. A generation number, raised
 * whenever a scan starts or stops, lets late batches be told from current ones. Sorting and
 * resizing work on the records already held and rebuild the rows through Reload. Picture loading
 * is stopped before these arrays are rearranged and started again afterwards.
 */
#include "library/browsers/CFLJobThumbList.h"

#include "common/Preferences.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/records/JobPaperInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int kKindName = 1;
constexpr int kKindPages = 2;
constexpr int kKindPaper = 3;
constexpr int kKindDate = 4;
constexpr JobListSortKey kAscending = 0x10;
constexpr JobListSortKey kDescending = 0x20;

// Callers widen to long long before subtracting, so the difference of two ints cannot overflow.
// The result is -1, 0 or 1, which Before can negate.
int Sign(long long value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The order of the records for one key. The dates are read once, before the
// sort, so a file touched meanwhile cannot make the order inconsistent; a
// missing file counts as time 0. Direction 0x10 puts larger values first,
// 0x20 smaller ones; equal records keep their order (the sort is stable).
class JobRecordOrder {
public:
    JobRecordOrder(JobListSortKey key, std::vector<std::time_t> dates) : key_(key), dates_(std::move(dates)) {}

    bool Before(std::size_t a, std::size_t b, CFLAttrJob* first, CFLAttrJob* second) const
    {
        // With 12 and 4 pages, key 0x12 gives c = 1, so the 12-page job goes first; key 0x22 turns
        // c into -1 and the 4-page job goes first. Equal records give 0 and thus false both ways,
        // as std::stable_sort requires.
        int c = Compare(a, b, first, second);
        if ((key_ & 0xF0) == kDescending)
            c = -c;
        return c > 0;
    }

private:
    int Compare(std::size_t a, std::size_t b, CFLAttrJob* first, CFLAttrJob* second) const
    {
        switch (key_ & 0x0F) {
        case kKindName:
            return CompareNames(first, second);
        case kKindPages:
            return Sign(static_cast<long long>(first->GetPageCount()) - second->GetPageCount());
        case kKindPaper: {
            // The height decides only between equal widths. A record without paper info counts as
            // -1 by -1, below a size of 0.
            const int width = Sign(static_cast<long long>(PaperWidth(first)) - PaperWidth(second));
            return width != 0 ? width : Sign(static_cast<long long>(PaperHeight(first)) - PaperHeight(second));
        }
        case kKindDate:
            return Sign(static_cast<long long>(dates_[a]) - static_cast<long long>(dates_[b]));
        default:
            return 0;
        }
    }

    // Names compare byte by byte, not by the user's language, so "Zoo" counts as smaller than
    // "album".
    static int CompareNames(CFLAttrJob* first, CFLAttrJob* second)
    {
        if (first->GetJobName() && second->GetJobName())
            return Sign(std::string(first->GetJobName()).compare(second->GetJobName()));
        std::string a;
        std::string b;
        first->GetTemplateAttr()->GetName(&a);
        second->GetTemplateAttr()->GetName(&b);
        return Sign(a.compare(b));
    }
    static int PaperWidth(CFLAttrJob* record) { return record->GetPaperInfo() ? record->GetPaperWidth() : -1; }
    static int PaperHeight(CFLAttrJob* record) { return record->GetPaperInfo() ? record->GetPaperHeight() : -1; }

    JobListSortKey key_;
    std::vector<std::time_t> dates_;
};

// canonicalFilePath resolves links but is empty for a file that does not exist; the cleaned
// absolute path then stands in, so two missing files can still be compared.
QString CanonicalOrClean(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

CFLJobThumbList::CFLJobThumbList(QWidget* parent) : CFLThumbsListCtrl(parent)
{
    // IsItemUsed answers false for other list types, so this value is needed to recognise the open
    // job.
    SetListType(6);
    BeginFill(kMinThumbSize);
    connect(&scanner_, &JobListScanner::batchesReady, this, &CFLJobThumbList::TakeBatches);
}

CFLJobThumbList::~CFLJobThumbList()
{
    StopScan();
    StopLoader();
}

void CFLJobThumbList::StartScan()
{
    // Batches of an earlier scan may still be waiting; the new number makes TakeBatches skip them.
    ++scanGeneration_;
    scanning_ = true;
    scanner_.Scan(scanGeneration_, folder_.toStdString(), StoreKind());
}

void CFLJobThumbList::StartOldTemplateScan(const OldTemplateNode& group, const std::string& tempFolder)
{
    ++scanGeneration_;
    scanning_ = true;
    scanner_.ScanOldTemplates(scanGeneration_, group, tempFolder);
}

bool CFLJobThumbList::DeferSortToScanEnd(JobListSortKey key)
{
    if (!scanning_)
        return false;
    // The key is stored at once, so NextSortKey already flips from it if the user clicks again
    // before the scan ends. A later choice replaces an earlier one.
    sortKey_ = key;
    pendingSort_ = key;
    return true;
}

void CFLJobThumbList::StopScan()
{
    // Cancelling alone would not be enough, as finished batches may already be queued; the raised
    // number shuts them out. The pending sort goes too, while sortKey_ stays.
    ++scanGeneration_;
    scanning_ = false;
    pendingSort_ = 0;
    scanner_.Cancel();
}

bool CFLJobThumbList::SetFolder(const QString& folder)
{
    folder_ = folder;
    return FillList(true);
}

void CFLJobThumbList::SetThumbnailSize(int size)
{
    // FillList reads the size back through GetThumbSize, so it is stored first. Without a rescan a
    // running scan goes on, and its later batches append to the rebuilt rows.
    StoreThumbSize(std::clamp(size, kMinThumbSize, kMaxThumbSize));
    FillList(false);
}

// With a rescan, true means only that the worker was started: the list is still empty and
// scanFinished tells when it is complete. An empty folder path starts no scan, so no scanFinished
// follows.
bool CFLJobThumbList::FillList(bool rescan)
{
    StopLoading();
    if (rescan) {
        StopScan();
        DeleteRecords();
    }
    FileNames(0).clear();
    if (folder_.isEmpty()) {
        BeginFill(GetThumbSize());
        return false;
    }
    if (rescan) {
        BeginFill(GetThumbSize());
        StartScan();
        return true;
    }
    // File array 0 must be complete, in record order, before Reload starts the loader.
    for (std::size_t i = 0; i < records_.size(); ++i)
        FileNames(0).append(thumbnails_[i]);
    Reload(GetThumbSize(), true);
    return true;
}

void CFLJobThumbList::Reload(int thumbSize, bool start)
{
    StopLoading();
    BeginFill(thumbSize);
    QStringList names;
    std::vector<QStringList> details;
    for (const auto& record : records_) {
        QStringList row = RowTexts(record.get());
        // The first text is the name, which Fill takes; the other three go in by row index once
        // Fill has run.
        names.append(row.takeFirst());
        details.push_back(row);
    }
    Fill(names, thumbSize, false);
    for (std::size_t i = 0; i < details.size(); ++i)
        Model().SetDetails(static_cast<int>(i), details[i]);
    if (start && !records_.empty())
        StartLoader();
}

void CFLJobThumbList::DeleteRecords()
{
    records_.clear();
    thumbnails_.clear();
}

int CFLJobThumbList::ScanFolder(const QString& folder, std::vector<JobListEntry>* records)
{
    // The count includes entries the vector held before: 3 held and 2 found give 5. An empty
    // folder path leaves the vector alone, and a null vector gives 0.
    if (folder.isEmpty() || !records)
        return records ? static_cast<int>(records->size()) : 0;
    for (JobListEntry& entry : JobFolderScan::Run(folder.toStdString(), StoreKind()))
        records->push_back(std::move(entry));
    return static_cast<int>(records->size());
}

bool CFLJobThumbList::ReadRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail) const
{
    return StoreKind().read(path, record, thumbnail);
}

QString CFLJobThumbList::GetRecordTitle(CFLAttrJob* record) const
{
    const char* path = record ? record->GetJobFilePath() : nullptr;
    return path ? QString::fromStdString(path) : QString();
}

JobListSortKey CFLJobThumbList::NextSortKey(int kind) const
{
    // From 0x11, kind 1 gives 0x21 and kind 2 gives 0x12, since another kind keeps the direction.
    // Before the first sort the key is 0, so kind 1 gives 0x11.
    const JobListSortKey direction = sortKey_ & 0xF0;
    JobListSortKey next = direction == 0 ? kAscending : direction;
    if ((sortKey_ & 0x0F) == kind)
        next = direction == kAscending ? kDescending : kAscending;
    return static_cast<JobListSortKey>((kind & 0x0F) | next);
}

bool CFLJobThumbList::Sort(JobListSortKey key)
{
    if (DeferSortToScanEnd(key))
        return true;
    sortKey_ = key;
    StopLoading();
    // Other kinds leave the zeros unused and spare the disk access.
    std::vector<std::time_t> dates(records_.size(), 0);
    if ((key & 0x0F) == kKindDate) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const std::string file = GetRecordTitle(records_[i].get()).toStdString();
            GetFileWriteTime(QString::fromStdString(JobFolderScan::FileAsListed(file)), &dates[i]);
        }
    }
    const JobRecordOrder order(key, std::move(dates));
    // Positions are sorted instead of records, because the dates are indexed by the old order and
    // the thumbnails must move the same way. Page counts 4, 12, 8 under key 0x12 give positions 1,
    // 2, 0.
    std::vector<std::size_t> positions(records_.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return order.Before(a, b, records_[a].get(), records_[b].get());
    });
    std::vector<std::unique_ptr<CFLAttrJob>> records;
    QStringList thumbnails;
    for (const std::size_t position : positions) {
        records.push_back(std::move(records_[position]));
        thumbnails.append(thumbnails_[position]);
    }
    records_ = std::move(records);
    thumbnails_ = std::move(thumbnails);
    return FillList(false);
}

// Reads into a fresh record, so a failure leaves the old one untouched. On success the old record
// is destroyed: pointers to it from GetRecord or GetSelectedRecord must not be used afterwards.
// The list owns the returned one.
CFLAttrJob* CFLJobThumbList::GetItemText(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        return nullptr;
    const QString path = GetRecordTitle(records_[index].get());
    auto record = std::make_unique<CFLAttrJob>();
    std::string thumbnail;
    if (path.isEmpty() || !ReadRecord(path.toStdString(), record.get(), &thumbnail))
        return nullptr;
    records_[index] = std::move(record);
    thumbnails_[index] = QString::fromStdString(thumbnail);
    if (index < FileNames(0).size())
        FileNames(0)[index] = thumbnails_[index];
    return records_[index].get();
}

bool CFLJobThumbList::ReloadItem(int index)
{
    CFLAttrJob* record = GetItemText(index);
    if (!record)
        return false;
    const QStringList texts = RowTexts(record);
    Model().SetText(index, texts.value(0));
    Model().SetDetails(index, texts.mid(1));
    return true;
}

void CFLJobThumbList::DeleteItem(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        return;
    // Loading stops first because the entries after the removed one move down by one index.
    StopLoading();
    records_.erase(records_.begin() + index);
    thumbnails_.removeAt(index);
    if (index < FileNames(0).size())
        FileNames(0).removeAt(index);
    RemoveItem(index);
    if (GetFileCount() > 0)
        StartLoader();
}

// The record belongs to the caller and does not join the list; its thumbnail path is dropped.
std::unique_ptr<CFLAttrJob> CFLJobThumbList::NewRecord(const std::string& path) const
{
    auto record = std::make_unique<CFLAttrJob>();
    std::string thumbnail;
    if (!ReadRecord(path, record.get(), &thumbnail))
        return nullptr;
    return record;
}

bool CFLJobThumbList::IsItemUsed(int index) const
{
    if (GetListType() != 6 || index < 0 || static_cast<std::size_t>(index) >= records_.size() || !openJobFile_)
        return false;
    const std::string open = openJobFile_();
    const QString path = GetRecordTitle(records_[index].get());
    return !open.empty() && !path.isEmpty() && CanonicalOrClean(QString::fromStdString(open)) == CanonicalOrClean(path);
}

void CFLJobThumbList::SetOpenJobController(CFLJobController* controller)
{
    // The lambda asks the controller at each call, so a newly opened job needs no notice. It holds
    // a plain pointer: the controller must outlive this list or be taken away by passing null.
    if (!controller) {
        openJobFile_ = nullptr;
        return;
    }
    openJobFile_ = [controller] {
        CFLAttrJob* job = controller->HasJob() ? controller->GetAttrJob() : nullptr;
        const char* path = job ? job->GetJobFilePath() : nullptr;
        return path ? std::string(path) : std::string();
    };
}

void CFLJobThumbList::InitReportColumns(int thumbSize)
{
    StoreThumbSize(thumbSize);
    InsertReportColumns();
}

void CFLJobThumbList::InsertReportColumns()
{
    if (Model().columnCount() >= kColumnCount)
        return;
    Model().SetColumnTitles({LoadString(kStringColumnName), LoadString(kStringColumnPages),
                             LoadString(kStringColumnSize), LoadString(kStringColumnChanged)});
}

CFLAttrJob* CFLJobThumbList::GetRecord(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < records_.size() ? records_[index].get() : nullptr;
}

CFLAttrJob* CFLJobThumbList::GetSelectedRecord() const
{
    return GetRecord(GetFirstSelectedIndex());
}

bool CFLJobThumbList::GetSelectedFilePath(QString* out) const
{
    CFLAttrJob* record = GetSelectedRecord();
    if (!record || !out)
        return false;
    *out = GetRecordTitle(record);
    return true;
}

// On failure `out` keeps its value, which is how Sort gets 0 for a missing file.
bool CFLJobThumbList::GetFileWriteTime(const QString& path, std::time_t* out)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    *out = static_cast<std::time_t>(info.lastModified().toSecsSinceEpoch());
    return true;
}

QString CFLJobThumbList::FormatPaperSize(int width, int height)
{
    // A size of 21000 x 29700 becomes 210.0 x 297.0 with the millimetre label, or 8.27 x 11.69
    // with the inch label.
    if (GetUnitType() == 1)
        return QStringLiteral("%1 x %2 %3")
            .arg(width * 0.01, 0, 'f', 1)
            .arg(height * 0.01, 0, 'f', 1)
            .arg(LoadString(kStringMm));
    constexpr double kInchPerUnit = 0.0003937007874015748;
    return QStringLiteral("%1 x %2 %3")
        .arg(width * kInchPerUnit, 0, 'f', 2)
        .arg(height * kInchPerUnit, 0, 'f', 2)
        .arg(LoadString(kStringInch));
}

QStringList CFLJobThumbList::RowTexts(CFLAttrJob* record) const
{
    // The order must match the titles in InsertReportColumns. Missing paper info or a missing file
    // gives an empty text, so the later columns do not shift.
    QString name;
    if (jobList_) {
        name = record->GetJobName() ? QString::fromStdString(record->GetJobName()) : QString();
    } else {
        std::string templateName;
        record->GetTemplateAttr()->GetName(&templateName);
        name = QString::fromStdString(templateName);
    }
    const QString paper = record->GetPaperInfo()
        ? FormatPaperSize(record->GetPaperWidth(), record->GetPaperHeight()) : QString();
    std::time_t written = 0;
    const QString date = GetFileWriteTime(GetRecordTitle(record), &written)
        ? QLocale().toString(QDateTime::fromSecsSinceEpoch(written), QLocale::LongFormat) : QString();
    return {name, QString::number(record->GetPageCount()), paper, date};
}

void CFLJobThumbList::TakeBatches()
{
    for (JobListScanner::Batch& batch : scanner_.TakeBatches()) {
        // Checked for each batch, as a sort or a scanFinished handler run from this loop may stop
        // or restart the scan.
        if (batch.generation != scanGeneration_ || !scanning_)
            continue;
        AppendEntries(batch.entries);
        AppendOldTemplates(batch.oldTemplates);
        if (!batch.last)
            continue;
        // Cleared before Sort, which would otherwise just defer the key again. The signal comes
        // last, so its receivers find the rows sorted.
        scanning_ = false;
        if (const JobListSortKey key = SortAtScanEnd(std::exchange(pendingSort_, 0)); key != 0)
            Sort(key);
        emit scanFinished();
    }
}

void CFLJobThumbList::AppendEntries(std::vector<JobListEntry>& entries)
{
    if (entries.empty())
        return;
    QStringList names;
    std::vector<QStringList> details;
    for (JobListEntry& entry : entries) {
        // The texts are read before the record is moved out of the entry.
        QStringList row = RowTexts(entry.record.get());
        names.append(row.takeFirst());
        details.push_back(row);
        records_.push_back(std::move(entry.record));
        thumbnails_.append(QString::fromStdString(entry.thumbnail));
        FileNames(0).append(thumbnails_.back());
    }
    // True when the list was empty before this batch: 20 entries give 20 against 20, while 5 more
    // give 25 against 5.
    const bool first = GetFileCount() == static_cast<int>(names.size());
    AppendItems(names, details);
    if (first)
        StartLoader();
}

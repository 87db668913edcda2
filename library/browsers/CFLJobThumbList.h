#pragma once

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/browsers/JobFolderScan.h"
#include "library/browsers/JobListScanner.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFLAttrJob;
class CFLJobController;

// The sort key of the job and template lists: the low four bits the kind
// (1 name, 2 page count, 3 paper size, 4 modification date, 0 none), the
// high four bits the direction (0x10 or 0x20; 0 before the first sort).
using JobListSortKey = std::uint8_t;

// The jobs of one folder of the job store (list type 6): one item per job,
// pictured by its first page's thumbnail (file array 0), named by the job,
// with page count, paper size and change date in the details view. The
// folder is read on a worker (JobListScanner); items are appended as the
// batches arrive. Records, file entries and items always go together.
class CFLJobThumbList : public CFLThumbsListCtrl {
    Q_OBJECT

public:
    static constexpr int kMinThumbSize = 64;
    static constexpr int kMaxThumbSize = 256;
    static constexpr int kColumnCount = 4;

    explicit CFLJobThumbList(QWidget* parent = nullptr);
    // Drops the scan under way before the records go.
    ~CFLJobThumbList() override;

    // Rebuilds the items: with `rescan` from the folder (read on the worker;
    // the items follow), else from the records held. False for an empty
    // folder path.
    virtual bool FillList(bool rescan);
    // Items and pictures again from the records and file array 0.
    virtual void Reload(int thumbSize, bool start);
    virtual void DeleteRecords();
    // The folder's records with their thumbnails at once, on this thread,
    // appended to `records`; the number of records held then.
    virtual int ScanFolder(const QString& folder, std::vector<JobListEntry>* records);
    virtual bool ReadRecord(const std::string& path, CFLAttrJob* record, std::string* thumbnail) const;
    // The file the record was read from: the date column, the date sort and
    // GetItemText use it.
    virtual QString GetRecordTitle(CFLAttrJob* record) const;
    virtual JobListSortKey GetSortKey() const { return sortKey_; }
    // The key of a click on that kind: the same kind again flips the
    // direction. Not stored.
    virtual JobListSortKey NextSortKey(int kind) const;
    // Stable sort of the records by the key, then the items again. During a
    // scan the sort waits for its end.
    virtual bool Sort(JobListSortKey key);
    // Reads item `index`'s record again from its file; none for an index out
    // of range or a record that does not read (the old one stays then).
    virtual CFLAttrJob* GetItemText(int index);
    // Reads item `index`'s record again and shows its texts; false when it
    // does not read (the item stays as it was).
    bool ReloadItem(int index);
    // Removes the item, its record and its file entry together.
    virtual void DeleteItem(int index);
    virtual std::unique_ptr<CFLAttrJob> NewRecord(const std::string& path) const;
    // The record's job file is the job open in the editor: the same file on
    // disk (a different case names a different job). False out of range.
    bool IsItemUsed(int index) const override;

    virtual bool SetFolder(const QString& folder);
    const QString& GetFolder() const { return folder_; }
    // Clamped to 64..256.
    void SetThumbnailSize(int size);
    // The details view's four columns (name, pages, size, changed), for the
    // host's tree view over the same model.
    void InitReportColumns(int thumbSize);
    void InsertReportColumns();
    CFLAttrJob* GetRecord(int index) const;
    CFLAttrJob* GetSelectedRecord() const;
    // The first selected item's job or template file; false without a selection.
    bool GetSelectedFilePath(QString* out) const;
    int GetRecordCount() const { return static_cast<int>(records_.size()); }
    // Item `index`'s first-page thumbnail; empty out of range or without one.
    QString GetThumbnailPath(int index) const { return GetItemFilePath(index); }
    // Whether a scan is under way.
    bool IsScanning() const { return scanning_; }

    // Where the open job comes from: the controller the editor works with.
    void SetOpenJobController(CFLJobController* controller);
    // The open job's file, or empty; for hosts without a controller.
    void SetOpenJobSource(std::function<std::string()> source) { openJobFile_ = std::move(source); }

    static bool GetFileWriteTime(const QString& path, std::time_t* out);
    // Paper size in 0.01 mm, in the user's unit.
    static QString FormatPaperSize(int width, int height);

signals:
    // The last batch of a scan is in (also after an empty folder).
    void scanFinished();

protected:
    // The texts of a record's row: name, pages, paper, date.
    QStringList RowTexts(CFLAttrJob* record) const;
    virtual const JobStoreKind& StoreKind() const { return JobStoreKind::Jobs(); }
    // The scan or a fill has begun again: nothing older may arrive.
    void StartScan();
    // The templates of a previous-version group, read on the worker; their
    // batches go to AppendOldTemplates.
    void StartOldTemplateScan(const OldTemplateNode& group, const std::string& tempFolder);
    void StopScan();
    // During a scan the key is kept for its end: true then.
    bool DeferSortToScanEnd(JobListSortKey key);
    // The key sorted by when the scan ends, given the one chosen during it
    // (0 for none).
    virtual JobListSortKey SortAtScanEnd(JobListSortKey chosen) const { return chosen; }
    virtual void AppendOldTemplates(std::vector<OldTemplateEntry>& /*entries*/) {}
    void SetJobList(bool jobList) { jobList_ = jobList; }
    void SetStoredSortKey(JobListSortKey key) { sortKey_ = key; }

private:
    void TakeBatches();
    void AppendEntries(std::vector<JobListEntry>& entries);

    QString folder_;
    bool jobList_ = true;
    std::vector<std::unique_ptr<CFLAttrJob>> records_;
    // Per record, its first page's thumbnail; file array 0 is built from it
    // at every fill.
    QStringList thumbnails_;
    JobListSortKey sortKey_ = 0;
    std::uint64_t scanGeneration_ = 0;
    bool scanning_ = false;
    // A sort chosen while the scan ran.
    JobListSortKey pendingSort_ = 0;
    std::function<std::string()> openJobFile_;
    JobListScanner scanner_;
};

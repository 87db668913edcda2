#pragma once

#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/OldTemplateNode.h"

#include <QString>

#include <string>
#include <vector>

// The set templates of one folder of the template store (list type 7, store
// mode, read like the job list), or the templates of one group of the
// previous version (previous-version mode, read on the same worker and
// appended as they arrive): each of those is pictured by the thumbnail its
// first page file keeps, copied out to the work folder's "V1_TempList" by the
// loader's workers.
class CFLTmpltThumbList : public CFLJobThumbList {
    Q_OBJECT

public:
    // Never listed: templates of the previous version that the editor cannot
    // take over.
    static bool IsExcludedTemplate(const std::string& name);

    explicit CFLTmpltThumbList(QWidget* parent = nullptr);
    ~CFLTmpltThumbList() override;

    // Store mode, and the folder read again.
    bool SetFolder(const QString& folder) override;
    // Previous-version mode: a template-group node shows its templates (the
    // items follow from the worker), any other node an empty list.
    bool ShowOldTemplates(const OldTemplateNode& node);
    // 0 store mode, 1 previous-version mode.
    int GetSortMode() const { return mode_; }

    bool FillList(bool rescan) override;
    bool Sort(JobListSortKey key) override;
    QString GetRecordTitle(CFLAttrJob* record) const override;
    // The previous-version list in the order of the stored key: -1, 0 or 1
    // as item `a` comes before, with or after item `b` by their texts.
    int CompareItems(int a, int b) const;
    void SortItems();

protected:
    const JobStoreKind& StoreKind() const override { return JobStoreKind::SetTemplates(); }
    // A previous-version list takes its stored key again once filled.
    JobListSortKey SortAtScanEnd(JobListSortKey chosen) const override;
    void AppendOldTemplates(std::vector<OldTemplateEntry>& entries) override;

private:
    bool FillOldTemplates();
    void ShowOldItems();
    QString PaperGroupText() const;
    // The details of a shown template: pages, paper group, date.
    QStringList DetailTexts(const OldTemplateEntry& shown) const;
    void SetPagesOfItems();

    int mode_ = 0;
    OldTemplateNode group_;
    std::vector<OldTemplateEntry> oldTemplates_;
};

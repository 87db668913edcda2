#pragma once

#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/browsers/OldTemplateNode.h"

#include <deque>

class CFLTmpltFolderTreeCtrl;

// The left pane of the template selection window: the job view's pane over
// the template store (key SelectTemplate), and, when the caller's mode is 0,
// a branch "Ver.1 Template" with the previous version's templates by
// category, paper group and template group. Its items carry nodes the view
// owns; selecting one sends that node.
class CFLVwSelectTmpltFolder : public CFLVwSelectJobFolder {
    Q_OBJECT

public:
    // `mode` is the caller's TemplateChoice mode.
    explicit CFLVwSelectTmpltFolder(int mode, QWidget* parent = nullptr);
    ~CFLVwSelectTmpltFolder() override;

    static constexpr const char* kBranchText = "Ver.1 Template";
    static constexpr int kFirstPaperGroup = 18;
    static constexpr int kLastPaperGroup = 22;
    static constexpr int kCategoryCount = 6;

    // The branch's root item; null in mode 1.
    QTreeWidgetItem* GetBranchItem() const { return branch_; }

protected:
    const OldTemplateNode* CurrentNode() const override;
    QStringList DefaultFolders() const override;

private:
    void AddPreviousVersionBranch();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, OldTemplateNode node);

    // Addresses stay while items are added.
    std::deque<OldTemplateNode> nodes_;
    QTreeWidgetItem* branch_ = nullptr;
};

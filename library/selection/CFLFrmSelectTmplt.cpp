/*
 * Adapts the job selection window to templates and writes the choice to a TemplateChoice instead
 * of a string. The tree can also show templates of the previous version; while the list shows
 * those, the overrides here switch off the steps that need stored files. CreatePanes sets up the
 * list type that the later casts rely on.
 */
#include "library/selection/CFLFrmSelectTmplt.h"

#include "library/LibraryStringIds.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"
#include "library/browsers/OldTemplateNode.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/selection/CFLVwSelectTmpltList.h"
#include "library/selection/TemplateChoice.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"

#include <filesystem>

namespace {

// Same field order as the job window's table. The closing true makes the shared code use template
// records and skip the recovery of jobs left aside.
const CFLFrmSelectJob::Kind kTemplateWindow{kStringSelectTemplateCaption,
                                            "SelectTemplate",
                                            CFLFrmSelectTmplt::kCommandDeleteTemplate,
                                            "&Sjabloon verwijderen",
                                            "S&orteren",
                                            CFLFrmSelectTmplt::kCommandTemplateViewer,
                                            "S&jablonen weergeven...",
                                            CFLFrmSelectTmplt::kCommandTemplateInformation,
                                            kStringDeleteTemplateQuestion,
                                            kStringChangeTemplateInfoCaption,
                                            true};

}  // namespace

// The choice is the caller's and must stay valid while the window runs; null is allowed and then
// nothing is written.
CFLFrmSelectTmplt::CFLFrmSelectTmplt(QWidget* owner, TemplateChoice* choice, CFLJobController* openJob)
    : CFLFrmSelectJob(owner, kTemplateWindow, openJob), choice_(choice)
{
}

void CFLFrmSelectTmplt::CreatePanes(QWidget* parent)
{
    // Without a choice the tree gets mode 1.
    folderView_ = new CFLVwSelectTmpltFolder(choice_ ? choice_->mode : 1, parent);
    auto* list = new CFLVwSelectTmpltList(parent);
    listView_ = list;
    connect(list, &CFLVwSelectTmpltList::templateChosen, this, [this](const QString& templateFile) {
        if (choice_) {
            // Set before EndWithChoice, because closing asks RemembersFolder, which reads this
            // field.
            choice_->oldVersion = 0;
            choice_->path = templateFile.toStdString();
            // The folder is the path without its last part: a/b/c gives a/b.
            choice_->folder = std::filesystem::path(choice_->path).parent_path().string();
        }
        EndWithChoice();
    });
    connect(list, &CFLVwSelectTmpltList::oldTemplateChosen, this, [this](const QString& name) {
        // Folder and path stay as they were: only the name names it.
        if (choice_) {
            choice_->oldVersion = 1;
            choice_->name = name.toStdString();
        }
        EndWithChoice();
    });
}

void CFLFrmSelectTmplt::OnFolderTreeMsg(const OldTemplateNode* node)
{
    auto* list = static_cast<CFLVwSelectTmpltList*>(listView_);
    // No node means an ordinary folder, which the job window's handling covers. Among nodes only a
    // template group has something to list; at another level the list gets an empty folder.
    if (!node) {
        CFLFrmSelectJob::OnFolderTreeMsg(node);
        return;
    }
    if (node->level == OldTemplateNode::kTemplateGroup)
        list->ShowOldTemplates(*node);
    else
        list->ShowFolder(QString());
}

// After a cancel the field still holds what the caller put in it, so that value decides then.
bool CFLFrmSelectTmplt::RemembersFolder() const { return !choice_ || choice_->oldVersion == 0; }

bool CFLFrmSelectTmplt::ListsStoredItems() const
{
    return !static_cast<CFLVwSelectTmpltList*>(listView_)->ShowsOldTemplates();
}

// When GetPath fails the result is empty, and DeleteJob refuses to go on.
std::string CFLFrmSelectTmplt::StoredFolderOf(CFLAttrJob& record) const
{
    std::string folder;
    return record.GetTemplateAttr()->GetPath(&folder) ? folder : std::string();
}

// Unlike the job window, this places every selected row. For templates of the previous version the
// list is empty, so DropOnFolder returns before it disables the panes.
std::vector<int> CFLFrmSelectTmplt::RowsToPlace() const
{
    return ListsStoredItems() ? listView_->SelectedRows() : std::vector<int>();
}

bool CFLFrmSelectTmplt::MayDragSelection() const { return ListsStoredItems() && !listView_->SelectedRows().empty(); }

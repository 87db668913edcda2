/*
 * Sets up the folder pane for the template store and, with mode 0, adds a branch for the previous
 * version's templates to its tree. The branch runs from category to paper group to template group.
 * Each of its items carries only an index into nodes_, where AddNode stores the node itself, and
 * CurrentNode follows that index back when the selection changes. Items of folders on disk have no
 * node and give null.
 */
#include "library/browsers/CFLVwSelectTmpltFolder.h"

#include "common/InstallFolders.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLTmpltFolderTreeCtrl.h"
#include "platform/files/SpecialFolders.h"
#include "storage/previous/CTemplateManager.h"

#include <QApplication>
#include <QStyle>

#include <string>
#include <vector>

namespace {

constexpr int kTemplateRecentKind = 4;
constexpr const char* kTemplateKey = "SelectTemplate";

}  // namespace

CFLVwSelectTmpltFolder::CFLVwSelectTmpltFolder(int mode, QWidget* parent)
    : CFLVwSelectJobFolder(parent, new CFLTmpltFolderTreeCtrl, kTemplateRecentKind, kTemplateKey)
{
    if (mode == 0)
        AddPreviousVersionBranch();
}

CFLVwSelectTmpltFolder::~CFLVwSelectTmpltFolder() = default;

QStringList CFLVwSelectTmpltFolder::DefaultFolders() const
{
    // The installed set templates, else the user's own.
    std::string installed;
    const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
    // Either entry may be empty; SelectLastFolder passes over empty paths, so the list needs no
    // filtering here.
    return {GetSetTemplateFolder(&installed) ? QString::fromStdString(installed) : QString(),
            documents.empty() ? QString() : QString::fromStdString(documents + "/Folimo2/Template/Set Template")};
}

QTreeWidgetItem* CFLVwSelectTmpltFolder::AddNode(QTreeWidgetItem* parent, const QString& text, OldTemplateNode node)
{
    // The node is stored before the item is made, so its index is the new size less one: the third
    // node gets 2. An index stays right when the container grows, which a pointer might not.
    nodes_.push_back(std::move(node));
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return GetTree()->InsertOwnerItem(parent, text, icon, QVariant::fromValue(static_cast<qulonglong>(nodes_.size() - 1)));
}

void CFLVwSelectTmpltFolder::AddPreviousVersionBranch()
{
    branch_ = AddNode(nullptr, QString::fromLatin1(kBranchText), OldTemplateNode{});
    CTemplateManager templates;
    // Without the previous version the branch shows its categories only.
    const bool found = templates.ReadTemplateFolder() == CTemplateManager::kRootFound;
    // Category 3 takes the third string id, first id plus 2, since categories count from 1.
    for (int category = 1; category <= kCategoryCount; ++category) {
        QTreeWidgetItem* categoryItem =
            AddNode(branch_, LoadString(static_cast<unsigned>(kStringFirstTemplateCategory + category - 1)),
                    OldTemplateNode{OldTemplateNode::kCategory, category, 0, {}});
        // When the previous version was not found, the loop body never runs and no group names are
        // read.
        for (int paper = kFirstPaperGroup; found && paper <= kLastPaperGroup; ++paper) {
            std::vector<std::string> names;
            templates.ReadGroupNames(category, paper, &names);
            // A paper group without templates gets no item.
            if (names.empty())
                continue;
            QTreeWidgetItem* paperItem =
                AddNode(categoryItem, LoadString(static_cast<unsigned>(kStringFirstPaperGroup + paper - kFirstPaperGroup)),
                        OldTemplateNode{OldTemplateNode::kPaperGroup, category, paper, {}});
            for (const std::string& name : names)
                AddNode(paperItem, QString::fromStdString(name),
                        OldTemplateNode{OldTemplateNode::kTemplateGroup, category, paper, name});
        }
    }
}

const OldTemplateNode* CFLVwSelectTmpltFolder::CurrentNode() const
{
    const QTreeWidgetItem* item = GetTree()->currentItem();
    // A folder on disk is not an owner item, so it gives null, which folderChanged passes on as
    // its sign for such a folder.
    if (!item || CFLFolderTreeCtrl::ItemKind(item) != CFLFolderTreeCtrl::kOwnerItem)
        return nullptr;
    bool ok = false;
    const qulonglong index = CFLFolderTreeCtrl::ItemOwnerData(item).toULongLong(&ok);
    // Item data that is no number, or an index past the end, gives null too. The pointer leads
    // into nodes_, so the view keeps ownership and the receiver must not delete it.
    return ok && index < nodes_.size() ? &nodes_[static_cast<std::size_t>(index)] : nullptr;
}

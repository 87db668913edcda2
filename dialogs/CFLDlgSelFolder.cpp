/*
 * Shows a folder tree with the selected path above it and hands that path over when the user
 * presses OK. Each selection message of the tree leads to OnSelectionChange, which refreshes the
 * label and the OK button from SelectedFolder. The result is stored in accept alone, so a
 * cancelled dialog leaves it empty.
 */
#include "dialogs/CFLDlgSelFolder.h"

#include "common/PathStrings.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "widgets/OkCancelButtons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgSelFolder::CFLDlgSelFolder(QWidget* parent, const std::string& initialPath)
    : QDialog(parent), tree_(new CFLFolderTreeCtrl(this)), selectedLabel_(new QLabel(this)), okButton_(nullptr)
{
    setWindowTitle(QStringLiteral("Map selecteren"));
    auto* label = new QLabel(QStringLiteral("&Map:"), this);
    label->setBuddy(tree_);
    selectedLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* buttons = new OkCancelButtons(this);
    okButton_ = buttons->Ok();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(selectedLabel_);
    layout->addWidget(tree_);
    layout->addWidget(buttons);

    connect(tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg, this, &CFLDlgSelFolder::OnSelectionChange);
    tree_->SetDesktopRoot();
    std::string folder = initialPath;
    // Climbs until a folder exists: with only "/a" present, "/a/b/c" becomes "/a/b" and then "/a".
    // When nothing more can be removed the path is cleared, which ends the loop and leaves the
    // tree without a starting selection.
    while (!folder.empty() && !DoesPathExistStd(folder)) {
        if (!RemoveFileSpecFromPath(folder))
            folder.clear();
    }
    if (!folder.empty())
        tree_->SelectFolderItem(tree_->SelectPath(QString::fromStdString(folder)));
    // Sets the label and the button for the starting state too, also when no path was selected and
    // the tree sent no message.
    OnSelectionChange();
}

void CFLDlgSelFolder::OnSelectionChange()
{
    const std::string selected = SelectedFolder();
    selectedLabel_->setText(QString::fromStdString(selected));
    okButton_->setEnabled(!selected.empty());
}

void CFLDlgSelFolder::accept()
{
    const std::string selected = SelectedFolder();
    // accept can be called without a click on OK, so the disabled button alone does not keep an
    // empty folder out.
    if (selected.empty())
        return;
    path_ = selected;
    QDialog::accept();
}

std::string CFLDlgSelFolder::SelectedFolder() const
{
    QString folder;
    // A result of 0 or less counts as no selection and gives an empty string.
    return tree_->GetSelectedPath(&folder) > 0 ? folder.toStdString() : std::string();
}

#include "app/palettes/CFLDlgPalettePageTemplate.h"

#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/StoredPath.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "model/CFLAttrJobTemplate.h"
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr FolderPaletteControls::Kind kTemplateKind{kPaletteKindTemplates, 4, 1};

}  // namespace

CFLDlgPalettePageTemplate::CFLDlgPalettePageTemplate(QWidget* parent)
    : FolderPalettePage(parent, kTemplateKind, &CFLDlgPalettePageTemplate::ScanFolder, false)
{
    connect(controls_.Combo(), &QComboBox::activated, this, &CFLDlgPalettePageTemplate::OnRecentChosen);
    controls_.List()->setSelectionMode(QAbstractItemView::SingleSelection);

    CFLFolderTreeCtrl* tree = controls_.Tree();
    // Page templates and set templates are listed, not browsed into; hidden
    // before the first folders are read.
    tree->excludedSuffixes = {QStringLiteral(".PTF"), QStringLiteral(".STF")};
    if (!tree->SetDesktopRoot())
        return;
    controls_.InitListAndCombo();
    // The installed page templates are chosen and shown; without them the
    // desktop is in view, not selected, and the list starts empty.
    std::string installed;
    if (GetPageTemplateFolder(&installed) && QFileInfo(QString::fromStdString(installed)).isDir()) {
        if (QTreeWidgetItem* item = tree->SelectPath(QString::fromStdString(installed))) {
            tree->SelectFolderItem(item);
            return;
        }
    }
    tree->SelectPath(QString::fromStdString(platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Desktop)));
}

CFLDlgPalettePageTemplate::~CFLDlgPalettePageTemplate() = default;

bool CFLDlgPalettePageTemplate::IsFrameFile(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("dnf");
}

bool CFLDlgPalettePageTemplate::AddTemplateFolder(const QString& folder, QStringList* files)
{
    const QString path = folder.endsWith('/') ? folder.chopped(1) : folder;
    if (path.size() <= 4 || !path.endsWith(QLatin1String(".PTF"), Qt::CaseInsensitive))
        return false;
    // A template made on Windows may spell its thumbnail in another case.
    std::string thumbnail;
    if (!StoredPathToNative(path.toStdString(), CFLAttrJobTemplate::kPageThumbnailName, &thumbnail) ||
        !QFileInfo(QString::fromStdString(thumbnail)).isFile())
        return false;
    files->append(QString::fromStdString(thumbnail));
    return true;
}

bool CFLDlgPalettePageTemplate::ScanFolder(const QString& folder, QStringList* files)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            AddTemplateFolder(entry.absoluteFilePath(), files);
        else if (IsFrameFile(entry.fileName()))
            files->append(entry.absoluteFilePath());
    }
    return !files->isEmpty();
}

void CFLDlgPalettePageTemplate::OnRecentChosen(int index)
{
    CFLCmbRecent* combo = controls_.Combo();
    const QString folder = combo->GetSelectedFolder();
    const std::string native = folder.toStdString();
    if (!IsDriveOrServerRoot(native.c_str()) && (folder.isEmpty() || !QFileInfo(folder).isDir())) {
        combo->DeleteEntry(index);
        return;
    }
    // The tree's selection change shows the folder; a folder the tree does not
    // reach (below a hidden folder) is shown all the same.
    CFLFolderTreeCtrl* tree = controls_.Tree();
    if (QTreeWidgetItem* item = tree->SelectPath(folder))
        tree->SelectFolderItem(item);
    else
        controls_.ShowFolder(folder);
}

std::string CFLDlgPalettePageTemplate::GetSelectedPath() const
{
    const std::vector<QString> selected = controls_.SelectedFiles();
    return selected.empty() ? std::string() : selected.front().toStdString();
}

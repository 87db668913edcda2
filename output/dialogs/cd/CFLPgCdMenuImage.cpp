/*
 * Lets the user pick, add and remove the menu skins for a CD. FillSkinList scans both skin
 * folders, sorts the result and stores the folder path and the user flag in each list item; the
 * selection getters, the preview and the remove button read these item data back. Row changes made
 * in code run with the list's signals blocked, so the code that makes them must see to the button
 * and the preview itself. Adding and removing change the disk first, then scan again.
 */
#include "output/dialogs/cd/CFLPgCdMenuImage.h"

#include "common/CFLShellFileOp.h"
#include "common/InstallFolders.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "output/OutputStringIds.h"
#include "output/dialogs/NameFilters.h"
#include "platform/files/SpecialFolders.h"
#include "widgets/CFLThumbnailButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

const QString kSkinFileName = QStringLiteral("MENUSKIN.CST");
const QString kThumbnailName = QStringLiteral("Thumbnail.jpg");
constexpr int kFolderRole = Qt::UserRole;
constexpr int kUserSkinRole = Qt::UserRole + 1;

struct Skin {
    QString name;
    QString folder;
    bool user;
};

// The skins of one folder: its sub-folders that hold a skin file.
void AddSkinsOf(const QString& folder, bool user, std::vector<Skin>* skins)
{
    // An empty path would make QDir mean the current folder, so an unknown skin folder must end
    // here and simply adds nothing.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (!QFileInfo(QDir(path).filePath(kSkinFileName)).isFile())
            continue;
        // A user skin hides the installed one of that name.
        if (user) {
            // This works only because the installed folder is scanned first: its entries are
            // already in the vector when the user pass runs. With installed "Blue" and user
            // "blue", the first is erased and only "blue" with the user flag remains.
            skins->erase(std::remove_if(skins->begin(), skins->end(),
                                        [&](const Skin& skin) {
                                            return !skin.user && skin.name.compare(name, Qt::CaseInsensitive) == 0;
                                        }),
                         skins->end());
        }
        skins->push_back({name, path, user});
    }
}

// Removes a user skin's entry, whatever it is; a link goes, never what it
// points to.
bool RemoveUserEntry(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes first because QFileInfo follows links: a link to a folder would
    // otherwise reach DeleteFolderTree.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    return DeleteFolderTree(path.toStdString(), nullptr);
}

}  // namespace

CFLPgCdMenuImage::CFLPgCdMenuImage(QWidget* parent)
    : CFLPgCdMenuImage(InstalledSkinFolder(), UserSkinFolder(), parent)
{
}

CFLPgCdMenuImage::CFLPgCdMenuImage(const QString& installedFolder, const QString& userFolder, QWidget* parent)
    : QWidget(parent), installedFolder_(installedFolder), userFolder_(userFolder), chooseFile_(OpenCdFileDialog)
{
    auto* skinGroup = new QGroupBox(QStringLiteral("Afbeelding menu"), this);
    list_ = new QListWidget(skinGroup);
    list_->setObjectName(QStringLiteral("1339"));
    add_ = new QPushButton(QStringLiteral("Toevoegen..."), skinGroup);
    add_->setObjectName(QStringLiteral("221"));
    remove_ = new QPushButton(QStringLiteral("Verwijderen"), skinGroup);
    remove_->setObjectName(QStringLiteral("222"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    auto* skinLayout = new QVBoxLayout(skinGroup);
    skinLayout->addWidget(list_);
    skinLayout->addLayout(buttons);

    auto* previewGroup = new QGroupBox(QStringLiteral(" Voorbeeld"), this);
    preview_ = new CFLThumbnailButton(previewGroup);
    preview_->setObjectName(QStringLiteral("1304"));
    preview_->setText(QStringLiteral("Voorbeeld"));
    preview_->setEnabled(false);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(preview_, 0, Qt::AlignCenter);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(skinGroup);
    layout->addWidget(previewGroup);

    // remove_ must exist by now, since filling the list also sets its state. The row signal is
    // connected further down and is blocked during filling, so the first preview needs its own
    // call.
    FillSkinList();
    preview_->SetWaitCursorMode(true);
    UpdatePreview();

    connect(list_, &QListWidget::currentRowChanged, this, &CFLPgCdMenuImage::OnSelchangeSkinList);
    connect(add_, &QPushButton::clicked, this, &CFLPgCdMenuImage::OnAddSkin);
    connect(remove_, &QPushButton::clicked, this, &CFLPgCdMenuImage::OnRemoveSkin);
}

QString CFLPgCdMenuImage::InstalledSkinFolder()
{
    std::string cdr;
    if (!GetCdrFolder(&cdr) || cdr.empty())
        return QString();
    return QDir(QString::fromStdString(cdr)).filePath(QStringLiteral("SkinFiles"));
}

QString CFLPgCdMenuImage::UserSkinFolder()
{
    const std::string data = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::AppData);
    if (data.empty())
        return QString();
    return QDir(QString::fromStdString(data)).filePath(QStringLiteral("Orbeck/FOLIMO2/CDR/SkinFiles"));
}

QString CFLPgCdMenuImage::SelectedSkinFolder() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(kFolderRole).toString() : QString();
}

bool CFLPgCdMenuImage::SelectionIsUserSkin() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item && item->data(kUserSkinRole).toBool();
}

QString CFLPgCdMenuImage::GetSelectedSkinFile() const
{
    const QString folder = SelectedSkinFolder();
    // Without the empty check QDir would resolve against the current folder and name a skin file
    // that nobody selected.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kSkinFileName);
}

bool CFLPgCdMenuImage::FillSkinList()
{
    std::vector<Skin> skins;
    AddSkinsOf(installedFolder_, false, &skins);
    AddSkinsOf(userFolder_, true, &skins);
    // Names are compared without case first; the case-sensitive tie-break gives "Blue" and "blue"
    // a fixed order, so the same disk content gives the same rows.
    std::sort(skins.begin(), skins.end(), [](const Skin& a, const Skin& b) {
        const int order = a.name.compare(b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    {
        // Unblocked, clearing and selecting would run OnSelchangeSkinList for passing states; the
        // callers in this class refresh the preview once when they are done.
        const QSignalBlocker block(list_);
        list_->clear();
        for (const Skin& skin : skins) {
            auto* item = new QListWidgetItem(skin.name, list_);
            item->setData(kFolderRole, skin.folder);
            item->setData(kUserSkinRole, skin.user);
        }
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    }
    UpdateRemoveButton();
    return true;
}

bool CFLPgCdMenuImage::UpdatePreview()
{
    const QString folder = SelectedSkinFolder();
    if (folder.isEmpty())
        preview_->SetEmpty();
    else
        preview_->SetImageFile(QDir(folder).filePath(kThumbnailName));
    preview_->update();
    return !folder.isEmpty();
}

void CFLPgCdMenuImage::SelectSkinByName(const QString& name)
{
    if (name.isEmpty())
        return;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            // With the signal blocked only the button is refreshed here; the preview keeps the old
            // picture until UpdatePreview is called, as OnAddSkin does.
            const QSignalBlocker block(list_);
            list_->setCurrentRow(i);
            UpdateRemoveButton();
            return;
        }
    }
}

void CFLPgCdMenuImage::UpdateRemoveButton() { remove_->setEnabled(SelectionIsUserSkin()); }

void CFLPgCdMenuImage::OnSelchangeSkinList()
{
    UpdateRemoveButton();
    UpdatePreview();
}

void CFLPgCdMenuImage::OnRemoveSkin()
{
    // The installed skins are never touched.
    if (!SelectionIsUserSkin())
        return;
    if (!UserQuestions::AskYesNo(kStringRemoveSkin))
        return;
    const int row = list_->currentRow();
    RemoveUserEntry(QDir(userFolder_).filePath(list_->currentItem()->text()));
    // What the disk holds now is listed, whether the removal worked or not.
    FillSkinList();
    if (list_->count() > 0) {
        const QSignalBlocker block(list_);
        // The row was saved before the scan, which selects the first entry. With three skins and
        // row 2 removed, two remain and min(2, 1) selects row 1.
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    UpdateRemoveButton();
    UpdatePreview();
}

void CFLPgCdMenuImage::OnAddSkin()
{
    const QString start = QFileInfo(userFolder_).isDir() ? userFolder_ : installedFolder_;
    const QString chosen =
        chooseFile_(this, {QString(), start, NameFiltersFromTable(LoadString(kStringSkinFileTypes))});
    if (chosen.isEmpty())
        return;
    // Only the skin's own files are taken: a skin file of another name, or
    // one at the top of the file system, names no skin folder.
    const QFileInfo file(chosen);
    // For /skins/Blue/menuskin.cst the folder is /skins/Blue and the name Blue. For a file
    // directly under the root the folder is / and its fileName is empty, which is rejected below.
    const QString folder = QDir::cleanPath(file.absolutePath());
    const QString name = QFileInfo(folder).fileName();
    if (file.fileName().compare(kSkinFileName, Qt::CaseInsensitive) != 0 || !file.isFile() || name.isEmpty()) {
        UserMessages::ShowWarning(kStringNotASkinFile, nullptr);
        return;
    }
    // The file name is passed as it stands on disk, since it may differ from kSkinFileName in case
    // and a case-sensitive disk opens only the exact spelling.
    if (!CopySkin(folder, file.fileName(), name))
        return;
    FillSkinList();
    SelectSkinByName(name);
    UpdatePreview();
}

bool CFLPgCdMenuImage::CopySkin(const QString& sourceFolder, const QString& skinFileName, const QString& name)
{
    const QString target = QDir(userFolder_).filePath(name);
    const QFileInfo targetInfo(target);
    // The user chose a skin of the user folder itself: it is there already.
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(sourceFolder).canonicalFilePath())
        return true;
    if (userFolder_.isEmpty() || !QDir().mkpath(userFolder_)) {
        UserMessages::ShowWarning(kStringSkinNotAdded, nullptr);
        return false;
    }
    // exists follows a link and is false when its target is gone, so the link test is needed to
    // notice a dangling link that holds the name.
    const bool replacing = targetInfo.exists() || targetInfo.isSymLink();
    if (replacing && !UserQuestions::AskOkCancel(kStringFileExists))
        return false;

    // The new skin is put together beside the others and moved in whole, so
    // a failed copy neither leaves half a skin nor loses the one it replaces.
    QTemporaryDir staging(QDir(userFolder_).filePath(QStringLiteral(".adding-XXXXXX")));
    const QDir source(sourceFolder);
    bool copied = staging.isValid()
                  && QFile::copy(source.filePath(skinFileName), QDir(staging.path()).filePath(kSkinFileName));
    // The picture in any letter case, its exact name first.
    const QStringList thumbnails = source.entryList({kThumbnailName}, QDir::Files);
    if (copied && !thumbnails.isEmpty()) {
        const QString thumbnail = thumbnails.contains(kThumbnailName) ? kThumbnailName : thumbnails.constFirst();
        copied = QFile::copy(source.filePath(thumbnail), QDir(staging.path()).filePath(kThumbnailName));
    }
    // The old skin goes only once the copies are complete, and must go before the rename, which
    // does not overwrite an existing entry.
    if (copied && replacing)
        copied = RemoveUserEntry(target);
    if (copied)
        copied = QDir().rename(staging.path(), target);
    if (!copied) {
        UserMessages::ShowWarning(kStringSkinNotAdded, nullptr);
        return false;
    }
    // The staging folder has become the skin itself and its old path is gone, so nothing is left
    // for the automatic removal.
    staging.setAutoRemove(false);
    return true;
}

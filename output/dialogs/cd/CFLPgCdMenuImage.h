#pragma once

#include "output/dialogs/cd/CdFileChooser.h"

#include <QString>
#include <QWidget>

class CFLThumbnailButton;
class QListWidget;
class QPushButton;

// "Afbeelding menu" of the write-to-CD settings: the skin the CD's player
// draws its menu with. A skin is a folder holding MENUSKIN.CST, named by the
// folder, previewed by its Thumbnail.jpg.
//
// Skins come from two folders: the installed ones, only ever read, and the
// user's own, where skins are added and removed. The list is their union by
// name, a user skin hiding an installed skin of the same name.
class CFLPgCdMenuImage : public QWidget {
    Q_OBJECT
public:
    // The installed skins and the user's skins, from the settings and the
    // user's data folder.
    explicit CFLPgCdMenuImage(QWidget* parent = nullptr);
    CFLPgCdMenuImage(const QString& installedFolder, const QString& userFolder, QWidget* parent = nullptr);

    static QString InstalledSkinFolder();
    static QString UserSkinFolder();

    // Where skins are added: the user's skin folder.
    QString GetSkinFolder() const { return userFolder_; }
    // The MENUSKIN.CST of the selected skin, user or installed; empty
    // without a selection.
    QString GetSelectedSkinFile() const;

    // Lists the skins on disk and selects the first; true.
    bool FillSkinList();
    // Shows the selected skin's picture; true when a skin is selected.
    bool UpdatePreview();
    // Selects the first entry of that name in any case; no such entry
    // leaves the selection as it is.
    void SelectSkinByName(const QString& name);

    void SetFileChooser(CdFileChooser chooser) { chooseFile_ = std::move(chooser); }

    void OnSelchangeSkinList();
    void OnAddSkin();
    void OnRemoveSkin();

private:
    // The folder of the selected skin; empty without a selection.
    QString SelectedSkinFolder() const;
    bool SelectionIsUserSkin() const;
    // Copies the skin's two files (the skin file of that name and the
    // picture) into the user's skin folder under that name, replacing a skin
    // of that name only when the user agrees; false when nothing was added.
    bool CopySkin(const QString& sourceFolder, const QString& skinFileName, const QString& name);
    void UpdateRemoveButton();

    QString installedFolder_;
    QString userFolder_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* remove_;
    CFLThumbnailButton* preview_;
    CdFileChooser chooseFile_;
};

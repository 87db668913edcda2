#pragma once

#include "widgets/IdleRetry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class CFLCmbRecent;
class CFLFolderTreeCtrl;
class CFLThumbsListCtrl;
class QSlider;
class QWidget;

// What the clip-art and page-template tabs share: a size slider, a
// recent-folder combo, a folder tree and a thumbnail list of files the page
// finds in the chosen folder. The page says how a folder is scanned and what
// choosing a recent folder does; this shows what the scan found.
class FolderPaletteControls : public QObject {
    Q_OBJECT

public:
    // Appends a folder's entries to `files`; true when it appended any.
    using Scan = std::function<bool(const QString& folder, QStringList* files)>;

    struct Kind {
        int recentKind;  // CFLCmbRecent's list kind and the thumb-size kind
        int listType;    // CFLThumbsListCtrl's list type
        int fileArray;   // the list's file-name array the page fills
    };

    // Lays the controls out on `page`: slider, combo, tree, list. The size
    // index is read at once.
    FolderPaletteControls(QWidget* page, const Kind& kind, Scan scan);
    // Stores the settings as StoreSettings does.
    ~FolderPaletteControls() override;

    CFLFolderTreeCtrl* Tree() const { return tree_; }
    CFLCmbRecent* Combo() const { return combo_; }
    CFLThumbsListCtrl* List() const { return list_; }
    QSlider* Slider() const { return slider_; }
    int SizeIndex() const { return sizeIndex_; }
    const QString& CurrentFolder() const { return currentFolder_; }

    // The start's last steps: the combo filled with nothing chosen, the dark
    // list of the page's type.
    void InitListAndCombo();
    // Makes the folder current and shows what the scan finds in it; an
    // empty folder shows nothing.
    void ShowFolder(const QString& folder);
    // The list's file entries of the selected thumbnails, in list order.
    std::vector<QString> SelectedFiles() const;
    // The combo follows `enable` only while it holds entries when
    // `comboNeedsEntries`.
    void EnableControls(bool enable, bool comboNeedsEntries);
    void UpdateSlider();
    // Reads the tree's selected folder again (none: the list empties), so
    // the list never stands empty beside a selected folder that a click
    // could no longer show.
    void ShowSelectedFolder();
    void AddCurrentFolderToRecent();
    // Saves the recent folders (only when they were loaded) and the size.
    void StoreSettings();
    // A size move waits for its reload.
    bool IsReloadPending() const { return reloadTimer_.isActive(); }
    // The size moves are collected this long before one reload.
    static constexpr int kReloadDelayMs = 300;

signals:
    void selectionChanged(int count);
    void doubleClicked();

private:
    void OnSliderMoved(int position);
    void OnReloadTimer();
    void ReportSelection();

    Kind kind_;
    Scan scan_;
    QSlider* slider_;
    CFLCmbRecent* combo_;
    CFLFolderTreeCtrl* tree_;
    CFLThumbsListCtrl* list_;
    QTimer reloadTimer_;
    // A reload asked for while the program is busy runs once it is not.
    IdleRetry reloadRetry_{reloadTimer_};
    int sizeIndex_ = 0;
    QString currentFolder_;
};

#pragma once

#include "widgets/CFLGroupTreeHost.h"

#include <QWidget>

#include <memory>

class CFLCtrlGroupTree;
class CFLFolderTreeDB;
class FLCtrlButton;
class PhotoListPane;
class PhotoSelectionFrame;
class QColor;
class QMenu;
class QTextEdit;

// The left pane of the photo selection window: the job's photo groups as a
// tree under "Alle foto's", the buttons and context menu that add, rename
// and delete groups, and below them the information pane of the focused
// photo. Selecting a group makes it the window's current group and shows it
// in the photo list.
class CFLVwPhotoSelectionGroup : public QWidget, public CFLGroupTreeHost {
    Q_OBJECT
public:
    static constexpr int kTreeHeight = 185;
    static constexpr int kInfoPaneId = 1353;

    // The frame is the window the pane sits in and outlives it.
    CFLVwPhotoSelectionGroup(PhotoSelectionFrame* frame, QWidget* parent = nullptr);
    ~CFLVwPhotoSelectionGroup() override;

    // Fills the tree with the database's groups in the order they were made
    // and sets the commands; false without frame or database or when the
    // tree cannot be built.
    bool OnInitialUpdate();

    // Enables the buttons and, with a menu made by MakeContextMenu, its items.
    void UpdateGroupCommands(QMenu* menu);
    // Menu 187; each item carries its command id as data.
    std::unique_ptr<QMenu> MakeContextMenu();
    // The context menu at a global point after a right press on the tree;
    // its command runs on the selection as it was before that press.
    void OnContextMenu(const QPoint& globalPos);
    void RunCommand(int commandId);

    // The details of the photo at `index` of the current group in the
    // information pane; a negative index shows the labels alone.
    void ShowImageInfo(int index);
    // One label (blue) or value (black, indented) at the end of the pane.
    void AppendInfoLabel(const QString& text);
    void AppendInfoLabel(int stringId);
    void AppendInfoValue(const QString& text);

    void OnAddGroup();
    void OnRenameGroup();
    void OnDeleteGroup();
    void OnSelectNewPhoto();

    CFLCtrlGroupTree* Tree() const { return tree_; }
    FLCtrlButton* Button(int controlId) const;
    QTextEdit* InfoPane() const { return infoPane_; }

    // The group tree's questions.
    int GetCurrentGroup() const override;
    void SetCurrentGroup(int groupId) override;
    // A trimmed name a group may take; a refusal tells the user why.
    bool ValidateGroupName(const QString& name) override;
    bool RenameGroup(int groupId, const QString& name) override;
    bool ShowGroup(int groupId) override;
    void DrawHintText(const QString& text) override;
    void RefreshList() override;
    void UpdateGroupCommands() override;
    bool HandleButtonKeys(QKeyEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FLCtrlButton* MakeButton(int controlId, int enabledPicture, int disabledPicture, int tooltip);
    CFLFolderTreeDB* Database() const;
    PhotoListPane* ListPane() const;
    // Asks for a group name starting from `initial`; empty when cancelled.
    QString AskGroupName(const QString& initial);
    void AppendInfoText(const QString& text, const QColor& colour, int indentTwips);

    PhotoSelectionFrame* frame_;
    CFLCtrlGroupTree* tree_;
    FLCtrlButton* addButton_;
    FLCtrlButton* deleteButton_;
    QTextEdit* infoPane_;
};

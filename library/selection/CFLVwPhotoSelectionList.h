#pragma once

#include "library/browsers/ThumbsPhotoInput.h"
#include "library/selection/PhotoListPane.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class CFLFolderTreeDB;
class CFLThumbsListCtrl;
class FLCtrlButton;
class PhotoSelectionFrame;
class PhotoSelectionOutputs;
class QItemSelection;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QSlider;

// The right pane of the photo selection window: the photos of the current
// group as thumbnails, the picture buttons that delete and turn them, the
// slider of the thumbnail size, the texts of the visible range, the
// selection and its size, and the push buttons below ("&Sluiten" closes the
// window). It reaches the window only through PhotoSelectionFrame.
class CFLVwPhotoSelectionList : public QWidget, public PhotoListPane, public ThumbsPhotoListHost {
    Q_OBJECT
public:
    static constexpr int kSliderId = 1088;
    static constexpr int kRangeTextId = 1098;
    static constexpr int kSelectionTextId = 1100;
    static constexpr int kSizeTextId = 1099;
    static constexpr int kListId = 3000;

    // The frame is the window the pane sits in and outlives it.
    explicit CFLVwPhotoSelectionList(PhotoSelectionFrame* frame, QWidget* parent = nullptr);
    ~CFLVwPhotoSelectionList() override;

    // Fills the list with the current group; false without frame or
    // database.
    bool OnInitialUpdate();

    // The photo list pane the group pane asks.
    bool ShowGroup(int groupId) override;
    void DrawHintText(const QString& text) override;
    // The information of the photo at `index` (-1: none), the texts and the
    // buttons.
    void Refresh(int index) override;
    // Enter presses the default push button, Alt with a mnemonic the push
    // button it marks, when enabled; the press arrives as a posted click.
    bool HandleButtonKeys(QKeyEvent* event) override;
    bool CanAddPhotos() const override;
    void OnAddPhoto() override;

    // The list's menu and its Delete key.
    void EnableContextMenuItems(QMenu* menu) override;
    void RunListCommand(int commandId) override;

    // Halts the list's thumbnail loader before the window changes what it
    // shows or goes.
    void StopLoading();
    // The window sets its drag hook on it and reads the selection.
    CFLThumbsListCtrl* GetListCtrl() const { return list_; }

    // Slider position P (1 to 100) gives P / 10 * 10 + 80 pixels.
    int GetThumbnailSize() const;
    // The selected item indexes, ascending.
    std::vector<int> CollectSelectedIndexes() const;
    std::uint64_t SumSelectedFileSizes() const;

    void OnSortByDate();
    void OnSortByName();
    void OnSelectAll();
    void OnRotateLeft();
    void OnRotateRight();
    void OnRotate180();
    void OnDeleteFiles();
    void OnCloseButton();
    // The photos of the current group in the viewer library: OnViewer in
    // its window, OnSlideShow in its running slide show (`start` 1).
    void OnViewer();
    void OnSlideShow();
    void RunViewer(int start);
    // The group's photos as a movie or onto a CD, through the output
    // dialogs; pending turns go to the files first.
    void OnExportVideo();
    void OnBurnCd();

    // The picture buttons (1101, 1094, 1287, 1288, 1092).
    FLCtrlButton* Button(int controlId) const;
    // The push buttons (1097, 1096, 1095).
    QPushButton* PushButton(int controlId) const;
    QSlider* Slider() const { return slider_; }
    QLabel* Text(int controlId) const;

protected:
    // The beep of a command that had nothing to do.
    virtual void Beep();

private:
    FLCtrlButton* MakeButton(int controlId, int enabledPicture, int disabledPicture, int tooltip);
    QPushButton* MakePushButton(int controlId, const char* text);
    CFLFolderTreeDB* Database() const;
    // False while the job's photo list could not be read: it stays as it lies.
    bool PhotosChangeable() const;
    // The file dialog, then the import under its progress window.
    void AddPhotos();
    int CurrentGroup() const;
    // Fills the list anew with the current group at the current size.
    void ReloadList();
    // The empty-list hint when the current group has no photos.
    void ShowHintWhenEmpty();
    void UpdateRangeText();
    void UpdateSelectionTexts(const std::vector<int>& selected);
    void UpdateButtons(int selectedCount);
    // One update per selection batch.
    void OnSelectionChanged();
    void OnCurrentChanged(const QModelIndex& current);
    void OnSliderMoved();
    void SortBy(int condition);
    void RotateSelected(int degrees);
    // True when the database changed.
    bool DeleteSelected();

    PhotoSelectionFrame* frame_;
    CFLThumbsListCtrl* list_;
    std::vector<FLCtrlButton*> buttons_;
    QSlider* slider_;
    QLabel* rangeText_;
    QLabel* selectionText_;
    QLabel* sizeText_;
    QPushButton* closeButton_;
    QPushButton* cdButton_;
    QPushButton* videoButton_;
    std::unique_ptr<PhotoSelectionOutputs> outputs_;
    int thumbSize_ = 80;
    bool templateData_ = false;
};

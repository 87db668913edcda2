#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CFLAttrJob;
class CFLJobThumbList;
class CFLThumbnailButton;
class JobListStyleHost;
class QGroupBox;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolButton;

// The right pane of the job selection window: the jobs of the folder the
// left pane chose, as thumbnails or details, the selected job's preview and
// information, and OK and Cancel. The window hears the user's answer through
// jobChosen and cancelled; the list's context menu goes to it as well.
class CFLVwSelectJobList : public QWidget {
    Q_OBJECT

public:
    explicit CFLVwSelectJobList(QWidget* parent = nullptr);
    // Halts the loader before the list goes.
    ~CFLVwSelectJobList() override;

    // Disables OK and shows the list's thumbnails at the smallest size.
    virtual void OnInitialUpdate();
    // The jobs of the folder (an empty path gives an empty list); the
    // information pane is cleared.
    virtual bool ShowFolder(const QString& folder);
    // 1 thumbnails, 0 details.
    void SetListStyle(int style);
    bool IsIconView() const;
    CFLJobThumbList* GetListCtrl() const { return list_; }
    JobListStyleHost* GetStyleHost() const { return host_; }

    // The information pane and preview for the record, or empty for none.
    virtual void ShowJobInfo(CFLAttrJob* record);
    // Shows the selected job's pages in the viewer.
    virtual void OnViewer();
    // Readies the selected jobs before the viewer reads them (the window
    // puts back a job listed from where a save moved it aside); false stops
    // the viewer.
    void SetBeforeViewer(std::function<bool()> ready) { beforeViewer_ = std::move(ready); }
    void OnOK();
    void OnCancel();
    // Switches between thumbnails and details.
    void OnViewType();
    // Column 0..3 of the details view: sorts by name, pages, format, date.
    void OnHeaderItemClick(int column);
    // The list's sort: kind 1 name, 2 pages, 3 format, 4 date; the same kind
    // again reverses the order.
    void SortBy(int kind);

    QTextEdit* InfoPane() const { return info_; }
    CFLThumbnailButton* Preview() const { return preview_; }
    QPushButton* OkButton() const { return ok_; }
    int SelectedCount() const;
    // The selected items' rows, ascending. A click in the thumbnails selects
    // the first column only, in the details the whole row: either counts.
    std::vector<int> SelectedRows() const;

signals:
    // OK or a double click on a job: its job file.
    void jobChosen(const QString& jobFile);
    void cancelled();
    // A right click on the list, at a screen point.
    void contextMenuRequested(const QPoint& globalPos);

protected:
    // The template view's list and texts.
    CFLVwSelectJobList(CFLJobThumbList* list, const QString& groupTitle, QWidget* parent);

    // OK or a double click: `halt` stops the loader first.
    virtual void Choose(bool halt);
    // Enables OK (and what else depends on the selection).
    virtual void UpdateButtons();
    // The information of the item that got the focus.
    virtual void ShowFocusedInfo(int index);
    void ClearInfo();
    void AppendInfoLine(int labelId, const QString& value);
    void ShowPreviewFile(const QString& path);
    void FillCommonInfo(const QString& name, const QString& pages, const QString& format, const QString& file,
                        const QString& customer, const QString& images, const QString& comment);
    QGroupBox* GroupBox() const { return group_; }
    QPushButton* CancelButton() const { return cancel_; }
    // A bottom-left place for the template view's own button.
    void AddBottomLeftButton(QPushButton* button);

private:
    void Build(const QString& groupTitle);
    void SetViewColors();
    // Focus changes fill the pane; selection changes enable OK.
    void ConnectSelection();
    void MarkOpenJob(int first, int last);

    CFLJobThumbList* list_;
    JobListStyleHost* host_ = nullptr;
    QToolButton* typeButton_ = nullptr;
    QSlider* slider_ = nullptr;
    QGroupBox* group_ = nullptr;
    QToolButton* viewerButton_ = nullptr;
    CFLThumbnailButton* preview_ = nullptr;
    QTextEdit* info_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    class QHBoxLayout* bottom_ = nullptr;
    CFLAttrJob* current_ = nullptr;
    std::function<bool()> beforeViewer_;
};

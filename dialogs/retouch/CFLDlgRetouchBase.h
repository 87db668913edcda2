#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CFLAbstractTracker;
class CFLCtrlImageViewer;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace gfx {
class Bitmap;
}

// What the retouch dialogs share: the photo frames they adjust, shown one at
// a time with a before and an after preview, the one-by-one walk with its
// counter title, Reset and "apply to all". The dialog writes its values into
// the frames itself; the command that opened it reads `applied` afterwards.
//
// The previews never touch the original picture: a copy of the frame is
// rebuilt from its edit thumbnail at most kPreviewSize pixels square, and
// every update filters only that small source.
class CFLDlgRetouchBase : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewSize = 400;

    // 1 once OK has written the values into at least one target.
    std::uint8_t applied = 0;

    ~CFLDlgRetouchBase() override;

    // Keeps a copy and makes the first target current; an empty vector
    // changes nothing. The targets stay the page's.
    void SetTargetImages(std::vector<CFLAbstractTracker*> targets);

    // Null when there are no targets or the walk has passed the last one.
    CFLAbstractTracker* CurrentTarget() const;
    // Number of the current target in the one-by-one walk, from 1.
    int Counter() const { return counter_; }
    int TargetCount() const { return static_cast<int>(targets_.size()); }

    CFLCtrlImageViewer* BeforePane() const { return beforePane_; }
    CFLCtrlImageViewer* AfterPane() const { return afterPane_; }
    QCheckBox* ApplyToAllBox() const { return applyToAll_; }
    QPushButton* ResetButton() const { return resetButton_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // OK: validate, write into the current target (or, with 1272 checked,
    // into it and every target after it) and move on; closes after the last.
    void accept() override;
    // Annuleren, Escape and the close box: skip the current target, or close
    // at once with 1272 checked. Values written before stay written.
    void reject() override;

protected:
    // `caption` is the dialog's own title, kept for the counter title.
    CFLDlgRetouchBase(const QString& caption, QWidget* parent);

    // Where the subclass puts its value controls, above the check box.
    QVBoxLayout* ValueLayout() const { return valueLayout_; }

    void showEvent(QShowEvent* event) override;

    // Set-up when the dialog first shows, under a wait cursor: value
    // controls, 1272 hidden for a single target, the current target loaded.
    void InitDialog();

    // Steps of the walk each dialog fills in.
    virtual void SetUpValueControls() {}
    // The panes cleared, a fresh copy of the current target, its preview
    // source built and filtered, the target's values into the controls and
    // the title updated. The crop dialog replaces it as a whole.
    virtual void LoadCurrentTarget();
    // Which adjustments the copy's rebuild applies (RebuildFlags.h).
    virtual int PreviewRebuildFlags() const;
    // Called on the copy before its picture is rebuilt.
    virtual void PrepareCopy(CFLAbstractTracker& copy);
    // Filters the preview: with the copy's own values while the target is
    // loaded, with the dialog's values on every update. False on failure.
    virtual bool FilterPreview(std::shared_ptr<gfx::Bitmap>* picture, bool withDialogValues) = 0;
    // The target's own values into the controls and the values.
    virtual void ShowTargetValues(const CFLAbstractTracker& target) = 0;
    // Every value to its neutral state, the controls following.
    virtual void ResetValues() = 0;
    // Checks the edits; on failure shows the dialog's message, puts the
    // focus into the offending edit with its text selected and answers false.
    virtual bool ValidateValues() = 0;
    virtual void ApplyToTarget(CFLAbstractTracker& target) = 0;

    // Rebuilds the after pane from the source with the dialog's values; an
    // update that fails leaves the pane empty.
    void UpdatePreview();
    // Both panes emptied and the copy and its pictures let go.
    void ClearPreview();
    // Shows the pictures held now and repaints both panes.
    void ShowPanes();
    // The window title for the walk: the caption with "- (n/count)" while
    // there are two or more targets.
    void UpdateTitle();

    CFLAbstractTracker* PreviewTracker() const { return previewTracker_.get(); }
    const gfx::Bitmap* SourceBitmap() const { return sourceBitmap_.get(); }
    const gfx::Bitmap* AfterBitmap() const { return afterBitmap_.get(); }

private:
    void OnReset();
    // Moves to the next target; false when the walk is over.
    bool Advance();

    std::vector<CFLAbstractTracker*> targets_;
    std::size_t current_ = 0;
    std::shared_ptr<gfx::Bitmap> afterBitmap_;
    std::unique_ptr<CFLAbstractTracker> previewTracker_;
    std::shared_ptr<gfx::Bitmap> sourceBitmap_;
    std::shared_ptr<gfx::Bitmap> beforeBitmap_;
    QString caption_;
    int counter_ = 1;
    bool initialised_ = false;

    CFLCtrlImageViewer* beforePane_ = nullptr;
    CFLCtrlImageViewer* afterPane_ = nullptr;
    QVBoxLayout* valueLayout_ = nullptr;
    QCheckBox* applyToAll_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

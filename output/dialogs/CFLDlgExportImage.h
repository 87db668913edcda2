#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>

#include <string>

class CFLJobController;
class ExportFileDialog;
class PageChoice;
class QCheckBox;
class QComboBox;

// The export command's dialog: Qt's save dialog for the folder, the name and
// the file type (JPEG or TIFF), and beside it the pages (all, a range text,
// the current page or the marked pages, then all, even or odd of them), the
// crop marks and a program to run on the exported pages. A confirmed name is
// checked before the dialog closes: a plain name of at most 32 characters,
// or an absolute path ending in one, a folder of at most 200, pages that
// exist, and a question before any page's file would be overwritten. A
// refused name keeps the dialog open with the focus on the control to
// correct.
class CFLDlgExportImage : public QDialog {
    Q_OBJECT

public:
    // Follow-up programs.
    static constexpr int kFollowUpNone = 0;
    static constexpr int kFollowUpLayout = 1;
    static constexpr int kFollowUpProof = 2;

    // `flags` (PageRangeFlags) choose the pages shown first; `followUp`
    // gives way to the program chosen last, which the follow-up list shows.
    // Crop marks are offered only when available. `filter` is a file-type table
    // in the string table's form (string 40005). The pages are chosen from
    // `controller`'s job.
    CFLDlgExportImage(const CFLJobController& controller, const std::string& initialFolder,
                      const std::string& initialFileName, int followUp, int flags, bool cropMarksAvailable,
                      QFileDialog::Options extraOptions, const QString& filter, QWidget* parent = nullptr);
    ~CFLDlgExportImage() override;

    // Results once a name was confirmed: the follow-up program, the flags
    // (without the file type), the range text and the crop-mark choice.
    void GetExportSettings(int* followUp, int* flags, QString* rangeText, int* cropMarks) const;
    // Kept when the name was confirmed: the folder the files go in (the one
    // shown then, or that of an absolute path typed) and the name they are
    // made from (as typed, or the path's last part).
    const std::string& GetChosenFolder() const { return chosenFolder_; }
    const std::string& GetChosenFileName() const { return chosenFileName_; }

    // 1-based in the filter's order: 1 is JPEG, any other TIFF.
    static constexpr int kJpegFilterIndex = 1;
    static constexpr int kTiffFilterIndex = 2;
    void SetFilterIndex(int index);
    int GetFilterIndex() const;
    void SetTitle(const QString& title);

private:
    void BuildLayout(const CFLJobController& controller, bool cropMarksAvailable);
    void OnInitDialog(int flags, bool cropMarksAvailable);
    void SelectStoredFollowUp();
    // The dialog's check of a confirmed name; true when it is accepted.
    bool OnFileNameOK();
    int ChosenFollowUp() const;
    // Warns with the string and puts the focus back in the name field.
    bool RefuseName(int stringId, const char* fallback);

    int followUp_;
    int flags_;
    QString rangeText_;
    bool cropMarks_ = false;
    std::string chosenFolder_;
    std::string chosenFileName_;

    ExportFileDialog* fileDialog_ = nullptr;
    QCheckBox* runAfterBox_ = nullptr;
    QComboBox* followUpList_ = nullptr;
    PageChoice* pageChoice_ = nullptr;
    QCheckBox* cropMarksBox_ = nullptr;
};

#pragma once

#include <QDialog>
#include <QString>

class CFLJobController;
class CPrinterInfo;
class CopiesSpinBox;
class PageChoice;
class PrinterChoice;
class QCheckBox;

// The print command's dialog: one of the maker's printers with its paper
// settings, the pages (all, a range text, the current page or the marked
// pages, then all, even or odd of them), the number of copies and the crop
// marks. Print checks the pages and the copies before the dialog closes;
// the dialog stays open with the focus on the control to correct.
//
// It works on a printer setting of its own, started from the caller's (the
// last printer used) when that printer is still there.
class CFLDlgPrint : public QDialog {
    Q_OBJECT

public:
    // The pages are chosen from `controller`'s job. `callerPrinter` is only
    // read, while the dialog starts; it may be NULL.
    CFLDlgPrint(const CFLJobController& controller, const CPrinterInfo* callerPrinter, QWidget* parent = nullptr);
    ~CFLDlgPrint() override;

    // Before the dialog is shown: the job's paper is a spread, so a print can
    // draw the centre cut mark (the adapter's spreadLineInOutput). Only then
    // is the choice offered and remembered in the settings.
    void SetCropMarksAvailable(bool available) { cropMarksAvailable_ = available; }

    // Results after OK. The chosen printer with the copies set; the dialog
    // keeps it, so the caller copies it before the dialog goes. NULL when no
    // printer could be opened.
    CPrinterInfo* GetPrinterInfo() const;
    // PageRangeFlags: one selection bit and one subset bit.
    int GetFlags() const { return flags_; }
    const QString& GetRangeText() const { return rangeText_; }
    bool GetCropMarks() const { return cropMarks_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout(const CFLJobController& controller);
    void OnInitDialog();
    void OnPrint();

    const CPrinterInfo* callerPrinter_;
    bool initialised_ = false;
    bool cropMarksAvailable_ = false;
    int flags_ = 0;
    QString rangeText_;
    bool cropMarks_ = false;

    PrinterChoice* printerChoice_ = nullptr;
    PageChoice* pageChoice_ = nullptr;
    CopiesSpinBox* copiesEdit_ = nullptr;
    QCheckBox* cropMarksBox_ = nullptr;
};

#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class CPrinterInfo;
class CopiesSpinBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
    // `callerPrinter` is only read, while the dialog starts; it may be NULL.
    explicit CFLDlgPrint(const CPrinterInfo* callerPrinter, QWidget* parent = nullptr);
    ~CFLDlgPrint() override;

    // Before the dialog is shown: the job's paper is a spread, so a print can
    // draw the centre cut mark (the adapter's spreadLineInOutput). Only then
    // is the choice offered and remembered in the settings.
    void SetCropMarksAvailable(bool available) { cropMarksAvailable_ = available; }

    // Results after OK. The chosen printer with the copies set; the dialog
    // keeps it, so the caller copies it before the dialog goes. NULL when no
    // printer could be opened.
    CPrinterInfo* GetPrinterInfo() const { return printerInfo_.get(); }
    // PageRangeFlags: one selection bit and one subset bit.
    int GetFlags() const { return flags_; }
    const QString& GetRangeText() const { return rangeText_; }
    bool GetCropMarks() const { return cropMarks_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void OnInitDialog();
    void FillPrinterList();
    void InsertPrinterSorted(const QString& name);
    std::unique_ptr<CPrinterInfo> OpenPrinterInfo(const QString& name) const;
    // Print and Properties only while a printer is open.
    void UpdatePrinterButtons();
    void OnSelchangePrinter();
    void OnProperties();
    void OnPrint();
    void OnRangeOther();
    void OnRangeText();
    int ChosenFlags() const;
    QWidget* ChosenRangeControl() const;
    void RefuseCopies();

    const CPrinterInfo* callerPrinter_;
    std::unique_ptr<CPrinterInfo> printerInfo_;
    bool initialised_ = false;
    bool cropMarksAvailable_ = false;
    int flags_ = 0;
    QString rangeText_;
    bool cropMarks_ = false;

    QComboBox* printerList_ = nullptr;
    QPushButton* propertiesButton_ = nullptr;
    QRadioButton* allButton_ = nullptr;
    QRadioButton* rangeButton_ = nullptr;
    QLineEdit* rangeEdit_ = nullptr;
    QRadioButton* currentButton_ = nullptr;
    QRadioButton* markedButton_ = nullptr;
    QComboBox* subsetList_ = nullptr;
    CopiesSpinBox* copiesEdit_ = nullptr;
    QCheckBox* cropMarksBox_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

#pragma once

#include <QDialog>

class CPrinterInfo;
class CopiesSpinBox;
class PrinterChoice;

// The catalogue print command's dialog: a printer, as the print dialog
// offers them (the machine's default chosen first), its paper settings, and
// the number of copies, 1 to 99. Print refuses another count and stays open;
// on the file printer it asks for the file first, and stays open when none
// is named.
class CFLDlgPrintCatalog : public QDialog {
    Q_OBJECT

public:
    // `kept`: the printer chosen last, preselected with its settings; null:
    // the machine's default.
    explicit CFLDlgPrintCatalog(QWidget* parent = nullptr, const CPrinterInfo* kept = nullptr);
    ~CFLDlgPrintCatalog() override;

    // Results after OK. The chosen printer with the copies set; the dialog
    // keeps it, so the caller copies it before the dialog goes. NULL when no
    // printer could be opened.
    CPrinterInfo* GetPrinterInfo() const;
    int GetCopies() const { return copies_; }

private:
    void OnPrint();

    int copies_ = 1;
    PrinterChoice* printerChoice_ = nullptr;
    CopiesSpinBox* copiesEdit_ = nullptr;
};

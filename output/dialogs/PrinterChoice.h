#pragma once

#include <QGroupBox>

#include <memory>

class CPrinterInfo;
class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;

// The printer group of the print dialogs: the printers the installation
// offers (the registered catalogue through the maker's filter), sorted
// without regard to case, and a Properties button for the paper settings of
// the chosen one. It owns the printer setting of the chosen printer.
class PrinterChoice : public QGroupBox {
    Q_OBJECT

public:
    PrinterChoice(const QString& title, const QString& propertiesText, QWidget* parent);
    ~PrinterChoice() override;

    // Lists the printers once. The caller's printer is chosen, with its
    // settings, while it is still listed; without one the machine's default
    // printer; else the first listed, with its driver's defaults.
    // `callerPrinter` is only read here and may be NULL.
    void Fill(const CPrinterInfo* callerPrinter);

    // The chosen printer; NULL when none could be opened.
    CPrinterInfo* GetPrinterInfo() const { return printerInfo_.get(); }
    // A printer is chosen and open: the dialog may print.
    bool IsOpen() const;
    // The file printer writes where the user says: it asks for the file
    // over the dialog. False when the user cancelled, and the dialog stays
    // for another choice, or when no printer is open; true at once for any
    // other printer.
    bool ChooseOutputFile();

    // Adds the dialog's row of a default Print button, enabled while a
    // printer is open, and a Cancel button that rejects the dialog; the
    // Print button, for the dialog's check.
    QPushButton* AddPrintButtons(QDialog& dialog, const QString& printText, QBoxLayout& column);

signals:
    // Another printer was chosen, or none could be opened.
    void PrinterChanged();

private:
    void InsertPrinterSorted(const QString& name);
    // Makes the list as wide as its longest name, the dialog with it.
    void WidenToNames();
    void Choose(std::unique_ptr<CPrinterInfo> printer);
    void OnSelchangePrinter();
    void OnProperties();

    std::unique_ptr<CPrinterInfo> printerInfo_;
    QComboBox* printerList_ = nullptr;
    QPushButton* propertiesButton_ = nullptr;
};

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPageSetupDialog;
class QPrinter;
class QWidget;

namespace gfx {
class Dc;
}

// One printer setting: which printer, its driver (make and model), and the
// printer object whose settings a print job uses. The view keeps one as the
// last printer used; the print dialog works on one of its own. Printers come
// from the registered PrinterCatalog.
class CPrinterInfo {
public:
    // The answers of EditDocumentProperties.
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    // Runs the paper-settings dialog and answers QDialog's result; tests
    // answer it without a user.
    using PropertiesRunner = std::function<int(QPageSetupDialog&)>;

    CPrinterInfo();
    ~CPrinterInfo();
    CPrinterInfo(const CPrinterInfo&) = delete;
    CPrinterInfo& operator=(const CPrinterInfo&) = delete;

    // A named printer is open.
    bool IsValid() const;
    // Painting on the held printer, one document until the Dc is destroyed;
    // nullptr when closed or when the print job cannot start.
    std::unique_ptr<gfx::Dc> CreateDC();

    // Closes first; false, and closed, when the catalogue does not list the
    // name or cannot give its printer.
    bool Open(const QString& printerName);
    void Close();
    // Opens the other's printer and copies its settings (page layout, copies,
    // collation, duplex, colour, resolution and the print system's options).
    // When that printer is gone the settings are still kept, on a closed
    // object.
    CPrinterInfo& CopyFrom(const CPrinterInfo& other);

    // Shows the paper settings of the held printer over `parent` (the active
    // window when none). *result is kIdOk or kIdCancel; the settings change
    // only on OK. False when no printer is held.
    bool EditDocumentProperties(int* result, QWidget* parent = nullptr);

    // The print system tells no driver maximum.
    int GetMaxCopies() const { return 99; }
    // Stores n, kept within 1..GetMaxCopies(); false when no printer is held.
    // Whether the device or a page loop makes the copies is the printing
    // code's choice (PrinterCatalog::MakesCopies).
    bool SetCopies(int n);
    // 1 when no printer is held.
    int GetCopies() const;

    const QString& GetPrinterName() const { return printerName_; }
    const QString& GetDriverName() const { return driverName_; }
    // The settings printing uses; nullptr when none are held.
    QPrinter* GetPrinter() const { return printer_.get(); }

    // An empty runner restores the modal dialog.
    static void SetPropertiesRunner(PropertiesRunner runner);

private:
    QString printerName_;
    QString driverName_;
    std::unique_ptr<QPrinter> printer_;
};

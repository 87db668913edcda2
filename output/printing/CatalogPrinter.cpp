/*
 * Prints a template's thumbnails as a grid of captioned cells on a printer chosen in a dialog.
 * PrintCatalog runs the dialog, copies the accepted printer into kept_ and passes on to
 * PrintSheets, which checks that a cell fits, settles the copy count and opens the document.
 * DrawCopies then scales the painter to page units, draws the title and starts a new page before
 * each sheet but the first, while DrawCatalogSheet fills one sheet and advances the shared page
 * counter. The copy count must be set before the painter begins and is put back after it ends.
 */
#include "output/printing/CatalogPrinter.h"

#include "common/DefaultLogFont.h"
#include "common/FlLogFont.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPage.h"
#include "output/OutputStringIds.h"
#include "output/dialogs/CFLDlgPrintCatalog.h"
#include "output/printing/PrinterCatalog.h"
#include "platform/Units.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kAppTitleString = 57344;
// 18 pt and 12 pt in 0.01 mm.
constexpr int kTitleFontHeight = 635;
constexpr int kCaptionFontHeight = 423;

QString TemplateName(const CFLAttrJob& templateRecord)
{
    CFLAttrJobTemplate attributes;
    templateRecord.CopyTemplateAttrTo(attributes);
    std::string name;
    return attributes.GetName(&name) ? QString::fromStdString(name) : QString();
}

// The template's folder, where its pages' thumbnails lie; empty when the
// template has no file path.
std::string TemplateFolder(const CFLAttrJob& templateRecord)
{
    CFLAttrJobTemplate attributes;
    templateRecord.CopyTemplateAttrTo(attributes);
    std::string file;
    if (!attributes.GetTemplateFilePath(&file))
        return {};
    return std::filesystem::path(file).parent_path().string();
}

// The height goes in as a pixel size, but DrawCopies has scaled the painter to page units, so 423
// comes out as 4.23 mm on paper whatever the printer's resolution.
QFont CatalogFont(int height)
{
    FlLogFont logFont;
    GetDefaultLogFont(&logFont);
    QFont font(QString::fromStdString(logFont.faceName));
    // A face the machine lacks falls back to any sans-serif one.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    return font;
}

// A file printer without its file cannot begin, and a failed begin leaves
// it active for good: it is not tried.
bool CanBegin(const QPrinter& device)
{
    return device.outputFormat() != QPrinter::PdfFormat || !device.outputFileName().isEmpty();
}

void TellNotStarted()
{
    UserMessages::ShowWarning(kStringPrinterNotStarted, "De printer kan niet met afdrukken beginnen.");
}

}  // namespace

CatalogPrinter::CatalogPrinter() : run_([](CFLDlgPrintCatalog& dialog) { return dialog.exec(); })
{
    // Without a catalogue, or when its default printer cannot be opened, kept_ stays closed and
    // PrintSheets later finds no device.
    if (const PrinterCatalog* catalog = PrinterCatalog::Get())
        kept_.Open(catalog->DefaultPrinterName());
}

CatalogPrinter::~CatalogPrinter() = default;

QString CatalogPrinter::DocumentName(const CFLAttrJob& templateRecord)
{
    const QString title = LoadStringOr(kAppTitleString, "Orbeck Folimo");
    const QString name = TemplateName(templateRecord);
    return name.isEmpty() ? title + QStringLiteral("Template") : title + QStringLiteral(" - ") + name;
}

void CatalogPrinter::PrintCatalog(QWidget* parent, const CFLAttrJob& templateRecord)
{
    CFLDlgPrintCatalog dialog(parent, &kept_);
    if (run_(dialog) != QDialog::Accepted || !dialog.GetPrinterInfo())
        return;
    // The accepted choice goes into kept_ before printing, because PrintSheets takes its device
    // and paper from there.
    kept_.CopyFrom(*dialog.GetPrinterInfo());
    PrintSheets(templateRecord, dialog.GetCopies());
}

void CatalogPrinter::PrintSheets(const CFLAttrJob& templateRecord, int copies)
{
    QPrinter* device = kept_.GetPrinter();
    if (!device || copies <= 0)
        return;
    // The area is rounded down to whole millimetres so that no cell hangs over the edge. One cell
    // needs 65 mm by 100 mm: 6500 - 500 gives one column of 6000, and 10000 - 2000 one row of
    // 8000.
    const QRectF area = device->pageLayout().paintRect(QPageLayout::Millimeter);
    const catalog::Grid grid =
        catalog::GridFor(static_cast<int>(std::floor(area.width())), static_cast<int>(std::floor(area.height())));
    if (grid.IsEmpty()) {
        // Nothing would ever fit: no sheets at all rather than empty ones.
        UserMessages::ShowWarning(kStringCatalogPaperTooSmall, "The paper is too small for one catalogue cell.");
        return;
    }
    if (!CanBegin(*device)) {
        TellNotStarted();
        return;
    }
    device->setDocName(DocumentName(templateRecord));
    // The count is settled before the document begins: a printer that has
    // begun takes no other.
    const int keptCopies = device->copyCount();
    // Only one side may repeat the copies. For 3 copies, a device that makes them gets a count of
    // 3 and one round; otherwise three rounds are drawn with the device's count at 1.
    int rounds = 1;
    const PrinterCatalog* catalog = PrinterCatalog::Get();
    if (catalog && catalog->DeviceMakesCopies(*device)) {
        device->setCopyCount(copies);
    } else {
        // The device prints each sheet once: the copies are repeated here.
        rounds = copies;
        device->setCopyCount(1);
    }

    QPainter painter;
    const bool begun = painter.begin(device);
    // A failed begin and a later sheet that cannot start both leave complete false and give the
    // same message, but the painter is ended only if it had begun.
    const bool complete = begun && DrawCopies(templateRecord, painter, *device, grid, rounds);
    if (begun)
        painter.end();
    // Once the document has ended the count stays what the user chose, for
    // the next catalogue; a printer that stayed active takes no count.
    if (device->printerState() != QPrinter::Active)
        device->setCopyCount(keptCopies);
    if (!complete)
        TellNotStarted();
}

bool CatalogPrinter::DrawCopies(const CFLAttrJob& templateRecord, QPainter& painter, QPrinter& device,
                                const catalog::Grid& grid, int rounds)
{
    // From here on one painter unit is one page unit, so the numbers of CatalogGeometry and the
    // font sizes serve unchanged. PrintDpi never answers zero, which would shrink the drawing to
    // nothing.
    const double scale = catalog::PrintDpi(device.resolution()) / static_cast<double>(kPageUnitsPerInch);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    painter.setFont(CatalogFont(kTitleFontHeight));
    const QFontMetrics titleMetrics(painter.font(), &device);
    // drawText takes the baseline, so the ascent is added to put the top of the letters at
    // kTitleTop.
    painter.drawText(QPointF(catalog::kTitleLeft, catalog::kTitleTop + titleMetrics.ascent()),
                     TemplateName(templateRecord));
    const QFont captionFont = CatalogFont(kCaptionFontHeight);
    const int pageCount = templateRecord.GetPageCount();
    // Beginning the painter has already opened the first page, so newPage is called only for later
    // ones. With 20 pages and 9 cells the sheets hold 9, 9 and 2; two rounds make 6 sheets with 5
    // calls.
    bool firstSheet = true;
    for (int round = 0; round < rounds; ++round) {
        int page = 1;
        while (page <= pageCount) {
            if (!firstSheet && !device.newPage())
                return false;
            firstSheet = false;
            DrawCatalogSheet(templateRecord, painter, &page, pageCount, grid, captionFont);
        }
    }
    return true;
}

void CatalogPrinter::DrawCatalogSheet(const CFLAttrJob& templateRecord, QPainter& painter, int* pageIndex,
                                      int pageCount, const catalog::Grid& grid, const QFont& captionFont)
{
    const std::string folder = TemplateFolder(templateRecord);
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont, painter.device());
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (*pageIndex > pageCount)
                return;
            // The counter moves on before anything can be skipped, so a missing thumbnail leaves
            // its own cell blank, without caption or frame, and neither shifts later pages nor
            // stalls the loop in DrawCopies.
            const int page = (*pageIndex)++;
            const CFLAttrPage* attributes = templateRecord.GetPageAttr(page - 1);
            const char* thumb = attributes ? attributes->GetThumbFilePath() : nullptr;
            std::string path;
            if (folder.empty() || !thumb || !StoredPathToNative(folder, thumb, &path))
                continue;
            // The thumbnails are the template's own screen pictures: no
            // colour management.
            QImageReader reader(QString::fromStdString(path));
            reader.setAutoTransform(false);
            const QImage picture = reader.read();
            const FlRect box = catalog::CellBox(column, row);
            FlRect place;
            if (picture.isNull() || !catalog::PicturePlace({picture.width(), picture.height()}, box, &place))
                continue;
            painter.drawImage(QRect(place.left, place.top, place.right - place.left, place.bottom - place.top),
                              picture);
            const QString caption = QStringLiteral("Page %1").arg(page);
            const FlPoint at = catalog::CaptionPlace(box, metrics.horizontalAdvance(caption));
            painter.drawText(QPoint(at.x, at.y + metrics.ascent()), caption);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
        }
    }
}

/*
 * Checks how a printer is opened, copied, adjusted through its properties dialog and drawn on,
 * using a catalog of fake printers that write PDF files. The CPrinterInfo objects are made without
 * arguments and open names from the fixture's catalog. Their settings live in the QPrinter they
 * hold, which the tests change or read directly. The drawing test runs pdfinfo and pdftoppm on the
 * finished file, so it needs both programs on the machine.
 */
#include "output/printing/CPrinterInfo.h"

#include "output/printing/CupsPrinterCatalog.h"
#include "platform/gfx/Dc.h"

#include "output/printing/FakePrinterCatalog.h"

#include <QComboBox>
#include <QDialog>
#include <QPageSetupDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The fields of `pdfinfo` for a file.
QString PdfInfo(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    // A program that is missing, hangs for 30 seconds or reports an error gives an empty text, so
    // the checks on its fields fail instead of the test hanging.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Field(const QString& info, const char* name)
{
    // The colon must follow the name at once, so asking for "Pages" does not match the "Page size"
    // line. A field that is not there gives an empty string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QString::fromUtf8(name)),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// One page of a PDF file as a greyscale picture at 20 dpi.
QImage PdfPage(const QString& file, int page, const QString& folder)
{
    // With -singlefile the output is page.pgm without a page number, so each call overwrites the
    // picture of the one before. QImage has read it in full by then.
    const QString prefix = folder + QStringLiteral("/page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("20"),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-singlefile"), file, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm"));
}

class CPrinterInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        catalog_.Add(QStringLiteral("Alpha"), QStringLiteral("ORBECK Alpha 1"));
        catalog_.Add(QStringLiteral("Beta"), QStringLiteral("Other Beta"));
        // Listed in the catalog, but no printer can be made for it.
        catalog_.Add(QStringLiteral("Broken"), QStringLiteral("ORBECK Broken"), false);
    }
    // The runner is shared by the whole class and may hold references to a test's local variables,
    // so it must not outlive the test.
    void TearDown() override { CPrinterInfo::SetPropertiesRunner({}); }

    // Must stay above catalog_, whose initializer reads its path.
    QTemporaryDir dir_;
    FakePrinterCatalog catalog_{dir_.path()};
};

TEST_F(CPrinterInfoTest, OpensOnlyAListedPrinterThatCanBeMade)
{
    struct Row {
        const char* name;
        bool opens;
        const char* driver;
    };
    // Names match by exact case, and an empty name does not fall back to some default printer.
    const Row rows[] = {
        {"Alpha", true, "ORBECK Alpha 1"},
        {"Beta", true, "Other Beta"},
        {"Broken", false, ""},
        {"Gone", false, ""},
        {"alpha", false, ""},
        {"", false, ""},
    };
    for (const Row& row : rows) {
        CPrinterInfo info;
        // A printer is held before each attempt, so a failing row also shows that the old one is
        // let go.
        ASSERT_TRUE(info.Open(QStringLiteral("Alpha")));
        EXPECT_EQ(info.Open(QString::fromUtf8(row.name)), row.opens) << row.name;
        EXPECT_EQ(info.IsValid(), row.opens) << row.name;
        EXPECT_EQ(info.GetPrinterName(), row.opens ? QString::fromUtf8(row.name) : QString()) << row.name;
        EXPECT_EQ(info.GetDriverName(), QString::fromUtf8(row.driver)) << row.name;
        EXPECT_EQ(info.GetPrinter() != nullptr, row.opens) << "a failed open closes: " << row.name;
    }
}

TEST_F(CPrinterInfoTest, CopyFromKeepsTheSettingsAlsoWhenThePrinterIsGone)
{
    catalog_.Add(QStringLiteral("Leaving"), QStringLiteral("ORBECK Leaving"));
    CPrinterInfo source;
    ASSERT_TRUE(source.Open(QStringLiteral("Leaving")));
    QPrinter* settings = source.GetPrinter();
    const QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8),
                             QPageLayout::Millimeter);
    ASSERT_TRUE(settings->setPageLayout(layout));
    settings->setResolution(300);
    settings->setCopyCount(7);
    settings->setCollateCopies(false);
    settings->setColorMode(QPrinter::GrayScale);

    // The order matters: the printer is removed in the second pass and not put back. The source
    // was opened earlier and still has its settings.
    for (const bool gone : {false, true}) {
        if (gone)
            catalog_.Remove(QStringLiteral("Leaving"));
        CPrinterInfo copy;
        // The copy starts with another printer, so a value left over from Beta would show.
        ASSERT_TRUE(copy.Open(QStringLiteral("Beta")));
        copy.CopyFrom(source);
        EXPECT_EQ(copy.IsValid(), !gone);
        EXPECT_EQ(copy.GetPrinterName(), gone ? QString() : QStringLiteral("Leaving"));
        ASSERT_NE(copy.GetPrinter(), nullptr) << "gone " << gone;
        const QPrinter& copied = *copy.GetPrinter();
        EXPECT_TRUE(copied.pageLayout().isEquivalentTo(layout)) << "gone " << gone;
        EXPECT_EQ(copied.resolution(), 300) << "gone " << gone;
        EXPECT_EQ(copy.GetCopies(), 7) << "gone " << gone;
        EXPECT_FALSE(copied.collateCopies()) << "gone " << gone;
        EXPECT_EQ(copied.colorMode(), QPrinter::GrayScale) << "gone " << gone;
        // Without its printer the copy still holds a QPrinter with the settings, so GetPrinter
        // being non-null does not mean that it can print; IsValid does.
        EXPECT_EQ(copy.CreateDC() == nullptr, gone) << "nothing prints through settings without a printer";
    }
}

TEST_F(CPrinterInfoTest, CopiesAreKeptWithinOneToNinetyNine)
{
    CPrinterInfo info;
    EXPECT_FALSE(info.SetCopies(3)) << "no printer held";
    EXPECT_EQ(info.GetCopies(), 1);
    ASSERT_TRUE(info.Open(QStringLiteral("Alpha")));
    EXPECT_EQ(info.GetMaxCopies(), 99);
    // Asked and kept: 100 comes down to 99, while 0 and -4 go up to 1. SetCopies returns true even
    // when it had to change the number.
    const std::pair<int, int> rows[] = {{1, 1}, {5, 5}, {99, 99}, {100, 99}, {0, 1}, {-4, 1}};
    for (const auto& [asked, kept] : rows) {
        EXPECT_TRUE(info.SetCopies(asked)) << asked;
        EXPECT_EQ(info.GetCopies(), kept) << asked;
    }
    EXPECT_FALSE(PrinterCatalog::MakesCopies(*info.GetPrinter())) << "a PDF file holds each page once";
}

TEST(CupsPrinterCatalog, GivesNoPrinterForANameItDoesNotList)
{
    // Qt would otherwise hand out the default printer.
    EXPECT_EQ(CupsPrinterCatalog().NewPrinter(QStringLiteral("Folimo test printer that is not there")), nullptr);
}

// The page-size list of Qt's paper settings dialog.
QComboBox* PageSizeList(QPageSetupDialog& dialog)
{
    // Looks at the entries, as the dialog gives no direct access to its lists. Gives the first
    // list with an A5 entry, or null if there is none.
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemText(i).startsWith(QStringLiteral("A5")))
                return list;
        }
    }
    return nullptr;
}

TEST_F(CPrinterInfoTest, PropertiesChangeThePrinterOnlyOnOk)
{
    CPrinterInfo info;
    ASSERT_TRUE(info.Open(QStringLiteral("Alpha")));
    // Cancel comes first on the same printer: it must leave A4 in place, and only then may OK
    // change it to A5.
    for (const bool accept : {false, true}) {
        bool ran = false;
        // The user picks A5 in Qt's own dialog, then cancels or accepts.
        CPrinterInfo::SetPropertiesRunner([&](QPageSetupDialog& dialog) {
            ran = true;
            // exec blocks until the dialog closes, so the user's part is queued beforehand and
            // runs inside its event loop.
            QTimer::singleShot(0, &dialog, [&dialog, accept] {
                QComboBox* sizes = PageSizeList(dialog);
                if (!sizes) {
                    ADD_FAILURE() << "no page-size list";
                    // Without this the dialog would stay open and exec would not return.
                    dialog.reject();
                    return;
                }
                sizes->setCurrentIndex(sizes->findText(QStringLiteral("A5"), Qt::MatchStartsWith));
                if (accept)
                    dialog.accept();
                else
                    dialog.reject();
            });
            return dialog.exec();
        });
        int result = 0;
        // True says that the dialog was shown, also when it was cancelled; the button is reported
        // through result. With no printer held, the last call below gives false.
        EXPECT_TRUE(info.EditDocumentProperties(&result));
        EXPECT_TRUE(ran);
        EXPECT_EQ(result, accept ? CPrinterInfo::kIdOk : CPrinterInfo::kIdCancel);
        const QPageSize::PageSizeId size = info.GetPrinter()->pageLayout().pageSize().id();
        EXPECT_EQ(size, accept ? QPageSize::A5 : QPageSize::A4) << "accepted " << accept;
    }

    CPrinterInfo closed;
    int result = 0;
    EXPECT_FALSE(closed.EditDocumentProperties(&result));
}

TEST_F(CPrinterInfoTest, ADcOnThePrinterDrawsPagesOfItsSize)
{
    CPrinterInfo info;
    ASSERT_TRUE(info.Open(QStringLiteral("Alpha")));
    // Set before the Dc is made, since the first page takes its size when drawing begins.
    ASSERT_TRUE(info.GetPrinter()->setPageSize(QPageSize(QPageSize::A5)));
    {
        std::unique_ptr<gfx::Dc> dc = info.CreateDC();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->LogPixelsX(), info.GetPrinter()->resolution());
        dc->SetMapMode(gfx::MapMode::HiMetric);
        // HiMetric counts in hundredths of a millimetre with y pointing up, so going down the page
        // is negative: this square runs from 1 cm to 5 cm both ways.
        dc->FillSolidRect(FlRect{1000, -1000, 5000, -5000}, 0x000000);
        ASSERT_TRUE(info.GetPrinter()->newPage());
        dc->FillSolidRect(FlRect{10000, -10000, 14000, -14000}, 0x000000);
    }
    // The Dc is gone at the end of the block above; the PDF is complete only once drawing on it
    // has ended.
    const QString file = catalog_.OutputFile(QStringLiteral("Alpha"));
    const QString pdf = PdfInfo(file);
    EXPECT_EQ(Field(pdf, "Pages"), QStringLiteral("2")) << pdf.toStdString();
    EXPECT_TRUE(Field(pdf, "Page size").contains(QStringLiteral("(A5)"))) << pdf.toStdString();

    // Each square lands on its own page, 1 cm and 10 cm from the top left.
    for (const auto& [page, darkAtCm, lightAtCm] : {std::tuple{1, 3, 12}, std::tuple{2, 12, 3}}) {
        const QImage picture = PdfPage(file, page, dir_.path());
        ASSERT_FALSE(picture.isNull()) << page;
        // Converts centimetres to pixels at 20 dpi, multiplying first to keep whole numbers exact
        // enough: 3 cm gives 6000/254 = 23 and 12 cm gives 94, inside an A5 page about 116 pixels
        // wide.
        const auto at = [&](int cm) { return qGray(picture.pixel(cm * 20 * 100 / 254, cm * 20 * 100 / 254)); };
        EXPECT_LT(at(darkAtCm), 64) << "page " << page;
        EXPECT_GT(at(lightAtCm), 192) << "page " << page;
    }
}

}  // namespace

#pragma once

// The program with a three-page portrait A4 job: a red square on page 1, a
// green one on page 2, a blue one and a yellow photo from the photo library
// on page 3, page 1 current. Printers write PDF files into the test's
// folder; a PDF's pages come back as pictures.

#include "ViewFixture.h"

#include "app/output/OutputCommands.h"

#include "library/database/CFLFolderTreeDB.h"
#include "model/trackers/TrackerType.h"
#include "output/dialogs/CFLDlgExportImage.h"
#include "output/printing/FakePrinterCatalog.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include <filesystem>
#include <functional>
#include <string>

namespace apptest {

inline constexpr FlRect kRedSquare{2000, 2000, 8000, 8000};
inline constexpr FlRect kGreenSquare{12000, 10000, 19000, 16000};
inline constexpr FlRect kBlueSquare{2000, 20000, 9000, 27000};
inline constexpr FlRect kPhotoFrame{11000, 3000, 19000, 9000};

inline FlPoint Centre(const FlRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Printers whose device may make the copies itself, and whose files may go
// where nothing can be written.
class OutputPrinters : public FakePrinterCatalog {
public:
    using FakePrinterCatalog::FakePrinterCatalog;
    std::unique_ptr<QPrinter> NewPrinter(const QString& name) const override
    {
        auto printer = FakePrinterCatalog::NewPrinter(name);
        if (printer && !outputFile.isEmpty())
            printer->setOutputFileName(outputFile);
        return printer;
    }
    bool DeviceMakesCopies(const QPrinter&) const override { return deviceCopies; }

    bool deviceCopies = false;
    QString outputFile;
};

// No program runs after the export.
inline constexpr int kNoFollowUp = -1;

class OutputFixture : public ViewFixture {
protected:
    // The user chooses the folder, the type, the range (empty: every page)
    // and the program to run (its place in the list, or none) in the next
    // export dialog and confirms the name; `confirmed` runs once the dialog
    // has accepted it.
    void AnswerExportTo(const std::string& folder, const QString& name, bool jpeg, const QString& range,
                        int program = kNoFollowUp, std::function<void()> confirmed = {})
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const QString where = QString::fromStdString(folder);
        Commands()->Output().SetExportDialogRunner([=](CFLDlgExportImage& dialog) {
            dialog.show();
            auto* files = dialog.findChild<QFileDialog*>(QStringLiteral("fileDialog"));
            files->setDirectory(where);
            dialog.SetFilterIndex(jpeg ? 1 : 2);
            if (!range.isEmpty()) {
                dialog.findChild<QRadioButton*>(QStringLiteral("rangePages"))->click();
                dialog.findChild<QLineEdit*>(QStringLiteral("rangeEdit"))->setText(range);
            }
            auto* runAfter = dialog.findChild<QCheckBox*>(QStringLiteral("runAfterExport"));
            if (runAfter->isChecked() != (program != kNoFollowUp))
                runAfter->click();
            if (program != kNoFollowUp)
                dialog.findChild<QComboBox*>(QStringLiteral("followUpList"))->setCurrentIndex(program);
            files->selectFile(name);
            QMetaObject::invokeMethod(files, "accept");
            if (confirmed && dialog.result() == QDialog::Accepted)
                confirmed();
            return dialog.result();
        });
    }

    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("printed"))));
        printers_ = std::make_unique<OutputPrinters>(QString::fromStdString(Path("printed")));
        printers_->Add(QStringLiteral("Kantoor"), QStringLiteral("ORBECK Kantoor"));
        printers_->SetDefault(QStringLiteral("Kantoor"));
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        printers_.reset();
    }

    void StartWithThreePages()
    {
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        AnswerNewJob(QStringLiteral("Reis"), true, 3);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_EQ(Controller()->GetPageCount(), 3);
        ASSERT_TRUE(Controller()->SelectPage(0));
        SquareOn(0, kRedSquare, kRed);
        SquareOn(1, kGreenSquare, kGreen);
        SquareOn(2, kBlueSquare, kBlue);
        PhotoOn(2, kPhotoFrame);
        View()->RepaintWholePage();
    }

    void SquareOn(int page, const FlRect& r, QRgb colour)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->SetStroke(StrokeAttr{});
        figure->SetFill(FillAttr{.needFill = 1, .color = ToColor(colour)});
        figure->SetTransparency(0);
        Place(std::move(figure), Controller()->GetPage(page));
    }

    // A yellow photo imported into the photo library, in a frame that the
    // page loads from the library only when its images are loaded.
    void PhotoOn(int page, const FlRect& r)
    {
        std::filesystem::create_directories(Path("photos"));
        const std::string file = Path("photos") + "/geel.jpg";
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(kYellow));
        ASSERT_TRUE(platform::WriteJpegFile(file, picture, 95, {}));
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(db, nullptr);
        const int group = db->AddGroup("Reis");
        ImageInfoRecord* record = db->ImportImage(file, group, false);
        ASSERT_NE(record, nullptr) << db->GetLastError();
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetStroke(StrokeAttr{});
        frame->SetTransparency(0);
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, record->id.c_str()));
        frame->SetIndicateType(kPlaceCover);
        Place(std::move(frame), Controller()->GetPage(page));
    }

    // A stand-in for one of the maker's programs in a folder of its own,
    // registered in the machine settings as its installer would.
    std::string InstallProgram(const char* folder, const std::string& key, const std::string& value,
                               const char* programName)
    {
        const QString programFolder = QString::fromStdString(Path(folder));
        EXPECT_TRUE(QDir().mkpath(programFolder));
        EXPECT_TRUE(ArgumentRecorder::Write(QDir(programFolder).filePath(QString::fromLatin1(programName))));
        const QString machine = dir_->filePath(QStringLiteral("settings/machine.json"));
        {
            platform::Registry writer(machine, QString());
            EXPECT_TRUE(writer.SetString(platform::RegHive::User, key, value, programFolder.toStdString()));
        }
        platform::Registry::OpenDefault(dir_->filePath(QStringLiteral("settings/user.json")), machine);
        return programFolder.toStdString();
    }

    // The pixel of a page picture under a page point.
    static QRgb PixelAt(const QImage& picture, FlPoint p)
    {
        return picture.pixel(static_cast<int>(static_cast<long long>(p.x) * picture.width() / kPageWidth),
                             static_cast<int>(static_cast<long long>(p.y) * picture.height() / kPageHeight))
               | 0xFF000000u;
    }

    // The fields of `pdfinfo` for a file.
    static QString PdfField(const QString& file, const char* name)
    {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {file});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QString::fromUtf8(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).trimmed();
    }

    // One page of a PDF file as a colour picture at 20 dpi.
    QImage PdfPage(const QString& file, int page) const
    {
        const QString prefix = QString::fromStdString(Path("pdfpage"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), file, prefix});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage(prefix + QStringLiteral(".ppm"));
    }

    std::unique_ptr<OutputPrinters> printers_;
};

}  // namespace apptest

/*
 * Starts the chosen disc-burning program and lets the user drag the staged files into it from an
 * icon. OnInitDialog has to run after construction: it reads the program, tries to start it and
 * sets the state that decides both which picture is drawn and whether a drag may begin. The icon
 * is a plain widget whose paint and mouse press events are taken over by the event filter. Enter,
 * Escape and the window's close button each have their own route, because reject() is overridden
 * to do nothing.
 */
#include "output/dialogs/cd/CFLDlgCdWriting.h"

#include "common/UserMessages.h"
#include "output/OutputStringIds.h"
#include "output/cd/CdStaging.h"
#include "output/cd/CdWritingProgram.h"
#include "platform/gfx/PictureResource.h"
#include "platform/system/Processes.h"

#include <QCloseEvent>
#include <QDrag>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kColouredIcon = 228;
constexpr int kGreyIcon = 227;
// The box is square; less the margin on both sides, 48 - 2 * 2 = 44 pixels remain for the picture.
constexpr int kIconBoxPixels = 48;
constexpr int kIconMargin = 2;

}  // namespace

CFLDlgCdWriting::CFLDlgCdWriting(QWidget* owner)
    : QDialog(owner), owner_(owner), stagingFolder_(CdStaging::StagingFolder())
{
    setWindowTitle(QStringLiteral("Op cd branden"));
    coloured_ = IconPicture(true);
    grey_ = IconPicture(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* first = new QLabel(QStringLiteral("1. U start het brandprogramma door op de volgende knop te klikken."), this);
    first->setWordWrap(true);
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("1089"));
    // Without autoDefault a focused button leaves Enter alone, and the key reaches keyPressEvent,
    // which ends the dialog through OnOK.
    start_->setAutoDefault(false);
    auto* second = new QLabel(
        QStringLiteral("2. Nadat u het starten hebt bevestigd, sleept u het volgende pictogram naar het brandprogramma."),
        this);
    second->setWordWrap(true);
    icon_ = new QWidget(this);
    icon_->setObjectName(QStringLiteral("1260"));
    icon_->setFixedSize(kIconBoxPixels, kIconBoxPixels);
    // The icon's events come to eventFilter first, so no widget subclass is needed for drawing and
    // pressing.
    icon_->installEventFilter(this);
    auto* third =
        new QLabel(QStringLiteral("3. Nadat het branden is voltooid, sluit u het venster met de knop Sluiten."), this);
    third->setWordWrap(true);
    close_ = new QPushButton(QStringLiteral("S&luiten"), this);
    close_->setObjectName(QStringLiteral("1354"));
    close_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(start_, 0, Qt::AlignLeft);
    layout->addWidget(second);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addWidget(third);
    layout->addWidget(close_, 0, Qt::AlignRight);

    connect(start_, &QPushButton::clicked, this, &CFLDlgCdWriting::OnStart);
    connect(close_, &QPushButton::clicked, this, &CFLDlgCdWriting::OnClose);
    // The default drag. QDrag takes ownership of the data, and exec returns only when the drag is
    // over. A starter set through SetDragStarter receives the same raw pointer and becomes
    // responsible for it.
    startDrag_ = [this](QMimeData* mime, Qt::DropActions actions) {
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(QPixmap::fromImage(coloured_));
        drag->exec(actions, Qt::CopyAction);
    };
}

// False means only that no program is chosen. A program that is chosen but does not start still
// gives true, with the grey icon.
bool CFLDlgCdWriting::OnInitDialog()
{
    program_ = ChosenCdWritingProgram();
    if (program_.empty())
        return false;
    started_ = StartProgram();
    icon_->update();
    return true;
}

bool CFLDlgCdWriting::StartProgram()
{
    // An empty choice and a path that is no executable file end in the same warning; a start that
    // fails after this check gives false without one.
    const QString program = QString::fromStdString(program_);
    if (program_.empty() || !platform::Processes::IsExecutableFile(program)) {
        UserMessages::ShowWarning(kStringNoCdWritingProgram, nullptr);
        return false;
    }
    return platform::Processes::StartDetached(program, {}, nullptr);
}

void CFLDlgCdWriting::OnStart()
{
    StartProgram();
}

QRect CFLDlgCdWriting::IconPlacement(QSize picture, QSize box)
{
    const int w = picture.width();
    const int h = picture.height();
    const int boxWidth = box.width() - 2 * kIconMargin;
    const int boxHeight = box.height() - 2 * kIconMargin;
    if (w <= 0 || h <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {};
    int width = 0;
    int height = 0;
    // Compares the two aspect ratios by cross-multiplying, in 64 bits so that large sizes do not
    // overflow. A 64 x 32 picture in a 48 x 48 box: 44 * 32 = 1408 is less than 44 * 64 = 2816, so
    // the width is the limit; the height becomes 44 * 32 / 64 = 22 and the place is (2, 13, 44,
    // 22).
    if (static_cast<long long>(boxWidth) * h < static_cast<long long>(boxHeight) * w) {
        width = boxWidth;
        // The division rounds down: a 100 x 1 picture would get height 0, so at least one pixel is
        // kept.
        height = std::max(1, static_cast<int>(static_cast<long long>(boxWidth) * h / w));
    } else {
        height = boxHeight;
        width = std::max(1, static_cast<int>(static_cast<long long>(boxHeight) * w / h));
    }
    return {(box.width() - width) / 2, (box.height() - height) / 2, width, height};
}

QImage CFLDlgCdWriting::IconPicture(bool coloured)
{
    // The conversion gives each pixel an alpha value, which the transparent pixels below need.
    QImage picture = gfx::LoadPictureResource(coloured ? kColouredIcon : kGreyIcon).convertToFormat(QImage::Format_ARGB32);
    // The pictures are drawn on magenta, which stands for no colour.
    const QRgb key = qRgb(255, 0, 255);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == key)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

void CFLDlgCdWriting::DrawIcon()
{
    const QImage& picture = started_ ? coloured_ : grey_;
    // A picture that failed to load has no size; its place is then empty and nothing is drawn.
    const QRect place = IconPlacement(picture.size(), icon_->size());
    if (place.isEmpty())
        return;
    QPainter painter(icon_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, picture);
}

// The caller owns the returned object until it hands it to a drag.
QMimeData* CFLDlgCdWriting::MakeDragData(const std::vector<std::string>& paths)
{
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

void CFLDlgCdWriting::OnLButtonDown(const QPoint& point)
{
    // Asked again at each press, because the program may have been removed since it was started.
    if (program_.empty() || !platform::Processes::IsExecutableFile(QString::fromStdString(program_)))
        return;
    // `point` is in the dialog's coordinates, as is the icon's geometry; a press on the grey icon
    // is ignored.
    if (!started_ || !icon_->geometry().contains(point))
        return;
    startDrag_(MakeDragData(CdDragList(stagingFolder_)), Qt::CopyAction);
}

void CFLDlgCdWriting::OnOK()
{
    // Without an owner there is no window to go back to, and Enter leaves the dialog open.
    if (!owner_)
        return;
    owner_->show();
    accept();
}

void CFLDlgCdWriting::OnClose()
{
    // Calls done directly, since reject() does nothing here and would leave the window open.
    done(QDialog::Rejected);
}

bool CFLDlgCdWriting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == icon_) {
        if (event->type() == QEvent::Paint) {
            // Qt lets a widget be painted only during its own paint event, which is the case here.
            // Returning true keeps the widget from handling the event too.
            DrawIcon();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                OnLButtonDown(icon_->mapTo(this, press->position().toPoint()));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFLDlgCdWriting::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        return;
    // Swallowed here, before QDialog can act on it.
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CFLDlgCdWriting::closeEvent(QCloseEvent* event)
{
    // QDialog's own closeEvent goes through reject(), which would keep the window open, so the
    // base class is not called.
    OnClose();
    event->accept();
}

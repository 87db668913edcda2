#include "dialogs/palettes/CFLDlgPropertyPalette.h"

#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "dialogs/palettes/PaletteHost.h"
#include "model/CFLJobController.h"
#include "platform/system/Screen.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Far enough for the title bar of the palette below to show.
constexpr int kSlotStep = 32;

QWidget* OwnerWindow()
{
    PaletteHost* host = PaletteHost::Get();
    return host ? host->GetOwnerWindow() : nullptr;
}

}  // namespace

CFLDlgPropertyPalette::CFLDlgPropertyPalette(CFLJobController& controller, const QString& caption,
                                             const std::string& subkey, int slot)
    // A tool window of the main window floats above it and goes with it.
    : QDialog(OwnerWindow(), Qt::Tool), controller_(controller), key_(RegKeyPath(subkey)), slot_(slot)
{
    setWindowTitle(caption);
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    apply_ = new QPushButton(QStringLiteral("Toep&assen"), this);
    // The default button takes Enter from every field.
    apply_->setDefault(true);
    apply_->setAutoDefault(true);
    outer->addWidget(apply_, 0, Qt::AlignRight);
    connect(apply_, &QPushButton::clicked, this, &CFLDlgPropertyPalette::Apply);
}

CFLDlgPropertyPalette::~CFLDlgPropertyPalette() { SavePlacement(); }

void CFLDlgPropertyPalette::SavePlacement() const
{
    // Always stored as shown, so the next start shows it normally. A tool
    // window is never maximised: its frame is its normal place.
    const QRect normal = frameGeometry();
    SaveWindowPlacement(key_, 1, normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1);
}

void CFLDlgPropertyPalette::AttachAndPlace()
{
    controller_.AttachObserver(this);
    adjustSize();
    // The frame's margins are known once the window exists.
    winId();
    const QRect fallback = DefaultRect();
    const WindowPlacement saved =
        LoadWindowPlacement(key_, FlRect{fallback.left(), fallback.top(), fallback.right() + 1, fallback.bottom() + 1});
    QRect place(QPoint(saved.rect.left, saved.rect.top), QPoint(saved.rect.right - 1, saved.rect.bottom - 1));
    PaletteHost* host = PaletteHost::Get();
    if (!host || !host->IsOnScreen(place))
        place = fallback;
    // The saved size may predate a change of font or controls: keep the
    // palette's own size and take only the corner. Whatever the corner, the
    // whole palette stays on the screen that holds the main window, so its
    // Apply button never hangs off the edge.
    place.setSize(FramedSize());
    const QRect area = OwnerWorkArea();
    if (!area.isEmpty())
        place = platform::KeptInside(place, area);
    move(place.topLeft());
}

QRect CFLDlgPropertyPalette::OwnerWorkArea() const
{
    const QWidget* owner = parentWidget();
    return platform::ScreenAreaAt(owner ? owner->frameGeometry().center() : frameGeometry().center()).workArea;
}

QSize CFLDlgPropertyPalette::FramedSize() const
{
    const QSize framed = frameGeometry().size();
    if (framed != size())
        return framed;
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return framed + QSize(2 * border, title + 2 * border);
}

void CFLDlgPropertyPalette::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &CFLDlgPropertyPalette::KeepOnScreen);
}

void CFLDlgPropertyPalette::KeepOnScreen()
{
    const QRect area = OwnerWorkArea();
    const QRect frame = frameGeometry();
    if (!isVisible() || area.isEmpty() || area.contains(frame))
        return;
    move(platform::KeptInside(frame, area).topLeft());
}

QRect CFLDlgPropertyPalette::DefaultRect() const
{
    QRect rect(QPoint(0, 0), frameGeometry().size());
    if (PaletteHost* host = PaletteHost::Get())
        host->AlignToWorkPalette(&rect);
    return rect.translated(-slot_ * kSlotStep, -slot_ * kSlotStep);
}

bool CFLDlgPropertyPalette::OwnerTakesInput() const
{
    const QWidget* owner = parentWidget();
    return !owner || owner->isEnabled();
}

void CFLDlgPropertyPalette::Apply()
{
    if (!OwnerTakesInput() || !GetSubject())
        return;
    ApplyValues();
}

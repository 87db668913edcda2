#include "dialogs/palettes/CFLDlgPropertyPalette.h"

#include "common/RegistryAccess.h"
#include "common/WindowPlacement.h"
#include "dialogs/palettes/PaletteHost.h"
#include "model/CFLJobController.h"
#include "platform/system/Screen.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* OwnerWindow()
{
    PaletteHost* host = PaletteHost::Get();
    return host ? host->GetOwnerWindow() : nullptr;
}

}  // namespace

CFLDlgPropertyPalette::CFLDlgPropertyPalette(CFLJobController& controller, const QString& caption,
                                             const std::string& subkey)
    // A tool window of the main window floats above it and goes with it.
    : QDialog(OwnerWindow(), Qt::Tool), controller_(controller), key_(RegKeyPath(subkey))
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
    place.setSize(frameGeometry().size());
    const QWidget* owner = parentWidget();
    const QRect area = platform::ScreenAreaAt(owner ? owner->frameGeometry().center() : place.center()).workArea;
    if (!area.isEmpty())
        place = platform::KeptInside(place, area);
    move(place.topLeft());
}

QRect CFLDlgPropertyPalette::DefaultRect() const
{
    QRect rect(QPoint(0, 0), frameGeometry().size());
    if (PaletteHost* host = PaletteHost::Get())
        host->AlignToWorkPalette(&rect);
    return rect;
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

/*
 * Paints the start picture in a frameless top-level window whose fixed size is the picture's own
 * size.
 */
#include "app/shell/CFLDlgSplash2.h"

#include "app/shell/StartPicture.h"

#include <QPainter>

CFLDlgSplash2::CFLDlgSplash2()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(kStartPictureSize);
}

CFLDlgSplash2::~CFLDlgSplash2() = default;

void CFLDlgSplash2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawStartPicture(painter);
}

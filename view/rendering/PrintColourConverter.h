#pragma once

#include "platform/ColourProfile.h"

#include <QImage>

#include <memory>

// Printers here get no colour management of their own: pieces drawn in a
// working colour space other than sRGB are converted to sRGB before they
// reach the printer, which takes what it is sent as sRGB.
class PrintColourConverter {
public:
    // For pieces drawn in the working space `space`; nullptr when they need
    // no conversion (sRGB, none) or the profile cannot be had.
    static std::unique_ptr<PrintColourConverter> ForWorkingSpace(int space);

    // The piece in sRGB; the piece itself when the conversion fails.
    QImage Convert(const QImage& piece) const;

private:
    PrintColourConverter(platform::ColourProfile source, platform::ColourProfile target);

    platform::ColourProfile source_;
    platform::ColourProfile target_;
};

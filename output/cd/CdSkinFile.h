#pragma once

#include <QRgb>

#include <string>

// The colours of a CD menu skin, read from its MENUSKIN.CST: UTF-8 text of
// `key=value` lines (Title, Background, Text, Accent, each "#rrggbb"), ';'
// starting a comment line, keys in any case, unknown keys ignored. A skin
// is chosen by the user from any folder, so reading never fails: a missing,
// unreadable or oversized file, and every missing or malformed value, gives
// the standard skin's colour.
class CdSkinFile {
public:
    // No skin file is larger; a larger file is not read at all.
    static constexpr long long kMaxBytes = 64 * 1024;

    // The standard skin's colours.
    CdSkinFile();

    static CdSkinFile Read(const std::string& path);

    QRgb Title() const { return title_; }
    QRgb Background() const { return background_; }
    QRgb Text() const { return text_; }
    QRgb Accent() const { return accent_; }

private:
    QRgb title_;
    QRgb background_;
    QRgb text_;
    QRgb accent_;
};

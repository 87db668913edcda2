/*
 * Stands in for the retouch filters in tests: the four overrides pass their name and arguments to
 * Note, which appends a FilterCall to the caller's list and returns a slightly changed image, so a
 * test can see both the order of calls and whose result was handed on.
 */
#pragma once

#include "platform/RetouchFilters.h"

#include <QImage>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

struct FilterCall {
    std::string filter;
    std::vector<int> values;
    int depth;
    friend bool operator==(const FilterCall&, const FilterCall&) = default;
};

// Must stay in FilterCall's namespace, where GoogleTest looks it up to print a failed comparison,
// as in SoftEdge(1,2,3,4, depth 32).
inline void PrintTo(const FilterCall& call, std::ostream* out)
{
    *out << call.filter << "(";
    for (int value : call.values)
        *out << value << ",";
    *out << " depth " << call.depth << ")";
}

// Filters that note every call and answer the image with its red channel
// raised by one, or nothing once `failFrom` calls were made.
class RecordingFilters : public platform::RetouchFilters {
public:
    RecordingFilters(std::vector<FilterCall>* calls, int failFrom)
        : calls_(calls)
        , failFrom_(failFrom)
    {
    }

    QImage SoftEdge(const QImage& image, int a, int b, int c, int d) const override
    {
        return Note("SoftEdge", image, {a, b, c, d});
    }
    QImage BrightnessContrast(const QImage& image, int a, int b, int c, int d) const override
    {
        return Note("BrightnessContrast", image, {a, b, c, d});
    }
    QImage ColourBalance(const QImage& image, int a, int b, int c, int d, int e) const override
    {
        return Note("ColourBalance", image, {a, b, c, d, e});
    }
    QImage MonoTone(const QImage& image, int a, int b, int c, int d) const override
    {
        return Note("MonoTone", image, {a, b, c, d});
    }

private:
    QImage Note(const char* filter, const QImage& image, std::vector<int> values) const
    {
        // Noted before the failure check, so a failing call is listed too. The depth tells only
        // whether there is an alpha channel: an RGB32 image counts as 24.
        calls_->push_back({filter, std::move(values), image.hasAlphaChannel() ? 32 : 24});
        // With failFrom 2 the third call is the first to return a null image; entries already in
        // the list count as well.
        if (int(calls_->size()) > failFrom_)
            return {};
        QImage result = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x) {
                const QRgb p = result.pixel(x, y);
                result.setPixel(x, y, qRgba(std::min(qRed(p) + 1, 255), qGreen(p), qBlue(p), qAlpha(p)));
            }
        return result.convertToFormat(image.format());
    }

    // Not owned, so the list must outlive the filters. Being a pointer, it lets the const methods
    // append.
    std::vector<FilterCall>* calls_;
    int failFrom_;
};

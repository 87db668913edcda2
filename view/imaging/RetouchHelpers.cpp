// The imaging helpers' retouch filters (declared in ImagingHelpers.h): each
// runs on a copy, so a failed step leaves the picture as it was.
#include "view/imaging/ImagingHelpers.h"

#include "common/DibConversion.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/CPrtSfcDll.h"
#include "view/imaging/ImagingInternals.h"
#include "view/imaging/LockedDib.h"

#include <cstdlib>
#include <memory>

using gfx::Bitmap;
using namespace imaging;

namespace {

// Runs the bitmap, as a 24- or 32-bit DIB, through filter steps; each step
// answers a new DIB or NULL to give up. The result replaces the bitmap.
template <typename Steps>
bool RunFilters(std::shared_ptr<Bitmap>* slot, Steps steps)
{
    const Bitmap* bitmap = Current(slot);
    if (!bitmap)
        return false;
    return AnswerNoMemory([&] {
        // `dib` owns the working copy throughout, so every early return frees it. The steps swap
        // its contents, and what is converted back is the last step's result.
        OwnedDib dib(GdiplusBitmapToDib(bitmap, DibBitsFor(*bitmap)));
        if (!dib || !steps(dib))
            return false;
        return Replace(slot, BitmapFromDib(dib.get(), *bitmap, true));
    });
}

template <typename Filter>
bool FilterStep(OwnedDib& dib, Filter filter)
{
    PackedDib result = nullptr;
    {
        // The inner scope ends the lock before `reset` below frees this block; held longer, it
        // would unlock memory that is already gone.
        const LockedDib locked(dib.get());
        if (!locked.Header())
            return false;
        result = filter(CPrtSfcDll::Instance(), locked.Header());
    }
    // `dib` still holds its old contents here, and the false answer ends the whole chain.
    if (!result)
        return false;
    // Takes over the filter's new DIB and frees the previous one, so only one block is held
    // between steps.
    dib.reset(result);
    return true;
}

// Both ends are allowed. The tone formulas below count on this range: above 100 their first
// argument would turn negative.
bool InRetouchRange(int value)
{
    return value >= -100 && value <= 100;
}

struct ToneArguments {
    int first;
    int second;
};

// The first argument falls evenly from 600 at -100 through 300 at 0 to 0 at 100; the second is 10
// around 0 and 30 at both ends. A value of 50 gives (1800 - 900) / 6 = 150 and 50 / 5 + 10 = 20.
ToneArguments SepiaArguments(int value)
{
    return {(1800 - 18 * value) / 6, std::abs(value / 5) + 10};
}

// Same line as for sepia but three times as steep, from 1800 at -100 to 0 at 100, and the second
// argument has no base of 10. A value of 25 gives (1800 - 450) / 2 = 675 and, cut to a whole
// number, 12.
ToneArguments MonochromeArguments(int value)
{
    return {(1800 - 18 * value) / 2, std::abs(value / 2)};
}

bool ToneStep(OwnedDib& dib, ToneArguments arguments, int extra)
{
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        return filters.MonoToneFilter(bits, arguments.first, arguments.second, 0, extra);
    });
}

bool BrightnessContrastStep(OwnedDib& dib, int brightness, int contrast, int extra)
{
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        return filters.ControlBrightnessContrastLevel(bits, brightness, contrast, 0, extra);
    });
}

// The filter is handed blue, green, red, the reverse of this function's own order; keep the two
// apart when changing either.
bool ColourBalanceStep(OwnedDib& dib, int red, int green, int blue, int extra)
{
    return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
        return filters.ControlColorBalance(bits, blue, green, red, 0, extra);
    });
}

}  // namespace

bool TranslateColorBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int red, int green, int blue, int extra)
{
    if (!InRetouchRange(red) || !InRetouchRange(green) || !InRetouchRange(blue))
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ColourBalanceStep(dib, red, green, blue, extra); });
}

bool SoftEdgeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int amount, int extra)
{
    // The amount has no negative half, unlike the values InRetouchRange checks.
    if (amount < 0 || amount > 100)
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) {
        return FilterStep(dib, [&](CPrtSfcDll& filters, const DibInfoHeader* bits) {
            return filters.SoftEdgeFilter(bits, amount, 1, 0, extra);
        });
    });
}

bool SepiaBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra)
{
    if (!InRetouchRange(value))
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ToneStep(dib, SepiaArguments(value), extra); });
}

bool MonochromeBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int value, int extra)
{
    if (!InRetouchRange(value))
        return false;
    return RunFilters(bitmap, [&](OwnedDib& dib) { return ToneStep(dib, MonochromeArguments(value), extra); });
}

bool BrightnessContrastBitmap(std::shared_ptr<gfx::Bitmap>* bitmap, int brightness, int contrast, int extra)
{
    if (!InRetouchRange(brightness) || !InRetouchRange(contrast))
        return false;
    return RunFilters(bitmap,
                      [&](OwnedDib& dib) { return BrightnessContrastStep(dib, brightness, contrast, extra); });
}

// Applies a whole set of settings as one chain: brightness and contrast, then tone, then colour
// balance. Each step works on the pixels the one before it left, so the order shows in the result.
// The bitmap is replaced once at the end, so a failure in the last step also discards the earlier
// ones.
bool ApplyRetouch(std::shared_ptr<gfx::Bitmap>* bitmap, const std::int16_t brightnessContrast[2],
                  const ToneSetting& tone, const ColourBalanceSetting& balance)
{
    if (!brightnessContrast)
        return false;
    const int brightness = brightnessContrast[0];
    const int contrast = brightnessContrast[1];
    // The tone value is checked even when no tone is chosen, so one value out of range refuses the
    // whole set before anything is converted.
    if (!InRetouchRange(brightness) || !InRetouchRange(contrast) || !InRetouchRange(tone.value)
        || !InRetouchRange(balance.red) || !InRetouchRange(balance.green) || !InRetouchRange(balance.blue))
        return false;
    const bool balanced = balance.red != 0 || balance.green != 0 || balance.blue != 0;
    // With nothing to change the answer is true without a look at the bitmap, and the conversion
    // to a DIB and back is spared.
    if (brightness == 0 && contrast == 0 && tone.type == 0 && !balanced)
        return true;
    return RunFilters(bitmap, [&](OwnedDib& dib) {
        if ((brightness != 0 || contrast != 0) && !BrightnessContrastStep(dib, brightness, contrast, 0))
            return false;
        // The type alone decides, not the value: sepia at 0 is still a change, with the arguments
        // 300 and 10.
        if (tone.type == kToneSepia && !ToneStep(dib, SepiaArguments(tone.value), 0))
            return false;
        if (tone.type == kToneMonochrome && !ToneStep(dib, MonochromeArguments(tone.value), 0))
            return false;
        return !balanced || ColourBalanceStep(dib, balance.red, balance.green, balance.blue, 0);
    });
}

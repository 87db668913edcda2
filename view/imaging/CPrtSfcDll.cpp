/*
 * Runs photo retouch filters on packed DIBs. The public filter methods bind their parameters into
 * a lambda and leave the rest to Run, which loads the filters, checks the DIB, converts it to a
 * QImage, applies the lambda and converts the result back. Instance picks the object callers
 * share, which a ScopedInstance can replace for a while.
 */
#include "view/imaging/CPrtSfcDll.h"

#include "common/DibConversion.h"
#include "platform/RetouchFilters.h"

#include <QImage>

CPrtSfcDll::CPrtSfcDll()
    : CPrtSfcDll([] { return std::make_unique<platform::RetouchFilters>(); })
{
}

CPrtSfcDll::CPrtSfcDll(Loader loader)
    : loader_(std::move(loader))
{
}

// Defined here because destroying module_ needs the complete RetouchFilters type, which the header
// only declares.
CPrtSfcDll::~CPrtSfcDll() = default;

namespace {

// Answers a reference to the static pointer, so ScopedInstance can assign through the same
// function that Instance reads.
CPrtSfcDll*& InstanceOverride()
{
    static CPrtSfcDll* instance = nullptr;
    return instance;
}

}  // namespace

CPrtSfcDll& CPrtSfcDll::Instance()
{
    if (CPrtSfcDll* instance = InstanceOverride())
        return *instance;
    // Built on the first call that finds no override, so a program running wholly under a
    // ScopedInstance never creates it.
    static CPrtSfcDll instance;
    return instance;
}

CPrtSfcDll::ScopedInstance::ScopedInstance(CPrtSfcDll& instance)
    : previous_(InstanceOverride())
{
    // The earlier override was saved in previous_, which lets scopes nest; they must end in
    // reverse order, or a finished scope's object is put back.
    InstanceOverride() = &instance;
}

CPrtSfcDll::ScopedInstance::~ScopedInstance()
{
    InstanceOverride() = previous_;
}

bool CPrtSfcDll::Load()
{
    if (module_)
        return true;
    if (loader_)
        module_ = loader_();
    // A module that is not available is dropped at once, so a non-null module_ means usable
    // filters and the next call goes back to the loader.
    if (module_ && !module_->Available())
        module_.reset();
    return module_ != nullptr;
}

template <typename Filter>
PackedDib CPrtSfcDll::Run(const DibInfoHeader* bits, Filter filter)
{
    // The null test has to stand before the bit count is read. Loading comes first, so even a
    // refused DIB causes a load attempt.
    if (!Load() || !bits || (bits->biBitCount != 24 && bits->biBitCount != 32))
        return nullptr;
    // The caller hands over the locked block without its size; the header
    // tells how much it holds.
    const std::int64_t bytes = GetDibTotalBytes(bits);
    // A negative size must be caught before the cast, since -1 as std::size_t would become the
    // largest possible length.
    if (bytes < 0)
        return nullptr;
    const QImage image = DibToImage(bits, static_cast<std::size_t>(bytes));
    if (image.isNull())
        return nullptr;
    // The source's bit count is passed on, so the depth of the result does not depend on the
    // QImage format the filter answers.
    return ImageToDib(filter(*module_, image), bits->biBitCount);
}

PackedDib CPrtSfcDll::SoftEdgeFilter(const DibInfoHeader* bits, int amount, int third, int fourth, int fifth)
{
    return Run(bits, [&](const platform::RetouchFilters& filters, const QImage& image) {
        return filters.SoftEdge(image, amount, third, fourth, fifth);
    });
}

PackedDib CPrtSfcDll::ControlBrightnessContrastLevel(const DibInfoHeader* bits, int brightness, int contrast,
                                                     int fourth, int fifth)
{
    return Run(bits, [&](const platform::RetouchFilters& filters, const QImage& image) {
        return filters.BrightnessContrast(image, brightness, contrast, fourth, fifth);
    });
}

PackedDib CPrtSfcDll::ControlColorBalance(const DibInfoHeader* bits, int first, int second, int third, int fifth,
                                          int sixth)
{
    return Run(bits, [&](const platform::RetouchFilters& filters, const QImage& image) {
        return filters.ColourBalance(image, first, second, third, fifth, sixth);
    });
}

PackedDib CPrtSfcDll::MonoToneFilter(const DibInfoHeader* bits, int first, int second, int fourth, int fifth)
{
    return Run(bits, [&](const platform::RetouchFilters& filters, const QImage& image) {
        return filters.MonoTone(image, first, second, fourth, fifth);
    });
}

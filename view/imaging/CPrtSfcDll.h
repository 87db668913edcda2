#pragma once

#include "common/DibInfoHeader.h"
#include "common/PackedDib.h"

#include <functional>
#include <memory>

namespace platform {
class RetouchFilters;
}

// The one way to the photo retouch filters. The filters are loaded on first
// use; a failed load is not remembered, so every later call tries again. Each
// filter takes the locked memory of a 24- or 32-bit packed DIB, which it only
// reads, and answers a new DIB of the same size and depth, or NULL when the
// filters cannot be had or the DIB is refused.
class CPrtSfcDll {
public:
    // Makes the filters, or answers NULL when they cannot be had.
    using Loader = std::function<std::unique_ptr<platform::RetouchFilters>()>;

    // Loads the program's own filters.
    CPrtSfcDll();
    explicit CPrtSfcDll(Loader loader);
    virtual ~CPrtSfcDll();

    CPrtSfcDll(const CPrtSfcDll&) = delete;
    CPrtSfcDll& operator=(const CPrtSfcDll&) = delete;

    // The instance the whole program uses.
    static CPrtSfcDll& Instance();

    // Makes Instance answer another object while it lives, so that the
    // callers can be tested against filters that record what they are asked.
    class ScopedInstance {
    public:
        explicit ScopedInstance(CPrtSfcDll& instance);
        ~ScopedInstance();
        ScopedInstance(const ScopedInstance&) = delete;
        ScopedInstance& operator=(const ScopedInstance&) = delete;

    private:
        CPrtSfcDll* previous_;
    };

    // True when the filters are loaded, also when they already were.
    bool Load();

    PackedDib SoftEdgeFilter(const DibInfoHeader* bits, int amount, int third, int fourth, int fifth);
    PackedDib ControlBrightnessContrastLevel(const DibInfoHeader* bits, int brightness, int contrast, int fourth,
                                             int fifth);
    PackedDib ControlColorBalance(const DibInfoHeader* bits, int first, int second, int third, int fifth, int sixth);
    PackedDib MonoToneFilter(const DibInfoHeader* bits, int first, int second, int fourth, int fifth);

private:
    template <typename Filter>
    PackedDib Run(const DibInfoHeader* bits, Filter filter);

    Loader loader_;
    std::unique_ptr<platform::RetouchFilters> module_;
};

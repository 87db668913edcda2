#pragma once

#include <cstdint>
#include <vector>

// The bytes of an ICC profile travelling with a picture between loading and
// saving. Only a buffer of kind kIccProfile is accepted by the image helpers;
// an empty one holds no profile.
class IccProfileBuffer {
public:
    static constexpr int kIccProfile = 16;

    IccProfileBuffer() = default;
    virtual ~IccProfileBuffer() = default;

    bool HoldsProfile() const { return kind == kIccProfile && !bytes.empty(); }

    int kind = kIccProfile;
    std::vector<std::uint8_t> bytes;
};

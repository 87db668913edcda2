#pragma once

// The home of the limit.
inline constexpr int kMaxPhotoFrames = 25;

struct Handle {
    // A member is named through its class: Handle::kSize.
    static constexpr int kSize = 200;
};

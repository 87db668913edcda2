#pragma once

#include <cstdint>

// The observable state of a list's thumbnail loader, bit by bit.
namespace ThumbsLoaderFlags {
inline constexpr std::uint8_t kRunning = 0x01;
inline constexpr std::uint8_t kQuit = 0x02;
inline constexpr std::uint8_t kEnded = 0x04;
inline constexpr std::uint8_t kPause = 0x08;
inline constexpr std::uint8_t kIdle = 0x10;
inline constexpr std::uint8_t kAllBuilt = 0x80;
}  // namespace ThumbsLoaderFlags

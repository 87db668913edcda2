#pragma once

#include <string>

// Writes an 8 x 8 four-channel JPEG of one grey value, stored as CMYK or,
// with `ycck`, as YCCK. False when it cannot be written.
bool WriteFourChannelJpeg(const std::string& path, bool ycck);

#pragma once

#include "common/DibInfoHeader.h"
#include "common/PackedDib.h"
#include "platform/ColourProfile.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The colour-profile library as the imaging code calls it: embedded profiles
// of image files, the profiles of the working colour spaces (1 sRGB, 2 Adobe
// RGB, 3 Apple RGB, 0 none), conversion of packed DIBs and JPEG or TIFF files
// tagged with a colour space. Paths are wide text.

// Codes of the two writers besides success (0).
inline constexpr int kProfileWriteNoMemory = -1;
inline constexpr int kProfileWriteNotInstalled = -21;
inline constexpr int kProfileWriteFailed = -2;
inline constexpr int kProfileBadArgument = -3;

// 0 with `*size` the byte size of the file's embedded profile (0 for none);
// kProfileBadArgument for a NULL argument.
int ProfileGetEmbeddedSize(const char16_t* imagePath, std::uint32_t* size);

// 0 with the embedded profile's bytes in `buffer`; kProfileBadArgument when
// there is none or `size` is not its size.
int ProfileReadEmbedded(const char16_t* imagePath, std::uint8_t* buffer, std::uint32_t size);

// 0 with the embedded profile's description, cut to `size` units with its
// NUL, in `buffer`; kProfileBadArgument when there is no profile or buffer.
int ProfileGetEmbeddedDescription(const char16_t* imagePath, char16_t* buffer, std::uint32_t size);

// 0 with the path of a file holding the embedded profile in `buffer` (`size`
// units including the NUL) and `*token` 0, which the conversions accept: the
// path alone names the profile. kProfileBadArgument without a profile, when
// the path does not fit or no file can be written.
int ProfileGetEmbeddedPath(const char16_t* imagePath, char16_t* buffer, std::uint32_t size, std::uint32_t* token);

// The file name of the colour space's profile in the colour folder; NULL for
// a number that names no space.
const char16_t* ProfileGetColourSpaceFileName(int space);

// The colour space's profile; empty for a number that names no space.
platform::ColourProfile ProfileOpenColourSpace(int space);

// A new DIB of the same depth converted from the profile in the file
// `sourceProfilePath` to `target`; NULL, meaning keep the image as it is, when
// the DIB is not a 24- or 32-bit one within `dibBytes`, a profile cannot be
// read or `space` is 0.
PackedDib ProfileConvertDib(const DibInfoHeader* dib, std::size_t dibBytes, const char16_t* sourceProfilePath,
                            const platform::ColourProfile& target, std::uint32_t token, int space);

// The same towards the monitor profile.
PackedDib ProfileConvertDibForMonitor(const DibInfoHeader* dib, std::size_t dibBytes,
                                      const char16_t* sourceProfilePath, const platform::ColourProfile& monitor,
                                      std::uint32_t token);

// 0 with the bytes the writers embed for the colour space (none for 0);
// kProfileWriteNotInstalled when the space has no profile.
int ProfileBytesForWriting(int space, std::vector<std::uint8_t>* bytes);

// What a writer of a picture file needs before it starts: the target as a
// narrow path and the colour space's profile bytes. 0, or
// kProfileBadArgument for no path, ProfileBytesForWriting's code, or
// kProfileWriteNoMemory for a null picture.
int ProfileWriteInputs(const char16_t* path, int space, const QImage& picture, std::string* target,
                       std::vector<std::uint8_t>* profile);

// Writes the DIB as a JPEG of the quality (0..100) or a TIFF, tagged with
// the colour space's profile unless `space` is 0. 0 on success; the codes
// above on failure.
int ProfileWriteJpeg(const char16_t* path, int space, PackedDib dib, int quality);
int ProfileWriteTiff(const char16_t* path, int space, PackedDib dib, int quality);
// The same for a picture in memory, at its own resolution: a page picture
// written without being packed first, which would copy it twice more.
int ProfileWriteImageJpeg(const char16_t* path, int space, const QImage& image, int quality);
int ProfileWriteImageTiff(const char16_t* path, int space, const QImage& image);

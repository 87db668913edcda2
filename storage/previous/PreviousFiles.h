#pragma once

#include <cstdint>
#include <string>
#include <vector>

// File steps shared by the readers of the previous version's templates.

// The whole file into memory; false when it cannot be opened or read, or is
// larger than any file of the previous version (512 MiB).
bool ReadPreviousFile(const std::string& path, std::vector<std::uint8_t>* out);

// The work folder's "V1_TempList", where the thumbnail list file and the
// staged frames of a conversion live (nothing is written into the old
// tree). Made and registered with the temporary job folders when missing,
// so it is deleted at the next start.
bool GetV1TempFolder(std::string* out);

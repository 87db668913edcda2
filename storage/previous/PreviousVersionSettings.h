#pragma once

#include <string>

// What the machine settings say about the previous version's installation.

// The machine key the previous version's installation wrote.
inline constexpr char kPreviousVersionKey[] = "SOFTWARE\\Orbeck\\FOLIMO";

// The code page the previous version's text files were written in: the DWORD
// "LegacyCodePage" of the program's machine key, 1252 when it is missing or
// names a code page that cannot be converted here.
unsigned GetLegacyCodePage();

// "TEMPLATE_FOLDER" of the previous version's machine key, read only; a
// relative folder lies in the install folder. False when missing or empty.
bool ReadPreviousTemplateRoot(std::string* out);

#pragma once

#include <cstdint>
#include <string>

// The user's preferences, one accessor per setting. Each knows its key,
// value name, type and default; a getter answers the default when the value
// is missing and, where marked, writes it back so the store holds it
// afterwards. Setters answer true when written. Text getters empty their
// output first and leave it empty when the value is missing.

bool IsGridVisible();
bool SetGridVisible(bool visible);

// The installed version (machine settings); 0 when missing.
bool GetSystemVersion(std::uint32_t* out);

int GetDisplaySplash();  // 1, written back
bool SetDisplaySplash(int value);
int GetDisplayEmptyGroupMessage();  // 1, written back
bool SetDisplayEmptyGroupMessage(int value);
int GetAutoRotate();  // 0, written back
bool SetAutoRotate(int value);

// 0 inch, 1 mm. Missing: the unit chosen at install time (0 when that is
// missing too), written back.
int GetUnitType();
bool SetUnitType(int unit);

// Grid steps, stored as text "%f" in the C locale and read accepting '.' or
// ','. Missing or unreadable: 0.5 inch, 10.0 mm.
double GetGridSizeIn();
bool SetGridSizeIn(double size);
double GetGridSizeMm();
bool SetGridSizeMm(double size);
// The grid step in inches for the current unit.
double GetGridSizeInches();

int GetCdWriteUsed();  // 0
bool SetCdWriteUsed(int value);
bool GetCdWriteApplication(std::string* out);
bool SetCdWriteApplication(const std::string& application);
bool GetCdWriteOthers(std::string* out);
bool SetCdWriteOthers(const std::string& program);

// 1 sRGB, 2 Adobe RGB, 3 Apple RGB, 0 none. Missing: 1, written back.
int GetColorSpace();
bool SetColorSpace(int space);
int GetColorSpaceNoProfile();
bool SetColorSpaceNoProfile(int space);
// Missing: 1, and the conversion and both colour spaces are written as 1.
int GetCmsConversion();
bool SetCmsConversion(int on);
// The monitor's colour profile, a file path; empty (sRGB) when missing.
bool GetMonitorProfile(std::string* out);
bool SetMonitorProfile(const std::string& path);
// True when colour management is off or its colour space has a profile.
bool CheckColorProfileInstalled();
// True when the colour space's profile is available; 0 (none) gives true.
bool IsColorProfileInstalled(int space);

int GetCustomPaperSizeCount();  // 0, written back
bool SetCustomPaperSizeCount(int count);
bool GetCustomPaperSize(int index, std::string* out);
bool SetCustomPaperSize(int index, const std::string& text);

int GetExportSelectApp();  // 0
bool SetExportSelectApp(int value);

// Palette kind 0 images, 1 clipart, 2 page templates. Missing: 0, written
// back. Another kind answers 0 and writes nothing.
inline constexpr int kPaletteKindImages = 0;
inline constexpr int kPaletteKindClipart = 1;
inline constexpr int kPaletteKindTemplates = 2;
int GetThumbSize(int kind);
bool SetThumbSize(int kind, int size);

// Of a window's key (a full key path). The loader answers 1 for any non-zero
// stored style; the saver stores 1 only for style 1.
int LoadListStyle(const std::string& key, int defaultStyle);
bool SaveListStyle(const std::string& key, int style);
bool LoadLastFolder(const std::string& key, std::string* out);
bool SaveLastFolder(const std::string& key, const std::string& folder);

// List 0..4: image, clipart and template palettes, job and template
// browsers; index 0..4: the five most recent folders. Out of range: nothing
// is read or written.
bool LoadRecentFolder(int list, int index, std::string* out);
bool SaveRecentFolder(int list, int index, const std::string& folder);

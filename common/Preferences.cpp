/*
 * Reads and writes the program's settings as numbers and texts in the registry store, nearly all
 * in the user's hive under one subkey per topic. Small helpers build the key path and supply
 * defaults, and the public functions add the value names and conversions. No value is cached, so
 * each getter asks the store again. Several getters also write the default they return, so reading
 * a setting can change the store.
 */
#include "common/Preferences.h"

#include "common/CLocaleNumbers.h"
#include "common/RegistryAccess.h"
#include "platform/Units.h"

using platform::RegHive;

namespace {

const char kMainWnd[] = "MainWnd";
const char kPrefGeneral[] = "PrefGeneral";
const char kPrefUnitGrid[] = "PrefUnitGrid";
const char kPrefCdWrite[] = "PrefCdWrite";
const char kPrefCms[] = "PrefCMS";
const char kCustomPaperSize[] = "CustomPaperSize";
const char kExport[] = "Export";

const char* const kPaletteKeys[] = {"PaletteImage", "PaletteClipart", "PaletteTemplate"};
const char* const kRecentKeys[] = {"PaletteImage", "PaletteClipart", "PaletteTemplate", "SelectJob",
                                   "SelectTemplate"};
// Bounds both the lists in kRecentKeys and the folders kept per list; raising it for more folders
// would also let list numbers run past the array.
constexpr int kRecentCount = 5;

constexpr double kMmToInch = 0.03937008;

// With writeBack a missing value is stored as its default, so later reads find it. The outcome of
// that write is ignored: the caller gets the default either way.
std::uint32_t ReadUserDword(const char* subkey, const char* name, std::uint32_t missing,
                            bool writeBack)
{
    std::uint32_t value = 0;
    if (ReadRegDword(RegHive::User, RegKeyPath(subkey), name, &value))
        return value;
    if (writeBack)
        WriteRegDword(RegHive::User, RegKeyPath(subkey), name, missing);
    return missing;
}

bool WriteUserDword(const char* subkey, const char* name, std::uint32_t value)
{
    return WriteRegDword(RegHive::User, RegKeyPath(subkey), name, value);
}

bool ReadUserText(const char* subkey, const std::string& name, std::string* out)
{
    return ReadRegString(RegHive::User, RegKeyPath(subkey), name, out);
}

bool WriteUserText(const char* subkey, const std::string& name, const std::string& value)
{
    return WriteRegString(RegHive::User, RegKeyPath(subkey), name, value);
}

// A stored grid step; the default when missing or not a number.
bool ReadGridSize(const char* name, double* out)
{
    std::string text;
    return ReadUserText(kPrefUnitGrid, name, &text) && ParseDecimalNumber(text, out);
}

}  // namespace

bool IsGridVisible()
{
    return ReadUserDword(kMainWnd, "VisibleGrid", 0, false) != 0;
}

bool SetGridVisible(bool visible)
{
    return WriteUserDword(kMainWnd, "VisibleGrid", visible ? 1 : 0);
}

bool GetSystemVersion(std::uint32_t* out)
{
    return ReadRegDword(RegHive::Machine, kRegRootPath, "SYSTEMVERSION", out);
}

int GetDisplaySplash()
{
    return static_cast<int>(ReadUserDword(kPrefGeneral, "DISPLAY_SPLASH", 1, true));
}

bool SetDisplaySplash(int value)
{
    // A negative value survives the round trip: -1 is stored as 4294967295 and the getter's cast
    // makes it -1 again.
    return WriteUserDword(kPrefGeneral, "DISPLAY_SPLASH", static_cast<std::uint32_t>(value));
}

int GetDisplayEmptyGroupMessage()
{
    return static_cast<int>(ReadUserDword(kPrefGeneral, "DISPLAY_MES_EMPTY_IG", 1, true));
}

bool SetDisplayEmptyGroupMessage(int value)
{
    return WriteUserDword(kPrefGeneral, "DISPLAY_MES_EMPTY_IG", static_cast<std::uint32_t>(value));
}

int GetAutoRotate()
{
    return static_cast<int>(ReadUserDword(kPrefGeneral, "AUTOROTATE", 0, true));
}

bool SetAutoRotate(int value)
{
    return WriteUserDword(kPrefGeneral, "AUTOROTATE", static_cast<std::uint32_t>(value));
}

// The user's own value wins. Otherwise the machine's value is read and copied to the user, after
// which a change of the machine's value no longer reaches this user.
int GetUnitType()
{
    std::uint32_t unit = 0;
    if (ReadRegDword(RegHive::User, RegKeyPath(kPrefUnitGrid), "UNIT_TYPE", &unit))
        return static_cast<int>(unit);
    ReadRegDword(RegHive::Machine, kRegRootPath, "UNIT_TYPE", &unit);
    WriteUserDword(kPrefUnitGrid, "UNIT_TYPE", unit);
    return static_cast<int>(unit);
}

bool SetUnitType(int unit)
{
    return WriteUserDword(kPrefUnitGrid, "UNIT_TYPE", static_cast<std::uint32_t>(unit));
}

double GetGridSizeIn()
{
    double size = 0.5;
    // The literal is repeated so that the default does not depend on what a failed parse left in
    // `size`.
    return ReadGridSize("GRID_SIZE_IN", &size) ? size : 0.5;
}

bool SetGridSizeIn(double size)
{
    return WriteUserText(kPrefUnitGrid, "GRID_SIZE_IN", FormatFixedNumber(size));
}

double GetGridSizeMm()
{
    double size = 10.0;
    return ReadGridSize("GRID_SIZE_MM", &size) ? size : 10.0;
}

bool SetGridSizeMm(double size)
{
    return WriteUserText(kPrefUnitGrid, "GRID_SIZE_MM", FormatFixedNumber(size));
}

// The grid step in inches, whichever unit is chosen. The inch setting is used as it is; for other
// units the millimetre setting is converted, so 10 mm gives 0.3937008.
double GetGridSizeInches()
{
    const int unit = GetUnitType();
    if (unit == kUnitInch)
        return GetGridSizeIn();
    double mm = 0;
    if (ReadGridSize("GRID_SIZE_MM", &mm))
        return mm * kMmToInch;
    // Without a usable stored step, millimetres fall back to the same 10 mm as GetGridSizeMm; any
    // other unit gets 0, which a caller must not divide by.
    return unit == kUnitMm ? 10.0 * kMmToInch : 0.0;
}

int GetCdWriteUsed()
{
    return static_cast<int>(ReadUserDword(kPrefCdWrite, "USED", 0, false));
}

bool SetCdWriteUsed(int value)
{
    return WriteUserDword(kPrefCdWrite, "USED", static_cast<std::uint32_t>(value));
}

bool GetCdWriteApplication(std::string* out)
{
    return ReadUserText(kPrefCdWrite, "APPLICATION", out);
}

bool SetCdWriteApplication(const std::string& application)
{
    return WriteUserText(kPrefCdWrite, "APPLICATION", application);
}

bool GetCdWriteOthers(std::string* out)
{
    return ReadUserText(kPrefCdWrite, "OTHERS", out);
}

bool SetCdWriteOthers(const std::string& program)
{
    return WriteUserText(kPrefCdWrite, "OTHERS", program);
}

int GetColorSpace()
{
    return static_cast<int>(ReadUserDword(kPrefCms, "COLOR_SPACE", 1, true));
}

bool SetColorSpace(int space)
{
    return WriteUserDword(kPrefCms, "COLOR_SPACE", static_cast<std::uint32_t>(space));
}

int GetColorSpaceNoProfile()
{
    return static_cast<int>(ReadUserDword(kPrefCms, "COLOR_SPACE_NO_PROFILE", 1, true));
}

bool SetColorSpaceNoProfile(int space)
{
    return WriteUserDword(kPrefCms, "COLOR_SPACE_NO_PROFILE", static_cast<std::uint32_t>(space));
}

// A missing switch counts as the first use of colour management: it is turned on and both colour
// spaces are set to 1, replacing values stored earlier. A space set before the switch exists is
// therefore lost at the next call.
int GetCmsConversion()
{
    std::uint32_t on = 0;
    if (ReadRegDword(RegHive::User, RegKeyPath(kPrefCms), "CMS_CONV", &on))
        return static_cast<int>(on);
    WriteUserDword(kPrefCms, "CMS_CONV", 1);
    WriteUserDword(kPrefCms, "COLOR_SPACE", 1);
    WriteUserDword(kPrefCms, "COLOR_SPACE_NO_PROFILE", 1);
    return 1;
}

bool SetCmsConversion(int on)
{
    return WriteUserDword(kPrefCms, "CMS_CONV", static_cast<std::uint32_t>(on));
}

bool GetMonitorProfile(std::string* out)
{
    return ReadUserText(kPrefCms, "MONITOR_PROFILE", out);
}

bool SetMonitorProfile(const std::string& path)
{
    return WriteUserText(kPrefCms, "MONITOR_PROFILE", path);
}

bool CheckColorProfileInstalled()
{
    // With conversion off no profile is needed. The switch is read first because that call may
    // reset the colour space which the next line reads.
    if (GetCmsConversion() == 0)
        return true;
    return IsColorProfileInstalled(GetColorSpace());
}

bool IsColorProfileInstalled(int space)
{
    // The three working spaces are built into the program from their
    // published primaries, so they are present whenever the space is known.
    return space >= 0 && space <= 3;
}

// The count is stored apart from the texts: SetCustomPaperSize does not raise it, so whoever adds
// or removes a size must set both.
int GetCustomPaperSizeCount()
{
    return static_cast<int>(ReadUserDword(kCustomPaperSize, "NUM", 0, true));
}

bool SetCustomPaperSizeCount(int count)
{
    return WriteUserDword(kCustomPaperSize, "NUM", static_cast<std::uint32_t>(count));
}

bool GetCustomPaperSize(int index, std::string* out)
{
    // The index itself is the value's name, as in "0" or "12", and its range is not checked here.
    return ReadUserText(kCustomPaperSize, std::to_string(index), out);
}

bool SetCustomPaperSize(int index, const std::string& text)
{
    return WriteUserText(kCustomPaperSize, std::to_string(index), text);
}

int GetExportSelectApp()
{
    return static_cast<int>(ReadUserDword(kExport, "SelectApp", 0, false));
}

bool SetExportSelectApp(int value)
{
    return WriteUserDword(kExport, "SelectApp", static_cast<std::uint32_t>(value));
}

int GetThumbSize(int kind)
{
    // Keeps the index inside kPaletteKeys. The 0 returned here is also the default for a size not
    // yet stored.
    if (kind < 0 || kind > 2)
        return 0;
    return static_cast<int>(ReadUserDword(kPaletteKeys[kind], "ThumbSize", 0, true));
}

bool SetThumbSize(int kind, int size)
{
    if (kind < 0 || kind > 2)
        return false;
    return WriteUserDword(kPaletteKeys[kind], "ThumbSize", static_cast<std::uint32_t>(size));
}

// Here and in the three functions below, `key` is the full key path; it does not pass through
// RegKeyPath as the fixed subkeys do.
int LoadListStyle(const std::string& key, int defaultStyle)
{
    std::uint32_t style = 0;
    if (!ReadRegDword(RegHive::User, key, "ListStyle", &style))
        return defaultStyle;
    // Any stored number other than 0 reads as style 1, so callers see 0, 1 or their own default.
    return style != 0 ? 1 : 0;
}

bool SaveListStyle(const std::string& key, int style)
{
    return WriteRegDword(RegHive::User, key, "ListStyle", style == 1 ? 1 : 0);
}

bool LoadLastFolder(const std::string& key, std::string* out)
{
    return ReadRegString(RegHive::User, key, "LastFolder", out);
}

bool SaveLastFolder(const std::string& key, const std::string& folder)
{
    return WriteRegString(RegHive::User, key, "LastFolder", folder);
}

bool LoadRecentFolder(int list, int index, std::string* out)
{
    // Cleared before the range check, so a refused call does not leave an earlier folder in the
    // caller's string.
    if (out)
        out->clear();
    if (list < 0 || list >= kRecentCount || index < 0 || index >= kRecentCount)
        return false;
    // Indexes count from 0 but the stored names from 1: index 0 is "Recent1" and index 4 is
    // "Recent5".
    return ReadUserText(kRecentKeys[list], "Recent" + std::to_string(index + 1), out);
}

bool SaveRecentFolder(int list, int index, const std::string& folder)
{
    if (list < 0 || list >= kRecentCount || index < 0 || index >= kRecentCount)
        return false;
    return WriteUserText(kRecentKeys[list], "Recent" + std::to_string(index + 1), folder);
}

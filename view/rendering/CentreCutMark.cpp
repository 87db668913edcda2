/*
 * Reads the cut mark's colours, width and dash lengths from the user's registry settings and
 * paints the mark as a column of filled rectangles. Drawing reads the style afresh on each call,
 * so a changed setting takes effect at the next page without a restart.
 */
#include "view/rendering/CentreCutMark.h"

#include "common/RegistryAccess.h"
#include "platform/gfx/Dc.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr char kDefaultColours[] = "505050,C8C8C8";
constexpr char kDefaultDashes[] = "25,200";
constexpr int kDefaultWidth = 3;

FlColorRef HexColour(const std::string& text)
{
    // The number is split by bytes from the top: "C86432" gives red 200, green 100 and blue 50.
    const long value = std::strtol(text.c_str(), nullptr, 16);
    return MakeFlColorRef((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// An entry that is present but empty counts as missing and gets the fallback.
std::string ReadText(const char* name, const char* fallback)
{
    std::string text;
    ReadRegString(platform::RegHive::User, kRegRootPath, name, &text);
    return text.empty() ? fallback : text;
}

}  // namespace

bool CentreCutMarkStyle::ParseColours(const std::string& text, FlColorRef* first, FlColorRef* second)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    *first = HexColour(text.substr(0, comma));
    *second = HexColour(text.substr(comma + 1));
    return true;
}

std::vector<int> CentreCutMarkStyle::ParseDashes(const std::string& text)
{
    std::vector<int> dashes;
    std::size_t start = 0;
    // `start` may equal the size after a trailing comma: "25," leaves start at 3, the part read
    // there is empty and the list ends with 25 alone.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part.empty())
            break;
        const long value = std::strtol(part.c_str(), nullptr, 0);
        if (value > 0 && value <= INT32_MAX)
            dashes.push_back(static_cast<int>(value));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return dashes;
}

bool CentreCutMarkStyle::Read(bool printing, CentreCutMarkStyle* out)
{
    CentreCutMarkStyle style;
    if (!ParseColours(ReadText(printing ? "TomboPrintColor" : "TomboExportColor", kDefaultColours), &style.first,
                      &style.second))
        return false;
    std::uint32_t width = 0;
    ReadRegDword(platform::RegHive::User, kRegRootPath, printing ? "TomboPrintWidth" : "TomboExportWidth", &width);
    // A width of 0 or above 65535 falls back to 3 pixels.
    style.width = width == 0 || width > 0xFFFF ? kDefaultWidth : static_cast<int>(width);
    style.dashes = ParseDashes(ReadText(printing ? "TomboPrintDotWidth" : "TomboExportDotWidth", kDefaultDashes));
    if (style.dashes.empty())
        return false;
    *out = std::move(style);
    return true;
}

bool DrawCentreCutMark(gfx::Dc* dc, const FlRect& area)
{
    CentreCutMarkStyle style;
    if (!dc || !CentreCutMarkStyle::Read(dc->IsPrinting(), &style))
        return false;
    const FlSize device = dc->LPtoDP(FlSize{(area.right - area.left) / 2, std::abs(area.bottom - area.top)});
    const int x = std::abs(device.cx);
    const int end = std::abs(device.cy);
    const int saved = dc->SaveDC();
    // In text mode one logical unit is one device pixel, so the pixel values computed above can be
    // used as coordinates as they are.
    dc->SetMapMode(gfx::MapMode::Text);
    // A flat-ended dash of the pen's width is exactly this rectangle.
    const int left = x - style.width / 2;
    std::size_t i = 0;
    for (int y = 0; y < end;) {
        // Colours and lengths advance separately. With 25,200 the first colour is always 25 long
        // and the second 200; with 10,20,30 the first colour gets 10, then 30, then 20.
        for (const FlColorRef colour : {style.first, style.second}) {
            const int length = style.dashes[i];
            dc->FillSolidRect({left, y, left + style.width, y + length}, colour);
            y += length;
            i = (i + 1) % style.dashes.size();
        }
    }
    dc->RestoreDC(saved);
    return true;
}

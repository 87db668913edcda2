/*
 * Checks that the default font takes its face, character set and pitch from a registered source,
 * and that a fixed face stands in when the source has none or is null. The source is registered
 * for the whole process by pointer, so a test that registers a local object sets it back to null
 * before that object goes away. The language of the system locale decides which row is expected.
 */
#include "common/DefaultLogFont.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class TableWithDefaults : public DefaultFontSource {
public:
    bool GetDefaultFace(bool japanese, Face* out) const override
    {
        *out = japanese ? Face{"MS Gothic", 128, 49} : Face{"Arial", 0, 34};
        return true;
    }
};

class EmptyTable : public DefaultFontSource {
public:
    bool GetDefaultFace(bool, Face*) const override { return false; }
};

TEST(DefaultLogFont, TakesTheFaceOfTheApplicationsDefaultFont)
{
    const TableWithDefaults table;
    SetDefaultFontSource(&table);
    FlLogFont font;
    // The expected font keeps its default weight, so this value has to be overwritten by the call.
    font.weight = 700;
    ASSERT_TRUE(GetDefaultLogFont(&font));
    SetDefaultFontSource(nullptr);

    FlLogFont expected;
    expected.height = 24;
    expected.outPrecision = 3;
    expected.clipPrecision = 2;
    expected.quality = 1;
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    expected.faceName = japanese ? "MS Gothic" : "Arial";
    expected.charSet = japanese ? 128 : 0;
    expected.pitchAndFamily = japanese ? 49 : 34;
    EXPECT_EQ(font, expected);
}

TEST(DefaultLogFont, FallsBackWithoutADefaultFont)
{
    const EmptyTable table;
    for (const DefaultFontSource* source : {static_cast<const DefaultFontSource*>(&table),
                                            static_cast<const DefaultFontSource*>(nullptr)}) {
        SetDefaultFontSource(source);
        FlLogFont font;
        ASSERT_TRUE(GetDefaultLogFont(&font));
        EXPECT_EQ(font.faceName, kFallbackFontFace);
        EXPECT_EQ(font.height, 24);
    }
    SetDefaultFontSource(nullptr);
    EXPECT_FALSE(GetDefaultLogFont(nullptr));
}

}  // namespace

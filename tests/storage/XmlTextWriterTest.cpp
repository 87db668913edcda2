#include "storage/xml/XmlStreamWriterCalls.h"
#include "storage/xml/XmlTextWriter.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Written {
    std::string bytes;
    XmlTextWriter::State state;
};

template <class Make>
Written WriteDirectly(const Make& make, std::size_t chunkSize = 4096)
{
    std::string bytes;
    XmlTextWriter out(
        [&bytes](std::string_view chunk) {
            bytes += chunk;
            return true;
        },
        chunkSize);
    make(out);
    return {bytes, out.GetState()};
}

// Qt's writer set up as the image information files are written.
template <class Make>
std::string WriteThroughQt(const Make& make, bool* hadError = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    XmlStreamWriterCalls calls(writer);
    make(calls);
    if (hadError)
        *hadError = writer.hasError();
    return buffer.data().toStdString();
}

// The text as an attribute value and as element text.
auto TextDocument(const std::string& text)
{
    return [text](auto& out) {
        out.StartDocument();
        out.StartElement("r");
        out.Attribute("a", text);
        out.TextElement("t", text);
        out.EndDocument();
    };
}

// Whether Qt's writer writes something else than the text: what
// QString::fromUtf8 replaces or drops, or what the writer leaves out.
bool QtChanges(const std::string& text)
{
    bool hadError = false;
    WriteThroughQt(TextDocument(text), &hadError);
    const QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return hadError || converted.toUtf8().toStdString() != text;
}

}  // namespace

TEST(XmlTextWriter, LaysOutEveryNestingAsQtDoes)
{
    struct Row {
        const char* name;
        std::function<void(XmlTextWriter&)> direct;
        std::function<void(XmlStreamWriterCalls&)> qt;
    };
    // Each script once, written against both writers.
#define FL_SCRIPT(name, ...) {name, [](XmlTextWriter& out) { __VA_ARGS__ }, [](XmlStreamWriterCalls& out) { __VA_ARGS__ }}
    const Row rows[] = {
        FL_SCRIPT("an empty root", out.StartDocument(); out.StartElement("root"); out.Attribute("a", "1");
                  out.EndElement(); out.EndDocument();),
        FL_SCRIPT("open elements closed by the end", out.StartDocument(); out.StartElement("root");
                  out.StartElement("a"); out.StartElement("b"); out.TextElement("c", "x"); out.EndDocument();),
        FL_SCRIPT("every kind of child", out.StartDocument(); out.StartElement("root");
                  out.Attribute("n", -7LL); out.TextElement("t", "text"); out.EmptyElement("e");
                  out.Attribute("k", "v"); out.TextElement("empty", ""); out.StartElement("nested");
                  out.TextElement("min", LLONG_MIN); out.TextElement("max", LLONG_MAX);
                  out.TextElement("zero", 0LL); out.EndElement(); out.StartElement("none"); out.EndElement();
                  out.EndElement(); out.EndDocument();),
        FL_SCRIPT("an empty element last, then one alone", out.StartDocument(); out.StartElement("root");
                  out.StartElement("a"); out.EmptyElement("b"); out.EmptyElement("c"); out.EndElement();
                  out.StartElement("d"); out.EmptyElement("e"); out.EndElement(); out.EmptyElement("f");
                  out.EndElement(); out.EndDocument();),
        FL_SCRIPT("deep nesting", out.StartDocument(); out.StartElement("l1"); out.StartElement("l2");
                  out.StartElement("l3"); out.StartElement("l4"); out.StartElement("l5");
                  out.TextElement("l6", "deep"); out.EndElement(); out.EndElement(); out.TextElement("x", 1LL);
                  out.EndElement(); out.EndElement(); out.EndElement(); out.EndDocument();),
        FL_SCRIPT("an empty root element", out.StartDocument(); out.EmptyElement("root");
                  out.Attribute("a", "b"); out.EndDocument();),
    };
#undef FL_SCRIPT
    for (const Row& row : rows) {
        const Written direct = WriteDirectly(row.direct);
        EXPECT_EQ(direct.state, XmlTextWriter::State::kWriting) << row.name;
        EXPECT_EQ(direct.bytes, WriteThroughQt(row.qt)) << row.name;
    }
}

TEST(XmlTextWriter, EscapesTextsAsQtDoes)
{
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    const std::string texts[] = {
        ascii,
        "\"quoted\" 'single' & <tag> ]]> &amp;",
        "tab\tline\nreturn\rend",
        "\t\n\r",
        "\x7F and C1 \xC2\x80\xC2\x9F",
        "Zo\xC3\xAB \xE2\x82\xAC \xE6\xBC\xA2 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
        "noncharacters \xEF\xB7\x90 \xF0\x9F\xBF\xBE \xEF\xBF\xBD",
        "a byte-order mark inside \xEF\xBB\xBF stays",
        "C:\\Photos\\a/b.jpg",
        "",
        "&",
    };
    for (const std::string& text : texts) {
        const Written direct = WriteDirectly(TextDocument(text));
        EXPECT_EQ(direct.state, XmlTextWriter::State::kWriting) << text;
        EXPECT_EQ(direct.bytes, WriteThroughQt(TextDocument(text))) << text;
    }
}

// Every text of one or two bytes, and the three- and four-byte ones around
// the edges of UTF-8's ranges, is either written as Qt writes it or refused,
// and refused only when Qt would change it.
TEST(XmlTextWriter, WritesEveryShortTextAsQtOrRefusesOnlyWhatQtWouldChange)
{
    std::vector<std::string> texts;
    for (int first = 0; first < 256; ++first) {
        texts.push_back(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second)
            texts.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBB, 0xBE, 0xBF, 0xC0, 0xFF};
    for (int lead = 0xE0; lead < 0x100; ++lead) {
        for (const int second : edges) {
            for (const int third : edges) {
                const std::string three{static_cast<char>(lead), static_cast<char>(second),
                                        static_cast<char>(third)};
                texts.push_back(three);
                texts.push_back(three + "\x80");
                texts.push_back(three + "\xBF");
                texts.push_back("x" + three);
            }
        }
    }
    int refused = 0;
    for (const std::string& text : texts) {
        const Written direct = WriteDirectly(TextDocument(text));
        if (direct.state == XmlTextWriter::State::kTextRefused) {
            ++refused;
            EXPECT_TRUE(QtChanges(text)) << "refused needlessly: " << testing::PrintToString(text);
        } else {
            ASSERT_EQ(direct.state, XmlTextWriter::State::kWriting);
            EXPECT_EQ(direct.bytes, WriteThroughQt(TextDocument(text))) << testing::PrintToString(text);
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(XmlTextWriter, RefusesWhatQtWouldChange)
{
    const std::string texts[] = {
        std::string("nul\0inside", 10),
        "bell\x07",
        "\x1F",
        "\x0B\x0C",
        "\xEF\xBF\xBE",
        "\xEF\xBF\xBF",
        "\xEF\xBB\xBF" "leading byte-order mark",
        "\xFF",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "past U+10FFFF \xF4\x90\x80\x80",
        "cut short \xE2\x82",
        "stray \x80",
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(QtChanges(text)) << testing::PrintToString(text);
        const Written direct = WriteDirectly(TextDocument(text));
        EXPECT_EQ(direct.state, XmlTextWriter::State::kTextRefused) << testing::PrintToString(text);
        // Nothing after the refusal reaches the sink: the text was in the
        // first chunk, which never went.
        EXPECT_EQ(direct.bytes, "") << testing::PrintToString(text);
    }
}

TEST(XmlTextWriter, HandsFullChunksToTheSinkAndTheRestAtTheEnd)
{
    const auto document = [](auto& out) {
        out.StartDocument();
        out.StartElement("root");
        for (int k = 0; k < 500; ++k) {
            out.StartElement("record");
            out.Attribute("id", static_cast<long long>(k));
            out.TextElement("name", "photo & co");
            out.EndElement();
        }
        out.EndDocument();
    };
    constexpr std::size_t kChunk = 256;
    std::vector<std::string> chunks;
    XmlTextWriter out(
        [&chunks](std::string_view chunk) {
            chunks.emplace_back(chunk);
            return true;
        },
        kChunk);
    document(out);
    EXPECT_EQ(out.GetState(), XmlTextWriter::State::kWriting);
    ASSERT_GT(chunks.size(), 10u);
    std::string whole;
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        if (k + 1 < chunks.size()) {
            EXPECT_GE(chunks[k].size(), kChunk) << k;
        }
        // Never much more than a chunk: one call's bytes at the most.
        EXPECT_LT(chunks[k].size(), kChunk + 64) << k;
        whole += chunks[k];
    }
    EXPECT_EQ(whole, WriteThroughQt(document));
}

TEST(XmlTextWriter, StopsWhenTheSinkFails)
{
    int calls = 0;
    XmlTextWriter out(
        [&calls](std::string_view) {
            ++calls;
            return calls < 2;
        },
        64);
    out.StartDocument();
    out.StartElement("root");
    for (int k = 0; k < 100; ++k)
        out.TextElement("name", "a text long enough to fill chunks");
    out.EndDocument();
    EXPECT_EQ(out.GetState(), XmlTextWriter::State::kSinkFailed);
    EXPECT_EQ(calls, 2);
}

// A document whose root's children are written in parts by writers of
// their own, put in between as the program does with a long list, is the
// document one writer makes.
TEST(XmlTextWriter, ADocumentWrittenInPartsIsTheWholeOne)
{
    const auto children = [](auto& out, int first) {
        out.StartElement("item");
        out.Attribute("id", static_cast<long long>(first));
        out.TextElement("name", "a & b");
        out.EmptyElement("none");
        out.StartElement("nested");
        out.TextElement("n", static_cast<long long>(first + 1));
        out.EndElement();
        out.EndElement();
        out.StartElement("open");
        out.EmptyElement("last");
    };
    const std::string whole = WriteThroughQt([&](XmlStreamWriterCalls& out) {
        out.StartDocument();
        out.StartElement("root");
        out.Attribute("version", "2.0");
        children(out, 1);
        out.EndElement();
        children(out, 3);
        out.EndElement();
        out.EndElement();
        out.EndDocument();
    });
    std::string parts;
    const auto toParts = [&parts](std::string_view bytes) {
        parts += bytes;
        return true;
    };
    XmlTextWriter out(toParts, 16);
    out.StartDocument();
    out.StartElement("root");
    out.Attribute("version", "2.0");
    out.HandContentOver();
    for (const int first : {1, 3}) {
        // Elements a part leaves open are closed at its end.
        XmlTextWriter part(toParts, XmlTextWriter::Inside{1}, 16);
        children(part, first);
        part.EndPart();
        // An end too many stays within the part.
        part.EndElement();
        part.EndPart();
        EXPECT_EQ(part.GetState(), XmlTextWriter::State::kWriting);
    }
    out.EndElement();
    out.EndDocument();
    EXPECT_EQ(out.GetState(), XmlTextWriter::State::kWriting);
    EXPECT_EQ(parts, whole);
}

// What a reader gives back of a text is the text written, whichever writer
// wrote it: XML readers turn a raw carriage return (alone or before a line
// feed) into a line feed and a raw tab or line feed in an attribute into a
// space, so those must reach the file as references.
TEST(XmlTextWriter, TabsLineFeedsAndCarriageReturnsReadBackUnchanged)
{
    const std::string texts[] = {
        "\t", "\n", "\r", "\r\n", "\n\r", "\r\r", "\t\t", "\n\n", "\r\n\t\r",
        "Au\rtumn.jpg", "a\r\nb", "a\n\rb", "line one\r\nline two\r\n", "\rlead", "trail\r",
        "a\tb\nc\rd & <e> \"f\"", "  \r  \t  \n  ",
    };
    const auto readBack = [](const std::string& bytes, std::string* attribute, std::string* text) {
        QXmlStreamReader reader(QByteArray::fromStdString(bytes));
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("r")) {
                *attribute = reader.attributes().value(QLatin1String("a")).toString().toStdString();
            } else if (reader.name() == QLatin1String("t")) {
                *text = reader.readElementText().toStdString();
            }
        }
        return !reader.hasError();
    };
    for (const std::string& text : texts) {
        const Written direct = WriteDirectly(TextDocument(text));
        ASSERT_EQ(direct.state, XmlTextWriter::State::kWriting) << testing::PrintToString(text);
        EXPECT_EQ(direct.bytes, WriteThroughQt(TextDocument(text))) << testing::PrintToString(text);
        std::string attribute;
        std::string element;
        ASSERT_TRUE(readBack(direct.bytes, &attribute, &element)) << testing::PrintToString(direct.bytes);
        EXPECT_EQ(attribute, text) << testing::PrintToString(text);
        EXPECT_EQ(element, text) << testing::PrintToString(text);
    }
    // The way round Qt's writer, taken when a text holds what XmlTextWriter
    // refuses (the control is left out), keeps them as well.
    std::string attribute;
    std::string element;
    ASSERT_TRUE(readBack(WriteThroughQt(TextDocument("a\rb\x07\r\nc")), &attribute, &element));
    EXPECT_EQ(attribute, "a\rb\r\nc");
    EXPECT_EQ(element, "a\rb\r\nc");
}

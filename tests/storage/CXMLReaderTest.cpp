/*
 * Checks what a subclass of CXMLReader can rely on. The root of a well-formed document is handed
 * over once and the read gives 0, while input that cannot be parsed, or that has a DOCTYPE, gives
 * -1 and hands nothing over. LambdaReader plays the subclass: it passes the root to a given
 * function and counts the calls. The input is a file for Read and a string for ReadFromText, and
 * the refusals are checked through both. The last tests cover an exception from the function,
 * namespaces, and use from several threads.
 */
#include "storage/xml/CXMLReader.h"
#include "storage/xml/XMLHelpers.h"
#include "XmlTestSupport.h"

#include <xercesc/dom/DOM.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using xercesc::DOMElement;

namespace {

class CXMLReaderTest : public ::testing::Test {
protected:
    // Only forms the name and creates nothing, so a test can also ask for a file that does not
    // exist.
    std::string Path(const std::string& name) const
    {
        return dir_.path().toStdString() + "/" + name;
    }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        EXPECT_TRUE(WriteWholeFile(path, bytes)) << path;
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(CXMLReaderTest, AWellFormedFileIsHandedOverWhole)
{
    // The space, the apostrophe and the two-byte letter check that a file with such a name still
    // opens.
    const std::string path = Write("Zo\xC3\xAB's map.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                           "<r><a>1</a></r>\n");
    int a = 0;
    LambdaReader reader(
        [&](DOMElement* root) {
            ReadXMLChildInt(root, "a", &a);
            return 17;  // not used by Read
        },
        path.c_str(), false);
    EXPECT_EQ(reader.Read(), 0);
    EXPECT_EQ(reader.calls, 1);
    EXPECT_EQ(a, 1);
    EXPECT_STREQ(reader.GetFileName(), path.c_str());
    EXPECT_FALSE(reader.GetNamespaces());
}

TEST_F(CXMLReaderTest, WhatCannotBeParsedFailsWithoutHandingAnythingOver)
{
    struct Row {
        const char* name;
        const char* content;  // null: no file
    };
    // The last two rows fail on single bytes: XML 1.0 does not allow the character 1 at all, and
    // C3 opens a two-byte UTF-8 sequence that the following < cannot complete.
    const Row rows[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not well-formed", "<r><a></r>"},
        {"two roots", "<r/><s/>"},
        {"text only", "hello"},
        {"an undeclared entity", "<r>&nope;</r>"},
        {"a control character", "<r>\x01</r>"},
        {"bad UTF-8 in a UTF-8 file", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3</r>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = row.content ? Write("bad.xml", row.content) : Path("missing.xml");
        LambdaReader reader(nullptr, path.c_str(), false);
        EXPECT_EQ(reader.Read(), -1);
        EXPECT_EQ(reader.calls, 0);
    }
    // A null name and the path of a folder fail with the same -1 as a missing file.
    LambdaReader unnamed(nullptr, nullptr, false);
    EXPECT_EQ(unnamed.Read(), -1);
    LambdaReader folder(nullptr, dir_.path().toStdString().c_str(), false);
    EXPECT_EQ(folder.Read(), -1);
    EXPECT_EQ(folder.calls, 0);
}

// Reports go to the storage logging category.
TEST_F(CXMLReaderTest, ParseErrorsAreReportedToTheStorageLog)
{
    // Qt takes the handler as a plain function pointer, so the lambda may capture nothing and has
    // to write to statics. These outlive the test, hence the clearing when it is run again.
    static std::vector<std::string> categories;
    static std::vector<std::string> messages;
    categories.clear();
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& message) {
            categories.push_back(context.category ? context.category : "");
            messages.push_back(message.toStdString());
        });
    LambdaReader reader(nullptr, Write("broken.xml", "<r>\n<a></r>").c_str(), false);
    EXPECT_EQ(reader.Read(), -1);
    // The old handler goes back before the assertions, because a failing ASSERT returns at once
    // and would leave this one installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories[0], "folimo.storage");
    EXPECT_NE(messages[0].find("Fatal Error at file \"" + Path("broken.xml") + "\", line 2"),
              std::string::npos)
        << messages[0];
}

// A parser left at its defaults loads external DTDs and expands entities. A
// document with a DOCTYPE (ours have none) is refused before anything is
// loaded or expanded.
class CXMLReaderSafetyTest : public CXMLReaderTest {
protected:
    // Read fails, hands nothing over, and does so at once.
    void ExpectRefusedAtOnce(const std::string& xml, bool namespaces = false)
    {
        const std::string path = Write("hostile.xml", xml);
        for (const bool fromFile : {true, false}) {
            LambdaReader reader(nullptr, path.c_str(), namespaces);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(fromFile ? reader.Read() : reader.ReadFromText(xml), -1);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(reader.calls, 0);
            // The bound is generous for a slow machine, but short enough to show up a long wait
            // for a network or a large expansion.
            EXPECT_LT(elapsed, std::chrono::seconds(2));
        }
    }
};

TEST_F(CXMLReaderSafetyTest, ADoctypeWithAnExternalEntityIsRefused)
{
    // The file exists and can be read, so the refusal cannot be due to a missing target.
    const std::string secret = Write("secret.txt", "the secret");
    const std::string xml = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]>\n"
                            "<r>&x;</r>\n";
    ExpectRefusedAtOnce(xml);
    ExpectRefusedAtOnce(xml, true);
}

TEST_F(CXMLReaderSafetyTest, AnEntityBombIsRefused)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    // Each level defines the next entity as ten references to the one before: lol2 stands for 10
    // copies of lol, lol3 for 100, and lol10 for a thousand million, about 3 GB of text from a
    // document of a few hundred bytes.
    for (int level = 1; level <= 9; ++level) {
        const std::string previous = level == 1 ? "lol" : "lol" + std::to_string(level);
        xml += " <!ENTITY lol" + std::to_string(level + 1) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&" + previous + ";";
        xml += "\">\n";
    }
    xml += "]>\n<lolz>&lol10;</lolz>\n";
    ExpectRefusedAtOnce(xml);
    ExpectRefusedAtOnce(xml, true);
}

TEST_F(CXMLReaderSafetyTest, AnyDoctypeIsRefusedAndNothingIsFetched)
{
    // An external DTD on a port nobody listens on, an internal subset with
    // nothing in it, a bare DOCTYPE, an external parameter entity.
    ExpectRefusedAtOnce("<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>");
    ExpectRefusedAtOnce("<!DOCTYPE r [ ]><r/>");
    ExpectRefusedAtOnce("<!DOCTYPE r><r/>");
    ExpectRefusedAtOnce("<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p\"> %p;]><r/>");
}

TEST_F(CXMLReaderSafetyTest, SchemaHintsAreNotFollowed)
{
    // With namespace and schema processing on (the photo library's readers)
    // a schema location names no file that is loaded: the document reads.
    const std::string xml =
        "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:noNamespaceSchemaLocation=\"http://127.0.0.1:9/r.xsd\"><a>1</a></r>";
    // No function is given, yet the handover is still counted, so calls can show that the document
    // was read.
    LambdaReader reader(nullptr, nullptr, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.ReadFromText(xml), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(reader.calls, 1);
}

TEST_F(CXMLReaderTest, ADomExceptionWhileTakingTheTreeOverFailsTheRead)
{
    // The name starts with a digit and holds a space, so createElement throws a DOMException. It
    // must not leave ReadFromText, which turns it into -1; the count is 1 because the function had
    // already been entered.
    LambdaReader reader([](DOMElement* root) {
        // An element name that XML does not allow.
        root->getOwnerDocument()->createElement(u"1 bad");
        return 0;
    });
    EXPECT_EQ(reader.ReadFromText("<r/>"), -1);
    EXPECT_EQ(reader.calls, 1);
}

TEST_F(CXMLReaderTest, NamespacesAreProcessedOnlyWhenAsked)
{
    const std::string xml = "<p:r xmlns:p=\"urn:x\"><p:a>1</p:a></p:r>";
    for (const bool namespaces : {false, true}) {
        SCOPED_TRACE(namespaces);
        std::u16string local;
        LambdaReader reader(
            [&](DOMElement* root) {
                // Without namespace processing the parser makes nodes that have no local name, and
                // getLocalName gives null. With it, p:r has the local name r.
                local = root->getLocalName() ? root->getLocalName() : u"(none)";
                // Names are the qualified names either way.
                EXPECT_NE(FindXMLChildElement(root, "p:a"), nullptr);
                return 0;
            },
            nullptr, namespaces);
        EXPECT_EQ(reader.ReadFromText(xml), 0);
        EXPECT_EQ(local, namespaces ? u"r" : u"(none)");
    }
}

// The first use of the library may come from several threads at once.
TEST(CXMLReaderThreads, TheLibraryStartsOnceUnderConcurrentFirstUse)
{
    std::atomic<int> successes = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&successes, t] {
            // Each thread parses its own number and starts from -1, which no thread expects. A
            // value mixed up between threads would therefore not count as a success, nor would a
            // read that never set it.
            int value = -1;
            LambdaReader reader([&](DOMElement* root) {
                ReadXMLChildInt(root, "a", &value);
                return 0;
            });
            const std::string xml = "<r><a>" + std::to_string(t) + "</a></r>";
            if (reader.ReadFromText(xml) == 0 && value == t)
                ++successes;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(successes.load(), 8);
}

}  // namespace

/*
 * Checks that CXMLWriter writes a document as indented XML and puts it in place whole or not at
 * all. LambdaWriter plays the subclass, with a function that builds the document, in most tests
 * SmallDocument. Write goes to the named file and WriteToText to a string, both giving 0 on
 * success. After a failure the tests compare the old file byte for byte, and they list the folder
 * to find any temporary left beside the target.
 */
#include "storage/xml/CXMLUniText.h"
#include "storage/xml/CXMLWriter.h"
#include "storage/xml/XMLHelpers.h"
#include "XmlTestSupport.h"

#include <xercesc/dom/DOM.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using xercesc::DOMDocument;
using xercesc::DOMElement;
using xercesc::DOMImplementation;

namespace {

DOMDocument* SmallDocument(LambdaWriter& writer, DOMImplementation* implementation)
{
    DOMDocument* document = writer.CreateDocument(implementation, "jof");
    DOMElement* root = document->getDocumentElement();
    SetXMLAttributeText(root, "version", "2.0");
    // The null text leaves jobInfo without text of its own, so it is printed with its child
    // elements only.
    DOMElement* info = CreateXMLChildElement(document, root, "jobInfo", nullptr);
    CreateXMLChildElement(document, info, "jobName", "Zomer");
    CreateXMLChildElementInt(document, info, "pages", 3);
    return document;
}

class CXMLWriterTest : public ::testing::Test {
protected:
    QString Folder() const { return dir_.path(); }
    std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

    QTemporaryDir dir_;
};

TEST_F(CXMLWriterTest, TheDocumentIsWrittenPrettyPrintedInUtf8)
{
    const std::string path = Path("job.JOF");
    LambdaWriter writer(SmallDocument, path.c_str(), "UTF-8");
    ASSERT_EQ(writer.Write(), 0);
    const std::string written = ReadWholeFile(path);
    // The comparison is exact, so the declaration, the two-space indent and the final line break
    // are all part of what is checked.
    EXPECT_EQ(written,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
              "<jof version=\"2.0\">\n"
              "  <jobInfo>\n"
              "    <jobName>Zomer</jobName>\n"
              "    <pages>3</pages>\n"
              "  </jobInfo>\n"
              "</jof>\n");
    EXPECT_EQ(FolderEntries(Folder()), QStringList{QStringLiteral("job.JOF")});

    std::string inMemory;
    // Writing to memory needs no file name, and a null encoding gives the same bytes as UTF-8
    // does.
    LambdaWriter again(SmallDocument, nullptr, nullptr);
    ASSERT_EQ(again.WriteToText(&inMemory), 0);
    EXPECT_EQ(inMemory, written);
}

TEST_F(CXMLWriterTest, ANewWriteReplacesTheOldFileWhole)
{
    const std::string path = Path("paper.xml");
    // The old file is far longer than the new document, so writing over its start without cutting
    // it off would leave a run of x behind.
    ASSERT_TRUE(WriteWholeFile(path, std::string(100000, 'x')));
    LambdaWriter writer(SmallDocument, path.c_str(), "UTF-8");
    ASSERT_EQ(writer.Write(), 0);
    EXPECT_EQ(ReadWholeFile(path).find("xxxx"), std::string::npos);
    EXPECT_EQ(FolderEntries(Folder()), QStringList{QStringLiteral("paper.xml")});
}

// CI runs as root, so the failures are made without permissions: building
// throws half-way, the encoding cannot be made, no document, and a target
// that is a folder.
TEST_F(CXMLWriterTest, AFailedWriteLeavesTheOldFileByteIdentical)
{
    struct Row {
        const char* name;
        LambdaWriter::Body body;
        const char* encoding;
        int expected;
    };
    // The rows fail at different stages. A name with spaces throws when part of the tree already
    // exists. The Chinese character is used as an element name because US-ASCII output could still
    // hold it in text, as a character reference, but a name allows no such reference. A null
    // document has its own result, whether or not one was created first.
    const Row rows[] = {
        {"building throws half-way",
         [](LambdaWriter& self, DOMImplementation* implementation) {
             DOMDocument* document = SmallDocument(self, implementation);
             CreateXMLChildElement(document, document->getDocumentElement(), "not a name", "x");
             return document;
         },
         "UTF-8", CXMLWriter::kWriteFailed},
        {"an unknown encoding", SmallDocument, "NO-SUCH-ENCODING", CXMLWriter::kWriteFailed},
        {"a name the encoding cannot hold",
         [](LambdaWriter& self, DOMImplementation* implementation) {
             DOMDocument* document = SmallDocument(self, implementation);
             CreateXMLChildElement(document, document->getDocumentElement(), "\xE6\xBC\xA2", "x");
             return document;
         },
         "US-ASCII", CXMLWriter::kWriteFailed},
        {"no document", [](LambdaWriter&, DOMImplementation*) -> DOMDocument* { return nullptr; },
         "UTF-8", CXMLWriter::kWriteNoDocument},
        {"a document made and then not given",
         [](LambdaWriter& self, DOMImplementation* implementation) -> DOMDocument* {
             SmallDocument(self, implementation);
             return nullptr;
         },
         "UTF-8", CXMLWriter::kWriteNoDocument},
    };
    // The bytes 01 and FF make this neither valid XML nor valid UTF-8, so it survives only if the
    // file is left untouched, not if it is read and written again.
    const std::string old = "<?xml version=\"1.0\"?>\n<old>\x01\xFF binary tail</old>\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("job.JOF");
        ASSERT_TRUE(WriteWholeFile(path, old));
        LambdaWriter writer(row.body, path.c_str(), row.encoding);
        EXPECT_EQ(writer.Write(), row.expected);
        EXPECT_EQ(ReadWholeFile(path), old);
        EXPECT_EQ(FolderEntries(Folder()), QStringList{QStringLiteral("job.JOF")});
    }
}

TEST_F(CXMLWriterTest, AFileThatCannotBePutInPlaceFails)
{
    // The target's folder is a file: no temporary can be made beside it.
    ASSERT_TRUE(WriteWholeFile(Path("plain"), "plain"));
    LambdaWriter underFile(SmallDocument, Path("plain/job.JOF").c_str(), "UTF-8");
    EXPECT_EQ(underFile.Write(), CXMLWriter::kWriteFailed);
    EXPECT_EQ(ReadWholeFile(Path("plain")), "plain");

    // The target is a folder with something in it: the rename fails, the
    // folder stays, and no temporary is left beside it.
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("target.xml/inner")));
    LambdaWriter ontoFolder(SmallDocument, Path("target.xml").c_str(), "UTF-8");
    EXPECT_EQ(ontoFolder.Write(), CXMLWriter::kWriteFailed);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("target.xml/inner"))).isDir());
    // The file from the first half of the test is still in the folder, so both names are expected
    // and a third would be a leftover.
    EXPECT_EQ(FolderEntries(Folder()),
              (QStringList{QStringLiteral("plain"), QStringLiteral("target.xml")}));

    LambdaWriter unnamed(SmallDocument, nullptr, "UTF-8");
    EXPECT_EQ(unnamed.Write(), CXMLWriter::kWriteFailed);
    std::string text = "stale";
    // The missing name stops only Write; the same writer can still produce its text after that
    // failure.
    EXPECT_EQ(unnamed.WriteToText(&text), 0);
    EXPECT_NE(text.find("<jobName>Zomer</jobName>"), std::string::npos);
}

TEST_F(CXMLWriterTest, AWriterCanBeUsedAgain)
{
    const std::string path = Path("again.xml");
    int round = 0;
    // The function captures the counter by reference and raises it on each build. Finding round 2
    // in the file shows that the second Write built a new document and replaced the first result.
    LambdaWriter writer(
        [&](LambdaWriter& self, DOMImplementation* implementation) {
            DOMDocument* document = self.CreateDocument(implementation, "r");
            SetXMLAttributeInt(document->getDocumentElement(), "round", ++round);
            return document;
        },
        path.c_str(), "UTF-8");
    EXPECT_EQ(writer.Write(), 0);
    EXPECT_EQ(writer.Write(), 0);
    EXPECT_NE(ReadWholeFile(path).find("round=\"2\""), std::string::npos);
    EXPECT_STREQ(writer.GetEncoding(), "UTF-8");
    EXPECT_STREQ(writer.GetFileName(), path.c_str());
}

}  // namespace

/*
 * Parses an XML file or a text in memory and hands the root element to the derived class. Read
 * loads the whole file first and ReadFromText takes its bytes as given; both end in Parse. Parse
 * sets up a restricted parser, runs it, and calls MakeItemFromDomTree while the parser and its DOM
 * still exist. Exceptions from parsing or from taking the tree over become a report in the storage
 * log and kReadFailed.
 */
#include "storage/xml/CXMLReader.h"

#include "storage/StorageLog.h"
#include "storage/xml/CXMLLocalText.h"
#include "storage/xml/CXMLReaderErrorHandler.h"
#include "storage/xml/CXMLUniText.h"
#include "storage/xml/XMLLibrary.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

using xercesc::XMLUni;

namespace {

// A Xerces parser is given back through release, not delete; the DOM it built goes with it.
struct ReleaseParser {
    void operator()(xercesc::DOMLSParser* parser) const { parser->release(); }
};

// Entity expansion limit for a document that got past the DOCTYPE refusal
// (none can: without a DOCTYPE there are no entities to expand).
constexpr XMLSize_t kEntityExpansionLimit = 1000;

void Configure(xercesc::DOMConfiguration* config, bool namespaces,
               xercesc::SecurityManager* security, xercesc::DOMErrorHandler* handler)
{
    // Our files have no DOCTYPE: refusing every one shuts out external DTDs
    // and entities and entity bombs alike, before anything is expanded.
    config->setParameter(XMLUni::fgDOMDisallowDoctype, true);
    // This setting and the next do not depend on the refusal above: even if a DOCTYPE were let
    // through, no external DTD would be loaded and the library would resolve no entity by itself.
    config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    // Keeps schemas named in the document from being fetched, which matters when the namespaces
    // flag turns schema processing on below.
    config->setParameter(XMLUni::fgXercesLoadSchema, false);
    config->setParameter(XMLUni::fgXercesSecurityManager, security);
    // Validation "automatic" (only where a grammar is given, and none can
    // be); namespaces and schema processing by the reader's flag.
    config->setParameter(XMLUni::fgDOMValidate, false);
    config->setParameter(XMLUni::fgDOMValidateIfSchema, true);
    config->setParameter(XMLUni::fgDOMNamespaces, namespaces);
    config->setParameter(XMLUni::fgXercesSchema, namespaces);
    config->setParameter(XMLUni::fgDOMErrorHandler, handler);
}

// The whole file; false when it is not a regular file or cannot be read.
bool ReadFileBytes(const std::string& path, std::string* out)
{
    // With an error_code a missing path gives false here instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return false;
        char buffer[16384];
        // The last block usually comes up short, which makes read fail although bytes arrived; the
        // gcount test keeps them. A file of 40000 bytes is appended as 16384, 16384 and 7232, and
        // the next read gives 0 and ends the loop.
        while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
            out->append(buffer, static_cast<std::size_t>(file.gcount()));
        // Reaching the end sets only eofbit and failbit, so badbit is what tells a real read
        // error. An empty file counts as read and is left for the parser to reject.
        return !file.bad();
    } catch (const std::exception&) {
        return false;
    }
}

// The message goes through CXMLLocalText so that a null one adds an empty text.
std::string ExceptionReport(const char* context, const XMLCh* message)
{
    return std::string(context) + "\n   Message: " + CXMLLocalText(message).Text();
}

}  // namespace

CXMLReader::CXMLReader(const char* fileName, bool namespaces)
    : namespaces_(namespaces)
{
    if (fileName)
        fileName_ = fileName;
}

CXMLReader::~CXMLReader() = default;

int CXMLReader::Read()
{
    if (!fileName_) {
        ReportStorageProblem("Error while parsing\n   Message: no file name");
        return kReadFailed;
    }
    std::string content;
    if (!ReadFileBytes(*fileName_, &content)) {
        ReportStorageProblem("Error while parsing '" + *fileName_ +
                             "'\n   Message: the file cannot be read");
        return kReadFailed;
    }
    return Parse(content.data(), content.size());
}

int CXMLReader::ReadFromText(std::string_view xml)
{
    return Parse(xml.data(), xml.size());
}

int CXMLReader::Parse(const char* data, std::size_t size)
{
    xercesc::DOMImplementation* implementation = XMLLibrary::LoadSaveImplementation();
    if (!implementation)
        return kReadFailed;
    const std::string name = fileName_ ? *fileName_ : std::string("(memory)");
    try {
        // The handler and the security manager are declared before the parser and so destroyed
        // after it: its configuration is given their addresses.
        CXMLReaderErrorHandler handler;
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(kEntityExpansionLimit);
        std::unique_ptr<xercesc::DOMLSParser, ReleaseParser> parser(
            static_cast<xercesc::DOMImplementationLS*>(implementation)
                ->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
        Configure(parser->getDomConfig(), namespaces_, &security, &handler);

        // Names the document in the parser's error locations; the bytes themselves come from
        // memory.
        const CXMLUniText systemId(name);
        // False means the source does not take over the buffer, so the caller's bytes must stay
        // alive until parse returns.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), size,
                                          systemId.Get(), false);
        // Also false, because source lives on the stack and must not be deleted by the wrapper.
        xercesc::Wrapper4InputSource input(&source, false);

        xercesc::DOMDocument* document = nullptr;
        // Parsing and taking the tree over have separate handlers, so the report tells which of
        // the two stages failed.
        try {
            document = parser->parse(&input);
        } catch (const xercesc::XMLException& error) {
            ReportStorageProblem(ExceptionReport("Error while parsing", error.getMessage()));
            return kReadFailed;
        } catch (const xercesc::DOMException& error) {
            // Also the DOMLSException of an aborted parse.
            ReportStorageProblem("\nDOM parse error: '" + name + "'\nDOMException code:  " +
                                 std::to_string(error.code) + "\nMessage: " +
                                 CXMLLocalText(error.getMessage()).Text());
            return kReadFailed;
        }
        // The handler lets the parser go on after a non-fatal error, so a document can come back
        // although it had errors. This test keeps such a tree from reaching the derived reader.
        if (handler.HadError())
            return kReadFailed;
        xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
        if (!root) {
            ReportStorageProblem("Error while parsing '" + name + "'\n   Message: no root element");
            return kReadFailed;
        }
        // The parser still owns the document, so root and everything below it are valid only
        // during this call.
        try {
            MakeItemFromDomTree(root);
        } catch (const xercesc::XMLException& error) {
            ReportStorageProblem(
                ExceptionReport("Error while working on the DOM tree:", error.getMessage()));
            return kReadFailed;
        } catch (const xercesc::DOMException& error) {
            ReportStorageProblem(
                ExceptionReport("Error while working on the DOM tree:", error.getMessage()));
            return kReadFailed;
        }
        return kReadOk;
    } catch (const xercesc::OutOfMemoryException&) {
        // Xerces does not derive this exception from XMLException, so it needs a handler of its
        // own.
        ReportStorageProblem("Error while parsing '" + name + "'\n   Message: out of memory");
    } catch (const std::exception& error) {
        // Standard exceptions thrown by MakeItemFromDomTree arrive here too, since the inner
        // handlers catch only Xerces types.
        ReportStorageProblem("Error while parsing '" + name + "'\n   Message: " + error.what());
    } catch (...) {
        ReportStorageProblem("Error while parsing '" + name + "'");
    }
    return kReadFailed;
}

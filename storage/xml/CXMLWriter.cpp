/*
 * Lets the derived writer build a document, serialises it into memory and then replaces the file.
 * Write checks the file name, calls WriteToText and saves the bytes only after kWriteOk, so a
 * failed build never touches the file. Ownership of the document moves on the way: building_ holds
 * one made by CreateDocument while MakeDocument runs, and a local pointer in WriteToText holds it
 * from then until its release.
 */
#include "storage/xml/CXMLWriter.h"

#include "platform/files/ReplacingFile.h"
#include "storage/StorageLog.h"
#include "storage/xml/CXMLLocalText.h"
#include "storage/xml/CXMLUniText.h"
#include "storage/xml/CXMLWriterErrorHandler.h"
#include "storage/xml/XMLLibrary.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <exception>
#include <memory>

using xercesc::XMLUni;

namespace {

// Xerces objects are freed through their own release method; with this deleter a unique_ptr does
// so on every way out, exceptions included.
template <typename T>
struct Releaser {
    void operator()(T* object) const { object->release(); }
};
template <typename T>
using Released = std::unique_ptr<T, Releaser<T>>;

// setParameter throws for a setting that is not supported, so canSetParameter is asked first. An
// unsupported layout option is then skipped instead of failing the write.
void SetIfPossible(xercesc::DOMConfiguration* config, const XMLCh* name, bool value)
{
    if (config->canSetParameter(name, value))
        config->setParameter(name, value);
}

bool SaveFile(const std::string& path, const std::string& bytes)
{
    return platform::ReplacingFile::WriteWhole(path, bytes.data(), bytes.size());
}

}  // namespace

CXMLWriter::CXMLWriter(const char* fileName, const char* encoding)
{
    if (fileName)
        fileName_ = fileName;
    if (encoding)
        encoding_ = encoding;
}

CXMLWriter::~CXMLWriter() = default;

void CXMLWriter::DocumentReleaser::operator()(xercesc::DOMDocument* document) const
{
    document->release();
}

xercesc::DOMDocument* CXMLWriter::CreateDocument(xercesc::DOMImplementation* implementation,
                                                 const char* rootName)
{
    if (!implementation || !rootName)
        return nullptr;
    // Resetting releases the document of an earlier call, so only the latest one stays valid. The
    // returned pointer remains owned by building_.
    building_.reset(implementation->createDocument(nullptr, CXMLUniText(rootName), nullptr));
    return building_.get();
}

int CXMLWriter::Write()
{
    if (!fileName_ || fileName_->empty()) {
        ReportStorageProblem("An XML file cannot be written without a file name");
        return kWriteFailed;
    }
    std::string bytes;
    const int result = WriteToText(&bytes);
    // Passes 4 or 5 on unchanged, before the file is touched.
    if (result != kWriteOk)
        return result;
    if (!SaveFile(*fileName_, bytes)) {
        ReportStorageProblem("The XML file '" + *fileName_ + "' cannot be written");
        return kWriteFailed;
    }
    return kWriteOk;
}

int CXMLWriter::WriteToText(std::string* out)
{
    if (!out)
        return kWriteFailed;
    // Emptied before anything can fail, so a failed call does not leave the caller with old text.
    out->clear();
    xercesc::DOMImplementation* implementation = XMLLibrary::LoadSaveImplementation();
    if (!implementation)
        return kWriteFailed;
    // Whatever happens, no document made by CreateDocument outlives the call.
    struct ForgetBuilding {
        CXMLWriter* writer;
        ~ForgetBuilding() { writer->building_.reset(); }
    } forget{this};
    try {
        auto* loadSave = static_cast<xercesc::DOMImplementationLS*>(implementation);
        // Declared ahead of the serializer so that it outlives it; the configuration is given its
        // address.
        CXMLWriterErrorHandler handler;
        Released<xercesc::DOMLSSerializer> serializer(loadSave->createLSSerializer());
        Released<xercesc::DOMLSOutput> output(loadSave->createLSOutput());
        xercesc::DOMConfiguration* config = serializer->getDomConfig();
        config->setParameter(XMLUni::fgDOMErrorHandler, &handler);
        // One element per line, indented, without the blank lines Xerces
        // puts around the root's children by default.
        SetIfPossible(config, XMLUni::fgDOMWRTFormatPrettyPrint, true);
        SetIfPossible(config, XMLUni::fgDOMWRTXercesPrettyPrint, false);
        const CXMLUniText encoding(GetEncoding());
        if (encoding.Get())
            output->setEncoding(encoding);
        xercesc::MemBufFormatTarget target;
        output->setByteStream(&target);

        xercesc::DOMDocument* made = MakeDocument(implementation);
        // Gives up building_'s claim before the local pointer takes over; otherwise both would
        // release the same document. If MakeDocument returns a different document, or null,
        // building_ keeps its own and forget releases it.
        if (made == building_.get())
            building_.release();
        Released<xercesc::DOMDocument> document(made);
        if (!document) {
            ReportStorageProblem("No document to write to '" +
                                 (fileName_ ? *fileName_ : std::string()) + "'");
            return kWriteNoDocument;
        }
        const bool written = serializer->write(document.get(), output.get());
        // The handler lets serialisation go on after an error, so its flag is tested as well as
        // the return value.
        if (!written || handler.HadError())
            return kWriteFailed;
        // Copied because target ends with this block. The length is passed since an encoding such
        // as UTF-16 puts zero bytes inside the text.
        out->assign(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
        return kWriteOk;
    } catch (const xercesc::XMLException& error) {
        ReportStorageProblem("An error occurred during creation of output transcoder. Msg is:\n" +
                             CXMLLocalText(error.getMessage()).Text());
    } catch (const xercesc::DOMException& error) {
        ReportStorageProblem("An error occurred while building the document. Msg is:\n" +
                             CXMLLocalText(error.getMessage()).Text());
    } catch (const xercesc::OutOfMemoryException&) {
        ReportStorageProblem("Out of memory while writing an XML document");
    } catch (const std::exception& error) {
        ReportStorageProblem(std::string("An error occurred while writing an XML document: ") +
                             error.what());
    } catch (...) {
        ReportStorageProblem("An error occurred while writing an XML document");
    }
    // Reached only through the handlers above, each of which has already reported the failure.
    return kWriteFailed;
}

#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <optional>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMImplementation;
XERCES_CPP_NAMESPACE_END

// Base of every XML file writer: lets the derived writer build a
// document and serialises it, pretty-printed, in the writer's encoding.
//
// The document is serialised into memory first and the file is replaced only
// when all of it could be written (a temporary file beside the target,
// renamed over it), so a failed write leaves the old file as it was; the path
// never passes through the XML library.
//
// A derived writer builds its tree in MakeDocument with the helpers of
// XMLHelpers.h:
//
//   xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* impl) override
//   {
//       xercesc::DOMDocument* document = CreateDocument(impl, "jof");
//       xercesc::DOMElement* root = document->getDocumentElement();
//       SetXMLAttributeText(root, "version", "2.0");
//       CreateXMLChildElement(document, root, "jobName", job_->GetJobName());
//       return document;
//   }
//
// The writer releases the document after serialising it. A DOM exception
// thrown while building (an invalid element name, say) fails the write; a
// document made with CreateDocument is released then too.
class CXMLWriter {
public:
    // encoding: the output encoding; every caller passes "UTF-8", null keeps
    // the library's default (UTF-8). A null file name makes Write fail.
    CXMLWriter(const char* fileName, const char* encoding);
    virtual ~CXMLWriter();
    CXMLWriter(const CXMLWriter&) = delete;
    CXMLWriter& operator=(const CXMLWriter&) = delete;

    static constexpr int kWriteOk = 0;
    static constexpr int kWriteFailed = 4;      // any failure of building, serialising or saving
    static constexpr int kWriteNoDocument = 5;  // MakeDocument gave no document

    // 0 after the document built by MakeDocument was written to the file; 4
    // for any failure (the serialiser or its transcoder could not be made, an
    // exception while building or serialising, a serialisation error, the
    // file could not be written or put in place); 5 when MakeDocument gave no
    // document. On any failure the file is left as it was.
    int Write();
    // The same into memory instead of the file (*out is emptied first).
    int WriteToText(std::string* out);

    // Builds the document to be written; the writer releases it.
    virtual xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) = 0;

    // A new document with a root element of that name, made for MakeDocument:
    // the writer releases it also when building throws half-way.
    xercesc::DOMDocument* CreateDocument(xercesc::DOMImplementation* implementation,
                                         const char* rootName);

    // Null when none was given.
    const char* GetFileName() const { return fileName_ ? fileName_->c_str() : nullptr; }
    const char* GetEncoding() const { return encoding_ ? encoding_->c_str() : nullptr; }

private:
    struct DocumentReleaser {
        void operator()(xercesc::DOMDocument* document) const;
    };

    std::optional<std::string> fileName_;
    std::optional<std::string> encoding_;
    // The document being built by MakeDocument through CreateDocument.
    std::unique_ptr<xercesc::DOMDocument, DocumentReleaser> building_;
};

#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// Base of every XML file reader: parses one file and hands its
// root element to the derived reader, which copies out what it needs. The
// DOM is released when Read returns; no DOM pointer may be kept.
//
// A derived reader is made on the stack for one file, stores its target in a
// wrapping operation and calls Read:
//
//   class CFLXMLThingReader : public CXMLReader {
//   public:
//       using CXMLReader::CXMLReader;
//       int ReadThing(Thing* target) { target_ = target; return Read() == 0 ? 1 : 0; }
//       int MakeItemFromDomTree(xercesc::DOMElement* root) override;
//   private:
//       Thing* target_ = nullptr;
//   };
//
// Safety: the file is read into memory by us (its path never passes through
// the XML library), and the parser refuses any document with a DOCTYPE (our
// files have none), loads no external DTD, entity or schema and never goes
// to the network. Reports go to the storage log.
class CXMLReader {
public:
    // namespaces switches both namespace and schema processing on (the
    // photo library's databases); the job, page and paper readers pass false.
    // A null file name makes Read fail.
    CXMLReader(const char* fileName, bool namespaces);
    virtual ~CXMLReader();
    CXMLReader(const CXMLReader&) = delete;
    CXMLReader& operator=(const CXMLReader&) = delete;

    static constexpr int kReadOk = 0;
    static constexpr int kReadFailed = -1;

    // 0 when the file was parsed without error and its root element was
    // handed to MakeItemFromDomTree; -1 when it could not be read or parsed,
    // the parser reported an error, or taking the tree over threw. The result
    // of MakeItemFromDomTree is not used: Read tells only whether the file
    // could be parsed.
    int Read();
    // The same on a text held in memory instead of the file (the file name,
    // if any, only names it in reports).
    int ReadFromText(std::string_view xml);

    // Takes the parsed document over into the derived reader's target.
    virtual int MakeItemFromDomTree(xercesc::DOMElement* root) = 0;

    // Null when no name was given.
    const char* GetFileName() const { return fileName_ ? fileName_->c_str() : nullptr; }
    bool GetNamespaces() const { return namespaces_; }

private:
    int Parse(const char* data, std::size_t size);

    std::optional<std::string> fileName_;
    bool namespaces_ = false;
};

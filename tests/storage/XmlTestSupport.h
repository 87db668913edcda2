/*
 * Lets a test supply the body of an XML reader or writer as a lambda instead of deriving a class
 * for each case. The overrides forward to the stored function, and the writer also passes itself
 * so the function can use its members. The file helpers move raw bytes to and from disk, so a test
 * can plant input or compare output exactly.
 */
#pragma once

#include "storage/xml/CXMLReader.h"
#include "storage/xml/CXMLWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <string>

// A reader that hands the root element to a function while the DOM lives.
class LambdaReader : public CXMLReader {
public:
    using Body = std::function<int(xercesc::DOMElement*)>;

    explicit LambdaReader(Body body, const char* fileName = nullptr, bool namespaces = false)
        : CXMLReader(fileName, namespaces),
          body_(std::move(body))
    {
    }

    int MakeItemFromDomTree(xercesc::DOMElement* root) override
    {
        // Counted before the body runs, so a call whose body throws still counts.
        ++calls;
        return body_ ? body_(root) : 0;
    }

    int calls = 0;

private:
    Body body_;
};

// A writer whose document is built by a function.
class LambdaWriter : public CXMLWriter {
public:
    using Body = std::function<xercesc::DOMDocument*(LambdaWriter&, xercesc::DOMImplementation*)>;

    explicit LambdaWriter(Body body, const char* fileName = nullptr, const char* encoding = "UTF-8")
        : CXMLWriter(fileName, encoding),
          body_(std::move(body))
    {
    }

    xercesc::DOMDocument* MakeDocument(xercesc::DOMImplementation* implementation) override
    {
        // Unlike the reader's, this body must not be empty: calling an empty std::function throws
        // std::bad_function_call.
        return body_(*this, implementation);
    }

private:
    Body body_;
};

inline std::string ReadWholeFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened gives the same empty string as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

inline bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A partial write counts as failure.
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// The names in a folder, sorted (to see that no temporary file stays).
inline QStringList FolderEntries(const QString& folder)
{
    // Without Hidden, names starting with a dot would be missed on Unix.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

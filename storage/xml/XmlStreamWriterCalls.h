#pragma once

#include <QString>
#include <QXmlStreamWriter>

#include <string_view>

// The calls of XmlTextWriter made on a QXmlStreamWriter (texts in UTF-8),
// so that one description of a document, written against either, can be
// written through Qt's writer when XmlTextWriter refuses one of its texts.
// Both write the same bytes for any text XmlTextWriter takes.
class XmlStreamWriterCalls {
public:
    // Not owned; set up by the caller (auto-formatting, indent).
    explicit XmlStreamWriterCalls(QXmlStreamWriter& out)
        : out_(out)
    {
    }

    void StartDocument() { out_.writeStartDocument(); }
    void StartElement(std::string_view name) { out_.writeStartElement(Name(name)); }
    void Attribute(std::string_view name, std::string_view value) { out_.writeAttribute(Name(name), Text(value)); }
    void Attribute(std::string_view name, long long value) { out_.writeAttribute(Name(name), QString::number(value)); }
    // Qt's writer leaves a carriage return in text as it is, which every
    // reader gives back as a line feed: it goes in as a reference, as
    // XmlTextWriter writes it.
    void TextElement(std::string_view name, std::string_view text)
    {
        if (text.find('\r') == std::string_view::npos) {
            out_.writeTextElement(Name(name), Text(text));
            return;
        }
        out_.writeStartElement(Name(name));
        for (std::size_t at = 0;;) {
            const std::size_t cr = text.find('\r', at);
            if (cr != at)
                out_.writeCharacters(Text(text.substr(at, cr - at)));
            if (cr == std::string_view::npos)
                break;
            out_.writeEntityReference(QStringLiteral("#13"));
            at = cr + 1;
        }
        out_.writeEndElement();
    }
    void TextElement(std::string_view name, long long value)
    {
        out_.writeTextElement(Name(name), QString::number(value));
    }
    void EmptyElement(std::string_view name) { out_.writeEmptyElement(Name(name)); }
    void EndElement() { out_.writeEndElement(); }
    void EndDocument() { out_.writeEndDocument(); }

private:
    static QLatin1String Name(std::string_view name)
    {
        return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
    }
    static QString Text(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    QXmlStreamWriter& out_;
};

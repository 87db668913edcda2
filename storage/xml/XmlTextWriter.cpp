#include "storage/xml/XmlTextWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr std::size_t kIndentWidth = 2;
constexpr std::string_view kSpaces = "                                                                ";

enum ByteKind : unsigned char {
    kPlain,
    kMarkup,     // '<', '>', '&', '"'
    kSpace,      // tab, line feed: as they are in text, references in attributes
    kReturn,     // carriage return: a reference everywhere, since every reader
                 // turns a carriage return it meets into a line feed
    kControl,    // the other C0 controls: XML cannot hold them
    kMultiByte,  // the first byte of a UTF-8 sequence, or no UTF-8 at all
};

constexpr std::array<ByteKind, 256> kKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        if (byte >= 0x80)
            kinds[byte] = kMultiByte;
        else if (byte == '\t' || byte == '\n')
            kinds[byte] = kSpace;
        else if (byte == '\r')
            kinds[byte] = kReturn;
        else if (byte < 0x20)
            kinds[byte] = kControl;
        else if (byte == '<' || byte == '>' || byte == '&' || byte == '"')
            kinds[byte] = kMarkup;
        else
            kinds[byte] = kPlain;
    }
    return kinds;
}();

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the well-formed UTF-8 sequence at the start of bytes (the
// Unicode standard's table: no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 when there is none there or it is U+FFFE or U+FFFF.
std::size_t SequenceLength(const unsigned char* bytes, std::size_t left)
{
    const unsigned char lead = bytes[0];
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (left < length || !InRange(bytes[1], secondLow, secondHigh))
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!InRange(bytes[k], 0x80, 0xBF))
            return 0;
    }
    if (lead == 0xEF && bytes[1] == 0xBF && (bytes[2] == 0xBE || bytes[2] == 0xBF))
        return 0;
    return length;
}

std::string_view Entity(char byte, bool inAttribute)
{
    switch (byte) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\t':
        return inAttribute ? "&#9;" : "\t";
    case '\n':
        return inAttribute ? "&#10;" : "\n";
    default:
        return "&#13;";
    }
}

}  // namespace

XmlTextWriter::XmlTextWriter(Sink sink, std::size_t chunkSize)
    : sink_(std::move(sink))
    , chunkSize_(chunkSize)
{
    buffer_.reserve(chunkSize_ + 4096);
}

XmlTextWriter::XmlTextWriter(Sink sink, Inside inside, std::size_t chunkSize)
    : XmlTextWriter(std::move(sink), chunkSize)
{
    // Nameless: their end tags are never written here.
    outerDepth_ = static_cast<std::size_t>(std::max(inside.depth, 0));
    openStarts_.assign(outerDepth_, 0);
}

void XmlTextWriter::StartDocument()
{
    if (state_ != State::kWriting)
        return;
    FinishStartTag(false);
    buffer_ += R"(<?xml version="1.0" encoding="UTF-8"?>)";
}

void XmlTextWriter::StartElement(std::string_view name)
{
    if (state_ != State::kWriting)
        return;
    OpenTag(name);
    FlushIfFull();
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view value)
{
    if (state_ != State::kWriting)
        return;
    OpenAttribute(name);
    AppendEscaped(value, true);
    buffer_ += '"';
}

void XmlTextWriter::Attribute(std::string_view name, long long value)
{
    if (state_ != State::kWriting)
        return;
    OpenAttribute(name);
    AppendNumber(value);
    buffer_ += '"';
}

void XmlTextWriter::OpenAttribute(std::string_view name)
{
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += "=\"";
}

void XmlTextWriter::TextElement(std::string_view name, std::string_view text)
{
    if (state_ != State::kWriting)
        return;
    OpenTextElement(name);
    AppendEscaped(text, false);
    CloseTextElement(name);
}

void XmlTextWriter::TextElement(std::string_view name, long long value)
{
    if (state_ != State::kWriting)
        return;
    OpenTextElement(name);
    AppendNumber(value);
    CloseTextElement(name);
}

void XmlTextWriter::EmptyElement(std::string_view name)
{
    if (state_ != State::kWriting)
        return;
    OpenTag(name);
    inEmptyElement_ = true;
    FlushIfFull();
}

void XmlTextWriter::EndElement()
{
    if (state_ != State::kWriting || openStarts_.size() <= outerDepth_)
        return;
    // An element with nothing written into it closes its own start tag.
    if (inStartTag_ && !inEmptyElement_) {
        buffer_ += "/>";
        lastWasStartTag_ = inStartTag_ = false;
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
        FlushIfFull();
        return;
    }
    // An empty element closed just before counts against the depth: after
    // the root's it is -1, a line break alone.
    if (!FinishStartTag(false) && !lastWasStartTag_)
        Indent(static_cast<int>(openStarts_.size()) - 1);
    if (openStarts_.empty())
        return;
    lastWasStartTag_ = false;
    buffer_ += "</";
    buffer_.append(openNames_, openStarts_.back());
    buffer_ += '>';
    openNames_.resize(openStarts_.back());
    openStarts_.pop_back();
    FlushIfFull();
}

void XmlTextWriter::EndDocument()
{
    while (state_ == State::kWriting && !openStarts_.empty())
        EndElement();
    if (state_ != State::kWriting)
        return;
    buffer_ += '\n';
    Flush();
}

void XmlTextWriter::HandContentOver()
{
    if (state_ != State::kWriting)
        return;
    FinishStartTag(false);
    lastWasStartTag_ = false;
    Flush();
}

void XmlTextWriter::EndPart()
{
    while (state_ == State::kWriting && openStarts_.size() > outerDepth_)
        EndElement();
    Flush();
}

bool XmlTextWriter::FinishStartTag(bool content)
{
    const bool hadContent = wroteContent_;
    wroteContent_ = content;
    if (!inStartTag_)
        return hadContent;
    if (inEmptyElement_) {
        buffer_ += "/>";
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
        lastWasStartTag_ = false;
    } else {
        buffer_ += '>';
    }
    inStartTag_ = inEmptyElement_ = false;
    return hadContent;
}

void XmlTextWriter::Indent(int depth)
{
    buffer_ += '\n';
    for (std::size_t spaces = static_cast<std::size_t>(std::max(depth, 0)) * kIndentWidth; spaces > 0;) {
        const std::size_t part = std::min(spaces, kSpaces.size());
        buffer_.append(kSpaces.data(), part);
        spaces -= part;
    }
}

void XmlTextWriter::OpenTag(std::string_view name)
{
    if (!FinishStartTag(false))
        Indent(static_cast<int>(openStarts_.size()));
    openStarts_.push_back(openNames_.size());
    openNames_ += name;
    buffer_ += '<';
    buffer_ += name;
    inStartTag_ = lastWasStartTag_ = true;
}

// A start tag, its text and its end tag in a row leave the state as it is
// after the end tag of any element with content, so the element need not go
// on the stack of open ones.
void XmlTextWriter::OpenTextElement(std::string_view name)
{
    if (!FinishStartTag(false))
        Indent(static_cast<int>(openStarts_.size()));
    buffer_ += '<';
    buffer_ += name;
    buffer_ += '>';
}

void XmlTextWriter::CloseTextElement(std::string_view name)
{
    if (state_ != State::kWriting)
        return;
    buffer_ += "</";
    buffer_ += name;
    buffer_ += '>';
    wroteContent_ = lastWasStartTag_ = false;
    FlushIfFull();
}

void XmlTextWriter::AppendEscaped(std::string_view text, bool inAttribute)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        state_ = State::kTextRefused;
        return;
    }
    // Runs of bytes that stay as they are go in whole.
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < size) {
        const ByteKind kind = kKinds[bytes[at]];
        if (kind == kPlain || (kind == kSpace && !inAttribute)) {
            ++at;
            continue;
        }
        if (kind == kMultiByte) {
            const std::size_t length = SequenceLength(bytes + at, size - at);
            if (length == 0) {
                state_ = State::kTextRefused;
                return;
            }
            at += length;
            continue;
        }
        if (kind == kControl) {
            state_ = State::kTextRefused;
            return;
        }
        buffer_.append(text.data() + runStart, at - runStart);
        buffer_ += Entity(text[at], inAttribute);
        runStart = ++at;
    }
    buffer_.append(text.data() + runStart, size - runStart);
}

std::string_view XmlTextWriter::Holdable(std::string_view text, std::string* store)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // The length of what XML cannot hold at `at`: a control, or U+FFFE or
    // U+FFFF; 0 for anything else.
    const auto unholdable = [&](std::size_t at) -> std::size_t {
        if (kKinds[bytes[at]] == kControl)
            return 1;
        return at + 2 < text.size() && bytes[at] == 0xEF && bytes[at + 1] == 0xBF
                       && (bytes[at + 2] == 0xBE || bytes[at + 2] == 0xBF)
                   ? 3
                   : 0;
    };
    std::size_t at = 0;
    while (at < text.size() && unholdable(at) == 0)
        ++at;
    if (at == text.size())
        return text;
    store->assign(text.data(), at);
    while (at < text.size()) {
        if (const std::size_t length = unholdable(at)) {
            at += length;
        } else {
            *store += text[at];
            ++at;
        }
    }
    return *store;
}

void XmlTextWriter::AppendNumber(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
}

void XmlTextWriter::FlushIfFull()
{
    if (buffer_.size() >= chunkSize_)
        Flush();
}

void XmlTextWriter::Flush()
{
    if (state_ != State::kWriting)
        return;
    if (!buffer_.empty() && !sink_(buffer_))
        state_ = State::kSinkFailed;
    buffer_.clear();
}

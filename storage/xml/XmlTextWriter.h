#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes an XML document as UTF-8 bytes, laid out as QXmlStreamWriter lays
// it out with auto-formatting and an indent of two spaces: the declaration,
// then every element on a line of its own, indented two spaces a level, an
// element holding only text on one line, one with nothing in it as
// "<name/>", and a line break at the end. A file written either way is thus
// the same file, byte for byte, and a writer can choose the faster one.
//
// The text gathers in a buffer that goes to the sink each time it passes the
// chunk size, and at the end: a document of any size needs one chunk of
// memory and one write call per chunk.
//
// Texts come out as QXmlStreamWriter writes them: '<', '>', '&' and '"' as
// entities, "'" as it is; tab and line feed as they are in element text,
// carriage return there as "&#13;" (XML readers turn a raw one into a line
// feed, and a name holding one would come back as another name), and all
// three as character references in attribute values: what a reader gives
// back is byte for byte the text written. A text that
// writer, given QString::fromUtf8 of it, would change is refused: bytes that
// are not well-formed UTF-8, which it would replace with U+FFFD; the C0
// controls other than those three and U+FFFE and U+FFFF, which XML cannot
// hold and it leaves out; a leading byte-order mark, which it drops. From a
// refused text on the writer writes nothing more, and what it has handed to
// the sink is no document: the caller throws it away and writes the file the
// other way.
//
// Element and attribute names are the caller's own and written as given.
// Numbers are written in the C locale. One thread at a time.
class XmlTextWriter {
public:
    // Takes the next bytes of the document; false when they could not all
    // be written, which stops the writer.
    using Sink = std::function<bool(std::string_view bytes)>;
    static constexpr std::size_t kChunkSize = 512 * 1024;

    enum class State {
        kWriting,      // every call so far done
        kTextRefused,  // a text was refused; nothing written since
        kSinkFailed,   // the sink could not take a chunk; nothing written since
    };

    // Where a writer of part of a document writes: inside elements another
    // writer keeps open, `depth` deep (1: the children of its root).
    struct Inside {
        int depth;
    };

    explicit XmlTextWriter(Sink sink, std::size_t chunkSize = kChunkSize);
    // A writer of elements that go into another writer's document, made
    // apart (on another thread, say) and handed to that writer's sink in
    // their place: what it writes is byte for byte what the other writer
    // would have written there.
    XmlTextWriter(Sink sink, Inside inside, std::size_t chunkSize = kChunkSize);
    XmlTextWriter(const XmlTextWriter&) = delete;
    XmlTextWriter& operator=(const XmlTextWriter&) = delete;

    void StartDocument();
    void StartElement(std::string_view name);
    // Within the start tag of the element started last.
    void Attribute(std::string_view name, std::string_view value);
    void Attribute(std::string_view name, long long value);
    // "<name>text</name>", also for an empty text.
    void TextElement(std::string_view name, std::string_view text);
    void TextElement(std::string_view name, long long value);
    void EmptyElement(std::string_view name);
    void EndElement();
    // Closes the elements still open, ends the last line and hands the rest
    // of the buffer to the sink.
    void EndDocument();

    // Ends the start tag of the element started last as its first child
    // would, and hands everything so far to the sink: what writers Inside it
    // make goes to the sink next, and EndElement then closes it.
    void HandContentOver();
    // For a writer Inside: closes the elements it opened and hands the rest
    // to the sink; the elements around are left to their writer.
    void EndPart();

    State GetState() const { return state_; }

    // The text without the characters no XML file can hold: the C0 controls
    // but tab, line feed and carriage return, and U+FFFE and U+FFFF. The
    // text itself when it has none; else a copy kept in `store`. Bytes that
    // are not UTF-8 stay.
    static std::string_view Holdable(std::string_view text, std::string* store);

private:
    // Ends a start tag still open; whether anything was written into the
    // element before this.
    bool FinishStartTag(bool content);
    void Indent(int depth);
    void OpenTag(std::string_view name);
    // ' name="', the value and its closing quote left to the caller.
    void OpenAttribute(std::string_view name);
    void OpenTextElement(std::string_view name);
    void CloseTextElement(std::string_view name);
    void AppendEscaped(std::string_view text, bool inAttribute);
    void AppendNumber(long long value);
    void FlushIfFull();
    void Flush();

    Sink sink_;
    std::size_t chunkSize_;
    std::string buffer_;
    // The names of the open elements one after the other, and where each begins.
    std::string openNames_;
    std::vector<std::size_t> openStarts_;
    // The elements around a writer Inside, at the bottom of the stack.
    std::size_t outerDepth_ = 0;
    State state_ = State::kWriting;
    bool inStartTag_ = false;
    bool inEmptyElement_ = false;
    bool lastWasStartTag_ = false;
    bool wroteContent_ = false;
};

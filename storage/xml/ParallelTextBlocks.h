#pragma once

#include "storage/xml/XmlTextWriter.h"

#include <cstddef>
#include <functional>
#include <string>

// The text of a long list made in blocks on two threads, the calling one and
// one of its own, and handed to the sink block by block in list order: a
// photo list of thousands of records is made in about half the time, while
// the disk takes the blocks already made.
//
// The calling thread makes the even blocks and hands every block to the
// sink; the other makes the odd ones and leaves each in a single slot,
// guarded by one lock, until the calling thread takes it. Neither waits for
// the other while holding the lock. The blocks read the list only; the
// caller keeps it unchanged until Make returns.
class ParallelTextBlocks {
public:
    // Appends the text of items [begin, end) to text; kWriting when it is
    // whole. Called on either thread, for one block at a time on each.
    using MakeBlock = std::function<XmlTextWriter::State(std::size_t begin, std::size_t end, std::string* text)>;

    // The state of the first block that was not made or could not be handed
    // on (kSinkFailed also when a block ran out of memory); kWriting when
    // every one went to the sink. After a failure no further block goes to
    // the sink. A list of one block is made on the calling thread alone.
    static XmlTextWriter::State Make(std::size_t count, std::size_t blockSize, const MakeBlock& make,
                                     const XmlTextWriter::Sink& sink);
};

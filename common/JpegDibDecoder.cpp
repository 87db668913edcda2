/*
 * Decodes a JPEG in memory into a packed DIB of a fitted size with libjpeg. DecodeJpegToDibFit
 * finds where the stream starts and hands it to Decode, which pulls the bytes through the callback
 * source, lets the library do the coarse reduction and does the rest by picking columns and rows.
 * Library errors leave through JpegErrorExit, which jumps back to the setjmp in Decode, where
 * everything is released. The source and error structures are cast from the library's own
 * pointers, so the order of their first members matters.
 */
#include "common/JpegDibDecoder.h"

#include "common/DibConversion.h"
#include "platform/images/ImageCodecSupport.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include <jerror.h>

namespace {

constexpr std::size_t kSourceBufferBytes = 4096;
constexpr std::size_t kPrefixBytes = 128;

// Position never passes size; ReadMemory relies on that when it subtracts them.
struct MemorySource {
    const std::uint8_t* data;
    std::size_t position;
    std::size_t size;
};

// Hands out at most what is left: 5000 bytes asked for in blocks of 4096 give 4096, then 904, then
// 0, which the source takes as the end.
std::size_t ReadMemory(void* userData, std::uint8_t* buffer, std::size_t bytes)
{
    auto* source = static_cast<MemorySource*>(userData);
    const std::size_t count = std::min(bytes, source->size - source->position);
    std::memcpy(buffer, source->data + source->position, count);
    source->position += count;
    return count;
}

struct CallbackSource {
    // Must stay the first member: the library keeps only a pointer to it, and the callbacks cast
    // that back to the whole structure.
    jpeg_source_mgr manager;
    void* userData;
    JOCTET* buffer;
    JpegReadCallback read;
    bool startOfFile;
};

// The trap of the shared codec support with this decoder's own error exit and
// a message buffer, as the library's formatter writes it.
struct DecoderErrors {
    // Must stay first, because info->err is cast both to this structure and to the trap inside it.
    platform::JpegErrorTrap trap;
    char message[JMSG_LENGTH_MAX];
};

// Formats into the buffer in place of the library's default output to stderr.
void FormatMessageSilently(j_common_ptr info)
{
    auto* errors = reinterpret_cast<DecoderErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
}

void JpegSourceInit(j_decompress_ptr decoder)
{
    reinterpret_cast<CallbackSource*>(decoder->src)->startOfFile = true;
}

boolean JpegSourceFill(j_decompress_ptr decoder)
{
    auto* source = reinterpret_cast<CallbackSource*>(decoder->src);
    std::size_t count = source->read(source->userData, source->buffer, kSourceBufferBytes);
    // An empty read at the very start is an error and does not return. Later on, a made-up end
    // marker of two bytes lets the library finish a cut-off picture with what it has.
    if (count == 0) {
        if (source->startOfFile)
            ERREXIT(decoder, JERR_INPUT_EMPTY);
        WARNMS(decoder, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    source->startOfFile = false;
    return TRUE;
}

void JpegSourceSkip(j_decompress_ptr decoder, long count)
{
    if (count <= 0)
        return;
    auto* source = reinterpret_cast<CallbackSource*>(decoder->src);
    auto remaining = static_cast<std::size_t>(count);
    // Skipping 10000 bytes with 4096 buffered leaves 5904, then 1808 after one refill, and the
    // pointer moves 1808 into the next block. The loop ends because a refill brings at least one
    // byte or leaves through the error exit.
    while (remaining > source->manager.bytes_in_buffer) {
        remaining -= source->manager.bytes_in_buffer;
        JpegSourceFill(decoder);
    }
    source->manager.next_input_byte += remaining;
    source->manager.bytes_in_buffer -= remaining;
}

void JpegSourceTerm(j_decompress_ptr) {}

// The target fitted to the picture's proportions, each side at least 1.
void FitTarget(unsigned width, unsigned height, unsigned* targetWidth, unsigned* targetHeight)
{
    // Cross products compare the proportions without rounding, and 64 bits keep them from
    // overflowing. A 4000 x 3000 picture in an 800 x 800 target gives 2400000 against 3200000, so
    // the height becomes 2400000 / 4000 = 600.
    const std::uint64_t heightByTarget = std::uint64_t(height) * *targetWidth;
    const std::uint64_t targetByWidth = std::uint64_t(*targetHeight) * width;
    if (heightByTarget < targetByWidth)
        *targetHeight = static_cast<unsigned>(heightByTarget / width);
    else if (heightByTarget > targetByWidth)
        *targetWidth = static_cast<unsigned>(targetByWidth / height);
    *targetWidth = std::max(*targetWidth, 1u);
    *targetHeight = std::max(*targetHeight, 1u);
}

// The columns table names the decoded pixel for each output pixel. A DIB keeps blue first, so RGB
// samples are swapped; grey is repeated three times, and the default case copies the four CMYK
// samples as they are.
void WritePixels(const JSAMPLE* decoded, const unsigned* columns, unsigned width, J_COLOR_SPACE space,
                 std::uint8_t* out)
{
    for (unsigned x = 0; x < width; ++x) {
        const unsigned column = columns[x];
        switch (space) {
        case JCS_RGB: {
            const JSAMPLE* pixel = decoded + column * 3;
            out[0] = pixel[2];
            out[1] = pixel[1];
            out[2] = pixel[0];
            out += 3;
            break;
        }
        case JCS_GRAYSCALE:
            out[0] = out[1] = out[2] = decoded[column];
            out += 3;
            break;
        default:
            std::memcpy(out, decoded + column * 4, 4);
            out += 4;
            break;
        }
    }
}

// Every buffer but the DIB comes from the decoder's own pools, which its
// destruction frees; nothing here has a destructor, so that the error exit may
// jump back into it.
PackedDib Decode(MemorySource* memory, const FlSize* target)
{
    jpeg_decompress_struct decoder{};
    DecoderErrors errors{};
    decoder.err = platform::SetUpJpegErrorTrap(&errors.trap);
    // These two replace handlers of the shared trap, so they must follow its set-up.
    errors.trap.manager.error_exit = JpegErrorExit;
    errors.trap.manager.output_message = FormatMessageSilently;
    // Volatile because it changes after setjmp; otherwise its value would be undefined after the
    // jump and the block could not be freed reliably.
    PackedDib volatile dib = nullptr;
    // Set before the decoder is created, since creation can fail too; the zeroed structure then
    // has no pools to free.
    if (setjmp(errors.trap.jump)) {
        jpeg_destroy_decompress(&decoder);
        if (dib) {
            platform::MovableMemory::Unlock(dib);
            platform::MovableMemory::Free(dib);
        }
        return nullptr;
    }
    jpeg_create_decompress(&decoder);
    SetJpegCallbackSource(&decoder, memory, ReadMemory);
    jpeg_read_header(&decoder, TRUE);
    const J_COLOR_SPACE space = decoder.out_color_space;
    if (space != JCS_GRAYSCALE && space != JCS_RGB && space != JCS_CMYK) {
        jpeg_destroy_decompress(&decoder);
        return nullptr;
    }
    // A negative side counts as 0, and FitTarget raises it to 1, so the divisions by the target
    // below never meet a zero.
    unsigned targetWidth = target ? static_cast<unsigned>(std::max(target->cx, 0)) : decoder.image_width;
    unsigned targetHeight = target ? static_cast<unsigned>(std::max(target->cy, 0)) : decoder.image_height;
    FitTarget(decoder.image_width, decoder.image_height, &targetWidth, &targetHeight);
    // The scale must be chosen between reading the header and starting, because the start fixes
    // output_width and output_height from it.
    ChooseJpegScale(&decoder, static_cast<int>(targetWidth), static_cast<int>(targetHeight));
    decoder.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&decoder);
    const unsigned decodedWidth = decoder.output_width;
    const unsigned decodedHeight = decoder.output_height;
    const unsigned components = static_cast<unsigned>(decoder.output_components);

    const std::uint16_t bits = space == JCS_CMYK ? 32 : 24;
    dib = CreateScreenDpiDib(targetWidth, static_cast<int>(targetHeight), bits, nullptr);
    auto* block = dib ? static_cast<std::uint8_t*>(platform::MovableMemory::Lock(dib)) : nullptr;
    // Raised as a library error so that this failure shares the clean-up of the setjmp branch.
    if (!block)
        ERREXIT(&decoder, JERR_OUT_OF_MEMORY);
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
    const std::size_t stride = ((std::size_t{bits} * targetWidth + 31) / 32) * 4;
    std::uint8_t* rows = block + reinterpret_cast<const DibInfoHeader*>(block)->biSize;

    auto* columns = static_cast<unsigned*>((*decoder.mem->alloc_large)(
        reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE, sizeof(unsigned) * (targetWidth + 1)));
    // Nearest column, rounded down: 1000 decoded columns for 400 output ones give 0, 2, 5, 7 and
    // so on.
    for (unsigned x = 0; x <= targetWidth; ++x)
        columns[x] = static_cast<unsigned>(std::uint64_t(x) * decodedWidth / targetWidth);
    // The most decoded rows one output row can use up. With 1000 rows for 400 the steps are 2 or
    // 3, and 1000 / 400 + 1 is 3.
    const JDIMENSION bandRows = decodedHeight / targetHeight + 1;
    JSAMPARRAY band = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                                   decodedWidth * components, bandRows);

    for (unsigned y = 0; y < targetHeight; ++y) {
        // The DIB is bottom-up, so the top row of the picture goes to the end of the block.
        std::uint8_t* out = rows + std::size_t(targetHeight - 1 - y) * stride;
        auto end = static_cast<JDIMENSION>(std::uint64_t(y + 1) * decodedHeight / targetHeight);
        // When enlarging, the first end can round to 0, as with 100 rows for 300. Forcing one row
        // gives the copy below something to repeat.
        if (y == 0)
            end = std::max<JDIMENSION>(end, 1);
        JDIMENSION read = 0;
        // The library may deliver fewer rows than asked for, so it is called until the span is
        // used up. All these rows must be read to move on, though only the first is written.
        while (decoder.output_scanline < end && read < bandRows)
            read += jpeg_read_scanlines(&decoder, band + read, std::min(bandRows - read, end - decoder.output_scanline));
        // With no new row due, the output row written just before is repeated; it lies one stride
        // further on in memory.
        if (read > 0)
            WritePixels(band[0], columns, targetWidth, space, out);
        else
            std::memcpy(out, out + stride, stride);
    }
    jpeg_destroy_decompress(&decoder);
    platform::MovableMemory::Unlock(dib);
    return dib;
}

}  // namespace

void JpegErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // The library requires that its error exit does not return. The cast holds only for decoders
    // whose error manager is a JpegErrorTrap.
    std::longjmp(reinterpret_cast<platform::JpegErrorTrap*>(info->err)->jump, 1);
}

void ChooseJpegScale(jpeg_decompress_struct* decoder, int targetWidth, int targetHeight)
{
    // Raised to 1 before the cast, as a negative number would turn into a huge unsigned one.
    platform::ReduceJpegScale(decoder, static_cast<unsigned>(std::max(targetWidth, 1)),
                              static_cast<unsigned>(std::max(targetHeight, 1)));
}

void SetJpegCallbackSource(jpeg_decompress_struct* decoder, void* userData, JpegReadCallback read)
{
    // The permanent pool keeps the source for as long as the decoder lives, and a second call
    // reuses it. A source already present is taken to be a CallbackSource, so do not call this on
    // a decoder that has another kind.
    if (!decoder->src) {
        auto* source = static_cast<CallbackSource*>((*decoder->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decoder), JPOOL_PERMANENT, sizeof(CallbackSource)));
        source->buffer = static_cast<JOCTET*>((*decoder->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decoder), JPOOL_PERMANENT, kSourceBufferBytes));
        decoder->src = &source->manager;
    }
    auto* source = reinterpret_cast<CallbackSource*>(decoder->src);
    source->manager.init_source = JpegSourceInit;
    source->manager.fill_input_buffer = JpegSourceFill;
    source->manager.skip_input_data = JpegSourceSkip;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = JpegSourceTerm;
    source->userData = userData;
    source->read = read;
    // An empty buffer makes the library call JpegSourceFill for its first byte.
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
}

PackedDib DecodeJpegToDibFit(const std::uint8_t* data, std::size_t size, const FlSize* target)
{
    if (!data || size < 2)
        return nullptr;
    std::size_t start = 0;
    // The prefix is tried only when the data does not start with the marker FF D8, and it needs at
    // least 130 bytes: 128 of prefix and the two of the marker.
    if (data[0] != 0xFF || data[1] != 0xD8) {
        if (size < kPrefixBytes + 2 || data[kPrefixBytes] != 0xFF || data[kPrefixBytes + 1] != 0xD8)
            return nullptr;
        start = kPrefixBytes;
    }
    MemorySource memory{data, start, size};
    return Decode(&memory, target);
}

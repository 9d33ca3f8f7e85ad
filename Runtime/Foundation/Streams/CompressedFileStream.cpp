/*
 * Decodes a raw LZMA section piece by piece, turning each Feed into zero or more decoded chunks.
 * The first Feed parses the header and sets up liblzma; every later one resumes from the state
 * kept in the decoder. Each round asks GetDecodeTarget for memory, decodes into it, calls
 * ProcessDecompressedChunk and only then advances the processed size. Finish, Abort and the
 * destructor all end in ReleaseDecoder, after which further input is ignored.
 */
#include "Runtime/Foundation/Streams/CompressedFileStream.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"
#include "Runtime/Foundation/Streams/LzmaAllocator.h"

#include <lzma.h>

struct LzmaDecoderState
{
    lzma_stream stream;
    lzma_allocator allocator;
};

namespace
{
void* LzmaAllocCallback(void*, size_t count, size_t size)
{
    // A wrapped product would yield a block smaller than liblzma asked for; null makes it report a
    // memory error instead.
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return LzmaAlloc(count * size);
}

void LzmaFreeCallback(void*, void* ptr)
{
    LzmaFree(ptr);
}

// The lc/lp/pb byte and the dictionary size, as the LZMA format defines them.
bool DecodeProperties(const uint8_t* props, lzma_options_lzma& options)
{
    // The byte packs (pb * 5 + lp) * 9 + lc, so 225 and above is invalid. For example 93 gives lc
    // 3, then 93 / 9 = 10 gives lp 0 and pb 2.
    uint32_t d = props[0];
    if (d >= 9 * 5 * 5)
        return false;
    // The preset fills the option fields that the header doesn't carry; it returns true on
    // failure.
    if (lzma_lzma_preset(&options, 0))
        return false;
    options.lc = d % 9;
    d /= 9;
    options.lp = d % 5;
    options.pb = d / 5;
    uint32_t dictionary =
        (uint32_t)props[1] | (uint32_t)props[2] << 8 | (uint32_t)props[3] << 16 | (uint32_t)props[4] << 24;
    options.dict_size = dictionary < 4096 ? 4096 : dictionary;
    return true;
}
} // namespace

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    if (m_Decoder)
    {
        // lzma_end frees liblzma's internal memory through the allocator stored in this same
        // object, so it must run before the delete.
        lzma_end(&m_Decoder->stream);
        NORVO_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
    }
    NORVO_FREE(kMemFile, m_OutputBuffer);
    // Cleared so that the destructor, running after Finish or Abort, doesn't free the same buffer
    // again.
    m_OutputBuffer = nullptr;
}

void CompressedFileStream::Finish()
{
    ReleaseDecoder();
}

void CompressedFileStream::Abort()
{
    ReleaseDecoder();
}

bool CompressedFileStream::InitializeDecoder(const uint8_t* data, uint32_t length)
{
    // The header isn't collected across calls, so the first Feed must hold all 13 bytes; a shorter
    // first piece ends the stream with an error.
    if (length <= kLzmaHeaderSize - 1)
    {
        SetError(Format("Invalid Norvo Web File (LZMA header to short, got %d, needed %d).", (int)length,
                        (int)kLzmaHeaderSize));
        return false;
    }

    const uint32_t totalSize =
        (uint32_t)data[5] | (uint32_t)data[6] << 8 | (uint32_t)data[7] << 16 | (uint32_t)data[8] << 24;
    // Both sizes come from the input and are checked before anything is allocated from them.
    if (totalSize > kMaxArchiveDecodedSize)
    {
        SetError(Format("Invalid Norvo Web File (Decoded size %u is larger than the limit of %u).", totalSize,
                        (uint32_t)kMaxArchiveDecodedSize));
        return false;
    }

    const uint32_t dictionarySize =
        (uint32_t)data[1] | (uint32_t)data[2] << 8 | (uint32_t)data[3] << 16 | (uint32_t)data[4] << 24;
    if (dictionarySize > kLzmaMaxDictionarySize)
    {
        SetError(Format("Invalid Norvo Web File (Dictionary size %u is larger than the limit of %u).", dictionarySize,
                        (uint32_t)kLzmaMaxDictionarySize));
        return false;
    }

    lzma_options_lzma options;
    // Starting from an error code sends rejected properties down the same failure path as a failed
    // decoder setup, with decoder still null.
    lzma_ret result = LZMA_OPTIONS_ERROR;
    LzmaDecoderState* decoder = nullptr;
    if (DecodeProperties(data, options))
    {
        // The decoded size is known, so the end marker is allowed but not needed.
        options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options.ext_size_low = totalSize;
        options.ext_size_high = 0;
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

        decoder = NORVO_NEW(LzmaDecoderState, kMemFile);
        decoder->stream = LZMA_STREAM_INIT;
        decoder->allocator = lzma_allocator{LzmaAllocCallback, LzmaFreeCallback, nullptr};
        // liblzma keeps this pointer for the life of the stream; the state is on the heap, so the
        // address stays valid.
        decoder->stream.allocator = &decoder->allocator;
        result = lzma_raw_decoder(&decoder->stream, filters);
    }
    if (result != LZMA_OK)
    {
        if (decoder)
        {
            lzma_end(&decoder->stream);
            NORVO_DELETE(decoder, kMemFile);
        }
        SetError(Format("Invalid Norvo Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                        (int)result, data[0], data[1], data[2], data[3], data[4]));
        return false;
    }

    m_OutputBuffer = static_cast<uint8_t*>(NORVO_MALLOC_NULL(kMemFile, kOutputBufferSize));
    if (!m_OutputBuffer)
    {
        lzma_end(&decoder->stream);
        NORVO_DELETE(decoder, kMemFile);
        SetError(Format("Invalid Norvo Web File (Out of memory for the %d-byte decompression buffer).",
                        (int)kOutputBufferSize));
        return false;
    }
    // The members are set only once every step has succeeded, so a failed setup leaves no
    // half-built decoder behind.
    m_Decoder = decoder;
    m_TotalSize = totalSize;
    m_Initialized = true;
    return true;
}

uint8_t* CompressedFileStream::GetDecodeTarget(uint32_t, uint32_t&)
{
    return m_OutputBuffer;
}

void CompressedFileStream::Feed(const uint8_t* data, uint32_t length)
{
    if (HasError())
        return;
    uint32_t position = 0;
    if (!m_Initialized)
    {
        if (!InitializeDecoder(data, length))
            return;
        position = kLzmaHeaderSize;
    }
    if (!m_Decoder)
        return; // finished or aborted

    lzma_stream& stream = m_Decoder->stream;
    for (;;)
    {
        const uint32_t processed = GetProcessedSize();
        uint32_t room = kOutputBufferSize;
        // Never asks for more than the bytes still to come. With a total of 300000 and 262144
        // processed, room is 37856; once everything is decoded it is 0 and any remaining input is
        // ignored.
        if (m_TotalSize < processed + kOutputBufferSize)
            room = m_TotalSize - processed;
        if (room == 0)
            return;
        uint8_t* target = GetDecodeTarget(processed, room);
        if (!target)
            return;
        // The input pointers are set afresh each round because the caller's data is only used
        // during this call; liblzma holds whatever partial state it needs between calls.
        stream.next_in = data + position;
        stream.avail_in = length - position;
        stream.next_out = target;
        stream.avail_out = room;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        // "No progress possible" only means that more input is needed.
        if (result == LZMA_BUF_ERROR)
            return;
        if (result != LZMA_OK && result != LZMA_STREAM_END)
        {
            SetError("Invalid Norvo Web File (Decompression Failure).");
            return;
        }
        // An override may have lowered room, so the count is taken from the value actually passed
        // to the decoder.
        const uint32_t produced = room - (uint32_t)stream.avail_out;
        if (produced == 0)
            return;
        ProcessDecompressedChunk(produced);
        // Release order pairs with the acquire in GetProcessedSize: a thread that sees the new
        // count also sees the bytes written before it.
        m_ProcessedSize.store(processed + produced, std::memory_order_release);
        // Input that didn't fit this round's output is picked up here by the next round.
        position = length - (uint32_t)stream.avail_in;
        if (HasError())
            return;
    }
}

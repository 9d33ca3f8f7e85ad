/*
 * Recognises and parses the header of a web archive from however many bytes have arrived.
 * HeaderReader walks the range with bounds checks, and its reads fail without moving the cursor.
 * Until headerSize is known and covered by the input, a failed read means more data is needed;
 * after that, the reader is limited to the header and a failed read means the header is invalid.
 */
#include "Runtime/Foundation/Streams/WebArchiveHeader.h"

#include <algorithm>
#include <cstring>

const char kWebArchiveCompressedSignature[] = "NorvoWeb";
const char kWebArchiveUncompressedSignature[] = "NorvoRaw";

namespace
{
class HeaderReader
{
  public:
    HeaderReader(const uint8_t* begin, const uint8_t* end) : m_Begin(begin), m_Cursor(begin), m_End(end) {}

    bool ReadString(std::string& out)
    {
        // The search stops at m_End, so a string whose terminator has not arrived yet is reported
        // as missing.
        const void* nul = memchr(m_Cursor, 0, (size_t)(m_End - m_Cursor));
        if (!nul)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(nul);
        out.assign(reinterpret_cast<const char*>(m_Cursor), (size_t)(stop - m_Cursor));
        m_Cursor = stop + 1;
        return true;
    }

    bool ReadU32(uint32_t& out)
    {
        if (m_End - m_Cursor < 4)
            return false;
        // Big-endian: the bytes 00 00 01 02 give 258.
        out = (uint32_t)m_Cursor[0] << 24 | (uint32_t)m_Cursor[1] << 16 | (uint32_t)m_Cursor[2] << 8 | m_Cursor[3];
        m_Cursor += 4;
        return true;
    }

    size_t Position() const { return (size_t)(m_Cursor - m_Begin); }
    size_t Remaining() const { return (size_t)(m_End - m_Cursor); }
    // Once the header size is known, nothing of the header may lie beyond it.
    void Limit(size_t size) { m_End = m_Begin + size; }

  private:
    const uint8_t* m_Begin;
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
};
} // namespace

bool CouldBeWebArchive(const uint8_t* begin, const uint8_t* end)
{
    // With no bytes to judge, the answer stays open.
    if (!begin || end < begin)
        return true;
    // The array size counts the terminating NUL, so up to 9 bytes are compared. "Nor" passes
    // because 3 bytes match, while "NorvoWebs" fails on its ninth byte.
    const size_t available = std::min(static_cast<size_t>(end - begin), sizeof(kWebArchiveCompressedSignature));
    return std::memcmp(begin, kWebArchiveCompressedSignature, available) == 0 ||
           std::memcmp(begin, kWebArchiveUncompressedSignature, available) == 0;
}

int ParseWebArchiveHeader(WebArchiveHeader& header, const uint8_t* begin, const uint8_t* end)
{
    if (!begin || end < begin)
        return kWebArchiveHeaderNeedsMoreData;
    HeaderReader reader(begin, end);

    if (!reader.ReadString(header.signature))
        return kWebArchiveHeaderNeedsMoreData;
    if (header.signature == kWebArchiveCompressedSignature)
        header.compressed = true;
    else if (header.signature == kWebArchiveUncompressedSignature)
        header.compressed = false;
    else
        return kWebArchiveHeaderInvalid;

    // The order of these reads is the wire order. With two empty version strings they end at 9 + 4
    // + 1 + 1 + 4 + 4 = 23, the smallest header size the next check accepts.
    if (!reader.ReadU32(header.formatVersion) || !reader.ReadString(header.firstVersionText) ||
        !reader.ReadString(header.secondVersionText) || !reader.ReadU32(header.unknownValue) ||
        !reader.ReadU32(header.headerSize))
        return kWebArchiveHeaderNeedsMoreData;

    // A header size that does not even cover the fields read so far cannot be right.
    if (header.headerSize < reader.Position())
        return kWebArchiveHeaderInvalid;
    if ((size_t)(end - begin) < header.headerSize)
        return kWebArchiveHeaderNeedsMoreData;
    reader.Limit(header.headerSize);

    uint32_t levelCount = 0;
    if (!reader.ReadU32(header.levelsBeforeStreaming) || !reader.ReadU32(levelCount))
        return kWebArchiveHeaderInvalid;
    // The levels needed before streaming are counted from the start of the table, so they cannot
    // outnumber it.
    if (levelCount < header.levelsBeforeStreaming)
        return kWebArchiveHeaderInvalid;
    // The table must fit inside the header before anything is allocated for it.
    if ((uint64_t)levelCount * 8 > reader.Remaining())
        return kWebArchiveHeaderInvalid;
    header.levels.resize(levelCount);
    for (WebArchiveLevel& level : header.levels)
    {
        // The results need no check: the size test above has proved that 8 bytes per level remain.
        reader.ReadU32(level.compressedEnd);
        reader.ReadU32(level.uncompressedEnd);
    }

    // Reset because the caller may pass a header that was filled before; format 1 leaves it at 0.
    header.completeFileSize = 0;
    if (header.formatVersion >= 2)
    {
        if (!reader.ReadU32(header.completeFileSize))
            return kWebArchiveHeaderInvalid;
        if (header.completeFileSize == 0)
            return kWebArchiveHeaderInvalid;
    }
    if (header.formatVersion >= 3)
    {
        // Read for its presence alone; the value is dropped.
        uint32_t skipped;
        if (!reader.ReadU32(skipped))
            return kWebArchiveHeaderInvalid;
    }

    if (header.completeFileSize != 0 && header.completeFileSize < header.headerSize)
        return kWebArchiveHeaderInvalid;
    // A stored data section is sized from the complete file size alone.
    if (!header.compressed && header.completeFileSize == 0)
        return kWebArchiveHeaderInvalid;
    return kWebArchiveHeaderComplete;
}

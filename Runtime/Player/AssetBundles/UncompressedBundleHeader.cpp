/*
 * Reads the front of an uncompressed bundle file in three stages and answers the list of files
 * inside it. The first bytes settle the signature, a growing prefix yields the header size, and
 * then the whole header yields the directory size. The directory that follows the header becomes
 * the file list. Sizes come from the file itself, so each is compared with a limit before memory
 * is taken for it, and parsing goes through a bounded reader that fails when the bytes run out.
 */
#include "Runtime/Player/AssetBundles/UncompressedBundleHeader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// The first read takes this many bytes, and a file shorter than this is refused.
const size_t kMinimumHeaderBytes = 43;
// Refuses absurd sizes before allocating for them.
const uint32_t kMaximumHeaderBytes = 64u * 1024u * 1024u;
// The fields before the header size are two short texts; more than this is no bundle header.
const size_t kMaximumPrefixBytes = 64u * 1024u;

// Big-endian fields and NUL-terminated strings, each bounded by the bytes at hand.
class FieldReader
{
  public:
    FieldReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool ReadString(std::string& text)
    {
        // The position may equal the size after a string that ends on the last byte; the test
        // keeps memchr from being asked to search there.
        const void* end = m_Position < m_Size ? std::memchr(m_Data + m_Position, 0, m_Size - m_Position) : nullptr;
        if (!end)
            return false;
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - (m_Data + m_Position));
        text.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
        // Steps over the terminator too, so the next field starts right behind it.
        m_Position += length + 1;
        return true;
    }
    bool ReadU32(uint32_t& value)
    {
        // The first test keeps the unsigned subtraction from wrapping. A failed read leaves the
        // position and the value as they were.
        if (m_Position > m_Size || m_Size - m_Position < 4)
            return false;
        const uint8_t* p = m_Data + m_Position;
        // The most significant byte comes first: 00 00 01 02 gives 258. The casts come before the
        // shifts so that a high first byte is not shifted into the sign bit of an int.
        value = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        m_Position += 4;
        return true;
    }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

struct HeaderFields
{
    std::string signature;
    uint32_t formatVersion = 0;
    uint32_t headerSize = 0;
    uint32_t directorySize = 0;
};

// Walks every field in order, so version texts of any length are read where they really end.
bool ReadHeaderFields(const uint8_t* data, size_t size, bool throughDirectorySize, HeaderFields& fields)
{
    FieldReader reader(data, size);
    std::string firstVersion, secondVersion;
    uint32_t unknown = 0, levelsBeforeStreaming = 0, levelCount = 0;
    if (!reader.ReadString(fields.signature) || !reader.ReadU32(fields.formatVersion) ||
        !reader.ReadString(firstVersion) || !reader.ReadString(secondVersion) || !reader.ReadU32(unknown) ||
        !reader.ReadU32(fields.headerSize))
        return false;
    // The caller's first pass needs only the header size, and the bytes at hand may end right
    // after it.
    if (!throughDirectorySize)
        return true;
    if (!reader.ReadU32(levelsBeforeStreaming) || !reader.ReadU32(levelCount))
        return false;
    // The pairs are read only to move past them. A huge level count cannot run on, because the
    // first read beyond the data ends the loop.
    for (uint32_t i = 0; i < levelCount; ++i)
    {
        uint32_t compressedEnd = 0, uncompressedEnd = 0;
        if (!reader.ReadU32(compressedEnd) || !reader.ReadU32(uncompressedEnd))
            return false;
    }
    uint32_t completeFileSize = 0;
    // The directory size is the header's last field, present from format version 3.
    return fields.formatVersion >= 3 && reader.ReadU32(completeFileSize) && reader.ReadU32(fields.directorySize);
}

// Fills the list with offsets moved from the directory's start to the file's start by adding base.
// With a base of 60, a stored offset of 100 becomes 160. On failure the list may already hold some
// entries, so only the result tells whether it can be used.
bool ParseDirectory(const uint8_t* data, size_t size, uint32_t base, AssetBundleFileList& files)
{
    FieldReader reader(data, size);
    uint32_t count = 0;
    if (!reader.ReadU32(count))
        return false;
    files.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        AssetBundleFileEntry entry;
        uint32_t offset = 0;
        if (!reader.ReadString(entry.name) || !reader.ReadU32(offset) || !reader.ReadU32(entry.size))
            return false;
        // An offset that wraps past 4 GiB would name bytes before the directory.
        if (offset > UINT32_MAX - base)
            return false;
        entry.offset = offset + base;
        files.push_back(entry);
    }
    return true;
}
} // namespace

UncompressedBundleHeaderResult ReadUncompressedBundleHeader(File& file, AssetBundleFileList& files)
{
    std::vector<uint8_t> start(kMinimumHeaderBytes);
    // A short read counts as failure, so the code below can rely on a full buffer.
    if (file.ReadAt(0, start.data(), start.size()) < start.size())
    {
        NORVO_ERROR("Error while reading asset bundle header!");
        return kUncompressedBundleHeaderFailed;
    }
    FieldReader signatureReader(start.data(), start.size());
    std::string signature;
    if (!signatureReader.ReadString(signature))
        return kUncompressedBundleHeaderFailed;
    if (signature != "NorvoRaw")
    {
        NORVO_ERROR(Format("This asset bundle was not created with UncompressedAssetBundle flag, expected id "
                           "'NorvoRaw', got '%s'",
                           signature.c_str())
                        .c_str());
        return kUncompressedBundleHeaderFailed;
    }
    // Long version texts push the header size past the first bytes: read further until it is found.
    HeaderFields fields;
    bool reachedEnd = false;
    // A failed parse here means that the prefix was too short. The buffer grows fourfold, from 43
    // to 172 to 688 bytes and so on, and parsing restarts from the beginning each time. It gives
    // up once the file has no more bytes or the buffer has reached the prefix limit.
    while (!ReadHeaderFields(start.data(), start.size(), false, fields))
    {
        if (reachedEnd || start.size() >= kMaximumPrefixBytes)
            return kUncompressedBundleHeaderFailed;
        const size_t wanted = start.size() * 4;
        start.resize(wanted);
        // Trims the buffer to the bytes really read, so the zero fill from the resize above is
        // never parsed as fields.
        start.resize(file.ReadAt(0, start.data(), wanted));
        reachedEnd = start.size() < wanted;
    }
    if (fields.headerSize > kMaximumHeaderBytes)
        return kUncompressedBundleHeaderFailed;

    std::vector<uint8_t> header(fields.headerSize);
    // Parsing again within exactly the stated header size refuses a header too small for its own
    // fields.
    if (file.ReadAt(0, header.data(), header.size()) < header.size() ||
        !ReadHeaderFields(header.data(), header.size(), true, fields))
        return kUncompressedBundleHeaderFailed;

    std::vector<uint8_t> directory;
    if (fields.directorySize <= kMaximumHeaderBytes)
        directory.resize(fields.directorySize);
    // The size test must come first: for an oversized directory the buffer stayed empty, and
    // reading zero bytes would look like success. The cast to int is in range because the header
    // size was limited above. A directory size of 0 fails in ParseDirectory, which finds no count.
    if (fields.directorySize > kMaximumHeaderBytes ||
        file.ReadAt(static_cast<int>(fields.headerSize), directory.data(), directory.size()) < directory.size() ||
        !ParseDirectory(directory.data(), directory.size(), fields.headerSize, files))
    {
        NORVO_ERROR("Failed to parsed asset bundle header");
        return kUncompressedBundleHeaderFailed;
    }
    return kUncompressedBundleHeaderOk;
}

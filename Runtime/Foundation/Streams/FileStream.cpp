/*
 * Reads the archive directory into the file list and checks the listed files against the expected
 * CRC. A directory is a big-endian entry count, then for each entry a zero-terminated name, an
 * offset and a size. ParseDirectoryEntries passes each valid entry to the virtual AddFile, and its
 * callers hold the files mutex and decide whether a failure becomes the stream's error.
 */
#include "Runtime/Foundation/Streams/FileStream.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/ArchiveBlocks.h"
#include "Runtime/Foundation/Streams/ArchiveFileName.h"
#include "Runtime/Foundation/Streams/Crc32.h"

#include <algorithm>
#include <cstring>

namespace
{
const char kCantReadDirectory[] = "Invalid Norvo Web File (Can't read Directory).";

bool ReadBigEndian(const uint8_t* buffer, uint32_t length, uint32_t& position, uint32_t& value)
{
    // The first test keeps the subtraction from wrapping below zero. On failure neither position
    // nor value changes.
    if (position > length || length - position < 4)
        return false;
    const uint8_t* p = buffer + position;
    // Bytes 00 00 01 02 give 258.
    value = (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
    position += 4;
    return true;
}
} // namespace

FileStream::FileStream() = default;
FileStream::~FileStream() = default;

bool FileStream::ParseDirectoryEntries(const uint8_t* buffer, uint32_t length, std::string& error)
{
    // Each parse rebuilds the list, so reading the directory repeatedly adds no duplicates.
    m_Files.clear();
    // Preset so that every early return reports this message; only a refused name replaces it, and
    // success clears it.
    error = kCantReadDirectory;
    uint32_t position = 0;
    uint32_t count = 0;
    if (!buffer || !ReadBigEndian(buffer, length, position, count))
        return false;

    const uint32_t totalSize = GetTotalSize();
    for (uint32_t i = 0; i < count; ++i)
    {
        // The search stops at the end of the buffer, so a name cut off there fails instead of
        // being read past.
        const void* nul = memchr(buffer + position, 0, length - position);
        if (!nul)
            return false;
        const char* nameStart = reinterpret_cast<const char*>(buffer + position);
        std::string name(nameStart, static_cast<const char*>(nul) - nameStart);
        position += (uint32_t)name.size() + 1;

        uint32_t offset = 0, size = 0;
        if (!ReadBigEndian(buffer, length, position, offset) || !ReadBigEndian(buffer, length, position, size))
            return false;
        // An entry must lie inside the decoded data; its end must not wrap around.
        if (size > UINT32_MAX - offset || offset + size > totalSize)
            return false;
        if (!IsAllowedArchiveFileName(name))
        {
            error = Format("Invalid Norvo Web File (File name '%s' is not allowed).", name.c_str());
            return false;
        }
        AddFile(name, offset, offset + size);
    }
    error.clear();
    return true;
}

bool FileStream::ParseDirectory(const uint8_t* buffer, uint32_t length)
{
    Mutex::AutoLock lock(m_FilesMutex);
    std::string error;
    if (ParseDirectoryEntries(buffer, length, error))
        return true;
    // Drops the entries added before the bad one, so readers never see a partial list.
    m_Files.clear();
    m_Error = error;
    return false;
}

bool FileStream::ReadDirectoryFromBlocks(bool keepErrors)
{
    char** blocks = GetBlocks();
    // Before the first block exists there is nothing to parse, which counts as success and leaves
    // the list alone.
    if (!blocks)
        return true;
    // Blocks aren't contiguous, so parsing must not run past block 0, nor past the bytes decoded
    // so far.
    const uint32_t length = std::min(GetProcessedSize(), (uint32_t)kArchiveBlockSize);
    if (keepErrors)
        return ParseDirectory(reinterpret_cast<const uint8_t*>(blocks[0]), length);

    // This path leaves m_Error untouched, as only the feeding thread may write it.
    Mutex::AutoLock lock(m_FilesMutex);
    std::string error;
    if (ParseDirectoryEntries(reinterpret_cast<const uint8_t*>(blocks[0]), length, error))
        return true;
    m_Files.clear();
    return false;
}

void FileStream::AddFileIfComplete(const std::string& name, uint32_t start, uint32_t end)
{
    // An unfinished file is skipped without failing the parse, so the list can be shorter than the
    // directory's count until a later parse.
    if (GetProcessedSize() >= end)
        m_Files.push_back(ArchiveFileEntry{name, end, GetBlocks(), start});
}

void FileStream::CheckCrc()
{
    if (m_ExpectedCrc == 0)
        return;
    // One running CRC spans all the files. An empty list gives 0, so it fails against any nonzero
    // expected value.
    uint32_t crc = CrcInit();
    {
        Mutex::AutoLock lock(m_FilesMutex);
        for (const ArchiveFileEntry& entry : m_Files)
            if (entry.blocks)
                crc = CrcUpdateArchiveBlocks(crc, entry.blocks, entry.start, entry.end);
    }
    crc = CrcFinish(crc);
    if (crc != m_ExpectedCrc)
        m_Error = Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                         m_ExpectedCrc, crc);
}

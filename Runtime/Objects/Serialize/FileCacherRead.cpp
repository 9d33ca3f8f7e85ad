#include "Runtime/Objects/Serialize/FileCacherRead.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Foundation/Utility/Timebase.h"

namespace
{
// A copy step rewrites a data file in well under a second: a short read is tried again for that long.
const int kShortReadRetries = 10;
const double kShortReadRetryDelaySeconds = 0.1;
// A load reads thousands of blocks in a burst: the file's time is looked at no more often than this.
const uint64_t kChangeCheckIntervalNanoseconds = 250000000;

int64_t ModifiedNanoseconds(const struct stat& info)
{
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
} // namespace

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumBlocks)
    : m_BlockSize(blockSize), m_MaximumBlocks(maximumBlocks), m_Path(path)
{
    struct stat info;
    m_File = OpenRegularFileForReading(path);
    if (!m_File)
    {
        NORVO_ERROR(Format("Could not open file %s for read", path.c_str()));
        // A file that cannot be opened still gives its length where it can be looked up.
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            m_FileSize = static_cast<size_t>(info.st_size);
    }
    // The size and time of the file as it was opened: what later reads are checked against.
    else if (fstat(fileno(m_File), &info) == 0)
    {
        m_FileSize = static_cast<size_t>(info.st_size);
        m_ModifiedNanoseconds = ModifiedNanoseconds(info);
    }
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        NORVO_FREE(kMemFile, entry.second.data);
    if (m_File)
        std::fclose(m_File);
}

size_t FileCacherRead::ReadOnce(void* destination, size_t position, size_t count)
{
    size_t got = 0;
    if (std::fseek(m_File, static_cast<long>(position), SEEK_SET) == 0)
        got = std::fread(destination, 1, count, m_File);
    // End of file now may not be end of file on the next try.
    std::clearerr(m_File);
    return got;
}

void FileCacherRead::ReadFromFile(void* destination, size_t position, size_t count)
{
    size_t got = 0;
    if (m_File)
    {
        // What the file held when it was opened; a read past that rightly comes up short.
        const size_t wanted = position < m_FileSize ? std::min(count, m_FileSize - position) : 0;
        got = ReadOnce(destination, position, count);
        const bool cameUpShort = got < wanted;
        // Once a file has stayed short through the retries, later reads of it do not wait again.
        for (int retry = 0; got < wanted && !m_StayedShort && retry < kShortReadRetries; ++retry)
        {
            Thread::Sleep(kShortReadRetryDelaySeconds);
            got = ReadOnce(destination, position, count);
        }
        if (got < wanted)
            m_StayedShort = true;
        CheckUnchanged(cameUpShort, position, got, wanted);
    }
    if (got < count)
        std::memset(static_cast<uint8_t*>(destination) + got, 0, count - got);
}

void FileCacherRead::CheckUnchanged(bool cameUpShort, size_t position, size_t got, size_t wanted)
{
    if (m_ReportedChange)
        return;
    const uint64_t now = TicksToNanoseconds(GetAbsoluteTimeTicks());
    if (!cameUpShort && m_LastChangeCheck != 0 && now - m_LastChangeCheck < kChangeCheckIntervalNanoseconds)
        return;
    m_LastChangeCheck = now;
    struct stat info;
    const bool known = fstat(fileno(m_File), &info) == 0;
    const bool changed = known && (static_cast<size_t>(info.st_size) != m_FileSize ||
                                   ModifiedNanoseconds(info) != m_ModifiedNanoseconds);
    if (!cameUpShort && !changed)
        return;
    m_ReportedChange = true;
    if (got < wanted)
        NORVO_ERROR(Format("The file '%s' was cut short while the player was reading it: %zu of %zu bytes at "
                           "position %zu could be read; the rest reads as zeros. Reinstall the game.",
                           m_Path.c_str(), got, wanted, position));
    else
        NORVO_ERROR(Format("The file '%s' was changed while the player was reading it (%zu bytes when opened, %lld "
                           "now); what is read from it may be wrong. Restart the game.",
                           m_Path.c_str(), m_FileSize, known ? static_cast<long long>(info.st_size) : -1LL));
}

void FileCacherRead::LockCacheBlock(size_t block, uint8_t** begin, uint8_t** end)
{
    size_t offset = block * m_BlockSize;
    size_t length = offset < m_FileSize ? std::min(m_BlockSize, m_FileSize - offset) : 0;
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
    {
        if (m_Blocks.size() >= m_MaximumBlocks)
            EvictOneBlock();
        CacheBlock fresh;
        fresh.data = static_cast<uint8_t*>(NORVO_MALLOC(kMemFile, m_BlockSize));
        if (length)
            ReadFromFile(fresh.data, offset, length);
        found = m_Blocks.emplace(block, fresh).first;
    }
    found->second.lastUse = ++m_UseCounter;
    ++found->second.lockCount;
    *begin = found->second.data;
    *end = *begin + length;
}

void FileCacherRead::UnlockCacheBlock(size_t block)
{
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
        return;
    --found->second.lockCount;
    if (found->second.lockCount == 0 && m_Blocks.size() > m_MaximumBlocks)
        EvictOneBlock();
}

// When every block is locked nothing goes, and the cache holds more than its maximum for a while.
void FileCacherRead::EvictOneBlock()
{
    auto victim = m_Blocks.end();
    for (auto i = m_Blocks.begin(); i != m_Blocks.end(); ++i)
    {
        if (i->second.lockCount == 0 && (victim == m_Blocks.end() || i->second.lastUse < victim->second.lastUse))
            victim = i;
    }
    if (victim == m_Blocks.end())
        return;
    NORVO_FREE(kMemFile, victim->second.data);
    m_Blocks.erase(victim);
}

void FileCacherRead::DirectRead(void* destination, size_t position, size_t count)
{
    if (position > m_FileSize || m_FileSize - position < count)
        ReportLogMessage("m_FileSize - position < size", 0, "", __LINE__, kLogModeOutOfMemory);
    ReadFromFile(destination, position, count);
}

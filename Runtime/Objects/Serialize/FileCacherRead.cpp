#include "Runtime/Objects/Serialize/FileCacherRead.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumBlocks)
    : m_BlockSize(blockSize), m_MaximumBlocks(maximumBlocks), m_Path(path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        m_FileSize = static_cast<size_t>(info.st_size);
    m_File = OpenRegularFileForReading(path);
    if (!m_File)
        NORVO_ERROR(Format("Could not open file %s for read", path.c_str()));
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        NORVO_FREE(kMemFile, entry.second.data);
    if (m_File)
        std::fclose(m_File);
}

void FileCacherRead::ReadFromFile(void* destination, size_t position, size_t count)
{
    size_t got = 0;
    if (m_File && std::fseek(m_File, static_cast<long>(position), SEEK_SET) == 0)
        got = std::fread(destination, 1, count, m_File);
    if (got < count)
        std::memset(static_cast<uint8_t*>(destination) + got, 0, count - got);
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

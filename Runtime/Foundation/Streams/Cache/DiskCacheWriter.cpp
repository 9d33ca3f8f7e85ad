/*
 * Collects the files of one download in a private temporary folder and moves the folder into the
 * cache as a whole. The owner first calls ReserveSpace, then WritePiece for consecutive ranges of
 * the decoded data, and at the end Finish or Abort. One data file is open at a time and stays open
 * between pieces until its last byte is written. Failures are set as errors on the stream passed
 * in, and a non-empty m_TempFolder means that this object still has to delete the folder.
 */
#include "Runtime/Foundation/Streams/Cache/DiskCacheWriter.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Runtime/Foundation/Streams/FileStream.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"

#include <algorithm>
#include <sys/file.h>

namespace
{
const char kNotEnoughSpace[] = "Not enough space in cache to write file.";
const char kCantWriteFile[] = "Couldn't write to cache file!";
const char kCantWriteHeader[] = "Couldn't write cache header file.";
const char kCantRemoveExisting[] = "Couldn't remove existing cached file.";
const char kCantMove[] = "Couldn't move cache data into place.";
} // namespace

DiskCacheWriter::DiskCacheWriter(const std::string& url, int version, std::shared_ptr<Cache> cache)
    : m_Cache(std::move(cache)), m_Url(url), m_Version(version)
{
    m_TempFolder = CreateTempFolder();
    // No stream is at hand to take an error, so a failure here or with the lock file shows up
    // later, when ReserveSpace finds the writer not ready.
    if (m_TempFolder.empty())
        return;
    m_LockFile = fopen(AppendPathName(m_TempFolder, kLockFileName).c_str(), "wb");
    // Held for the whole download, so the stale-folder clean-up sees the folder as in use.
    if (m_LockFile)
        flock(fileno(m_LockFile), LOCK_EX | LOCK_NB);
}

// After a successful Finish or an Abort the folder name is empty and nothing is deleted.
DiskCacheWriter::~DiskCacheWriter()
{
    CloseDataFile();
    CloseLockFile();
    if (!m_TempFolder.empty() && IsDirectory(m_TempFolder))
        DeleteFileOrDirectory(m_TempFolder);
}

// Handle and name are reset together because WritePiece compares the name to decide whether the
// open file is the one it needs.
void DiskCacheWriter::CloseDataFile()
{
    if (m_DataFile)
        fclose(m_DataFile);
    m_DataFile = nullptr;
    m_CurrentFileName.clear();
}

void DiskCacheWriter::CloseLockFile()
{
    if (m_LockFile)
        fclose(m_LockFile); // also drops the flock
    m_LockFile = nullptr;
}

bool DiskCacheWriter::ReserveSpace(FileStream& stream, uint64_t bytes)
{
    if (!m_Cache || !IsReady())
    {
        stream.SetError(kCantWriteFile);
        return false;
    }
    // The cache is asked to free space only when the room it already has is too small.
    if (m_Cache->GetFreeSpace() < (int64_t)bytes && !m_Cache->FreeSpace(bytes))
    {
        stream.SetError(kNotEnoughSpace);
        return false;
    }
    return true;
}

// Works in passes because a single file can be open. If the directory lists B before A while A is
// still open from the last piece, the first pass skips B and completes A, and the second pass
// opens B. Calls must follow one another without gaps, since a file continued from an earlier
// piece is expected to be open still.
void DiskCacheWriter::WritePiece(FileStream& stream, const std::vector<ArchiveFileEntry>& files, uint32_t position,
                                 const uint8_t* data, uint32_t length)
{
    // The sum is made in 64 bits so that a piece near the top of the 32-bit range does not wrap.
    const uint64_t pieceEnd = (uint64_t)position + length;
    // A file completed in this piece is not opened again by a later pass (which would truncate it).
    std::vector<bool> completed(files.size(), false);
    for (;;)
    {
        bool leftForLater = false;
        bool closedOne = false;
        for (size_t i = 0; i < files.size(); ++i)
        {
            // An empty file on the boundary has to be created by the piece that ends there,
            // because the next piece skips it through the test of its end against the position.
            const ArchiveFileEntry& entry = files[i];
            // A file that starts where the piece ends has nothing in it yet; only an empty one is
            // created there (opening a longer one would block the others for nothing).
            if (completed[i] || entry.end <= position || entry.start > pieceEnd ||
                (entry.start == pieceEnd && entry.end != entry.start))
                continue;
            if (!m_DataFile || entry.name != m_CurrentFileName)
            {
                if (m_DataFile)
                {
                    leftForLater = true;
                    continue;
                }
                m_DataFile = fopen(AppendPathName(m_TempFolder, entry.name).c_str(), "wb");
                if (!m_DataFile)
                {
                    stream.SetError(kCantWriteFile);
                    continue;
                }
                m_CurrentFileName = entry.name;
            }
            const uint32_t size = entry.end - entry.start;
            // With position 100 and length 50, a file [80, 120) continues at file offset 20 with
            // 20 bytes from the start of the piece. A file [120, 200) starts at file offset 0,
            // takes its data from piece offset 20 and gets 30 of its 80 bytes.
            const uint32_t filePosition = position > entry.start ? position - entry.start : 0;
            const uint32_t pieceOffset = entry.start > position ? entry.start - position : 0;
            const uint32_t count = std::min(size - filePosition, length - pieceOffset);
            if (count > 0)
            {
                if (fseek(m_DataFile, (long)filePosition, SEEK_SET) != 0 ||
                    fwrite(data + pieceOffset, 1, count, m_DataFile) != count)
                    stream.SetError(kCantWriteFile);
                m_BytesWritten += count;
            }
            // The last byte has been reached, so the handle is freed for the next file. An empty
            // file arrives here with a count of 0 and is closed right after its creation.
            if (filePosition + count == size)
            {
                CloseDataFile();
                completed[i] = true;
                closedOne = true;
            }
        }
        if (!leftForLater)
            return;
        // Another pass helps only if this one closed a file. Without this test the loop would run
        // forever.
        if (!closedOne)
        {
            // Overlapping entries: the open file does not end in this piece, so the one waiting
            // for it never could be written.
            stream.SetError(kCantWriteFile);
            return;
        }
    }
}

void DiskCacheWriter::Finish(FileStream& stream, const std::vector<ArchiveFileEntry>& files)
{
    // The early returns leave the temporary folder in place, and Abort or the destructor deletes
    // it.
    if (stream.HasError())
        return;
    CloseDataFile();
    // Asking for the path with create also makes the cache's own folder, which must exist before
    // the move.
    if (!m_Cache || GetCachePath(m_Cache->GetName(), true).empty())
    {
        stream.SetError(kCantMove);
        return;
    }

    std::vector<std::string> names;
    // The names keep directory order, and both the CRC and the info file depend on it.
    for (const ArchiveFileEntry& entry : files)
        names.push_back(entry.name);
    // Nothing unchecked may reach the cache.
    if (stream.GetExpectedCrc() != 0)
    {
        const uint32_t crc = ComputeCachedFilesCrc(m_TempFolder, names);
        if (crc != stream.GetExpectedCrc())
        {
            stream.SetError(
                Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                       stream.GetExpectedCrc(), crc));
            return;
        }
    }

    // The info file is written into the temporary folder so that the one move brings data and
    // description into the cache together.
    const size_t infoLength = WriteEntryInfoNow(m_TempFolder, names);
    if (infoLength == 0)
    {
        stream.SetError(kCantWriteHeader);
        return;
    }
    // The info file counts towards the size reported to the cache for this entry.
    m_BytesWritten += (uint32_t)infoLength;

    // Two downloads of the same entry replace it one after the other, never interleaved.
    Mutex::AutoLock lock(m_Cache->GetMutex());
    const std::string destination = m_Cache->GetFilePath(Cache::GetEntryName(m_Url, m_Version), false);
    if (IsDirectory(destination))
    {
        if (!DeleteFileOrDirectory(destination))
        {
            stream.SetError(kCantRemoveExisting);
            return;
        }
        // The old entry leaves the cache's records only after its folder is gone, so a failed
        // deletion keeps both in step.
        m_Cache->RemoveEntry(destination);
    }
    // The lock file must not travel into the finished entry, so it is closed and deleted before
    // the move.
    CloseLockFile();
    DeleteFileOrDirectory(AppendPathName(m_TempFolder, kLockFileName));
    if (!MoveFileOrDirectory(m_TempFolder, destination))
    {
        stream.SetError(kCantMove);
        return;
    }
    // The folder now belongs to the cache. Clearing the name stops the destructor from treating it
    // as an unfinished download.
    m_TempFolder.clear();
    // The info file was flagged when it was written, so just the data files are left to mark.
    for (const std::string& name : names)
        SetNoBackupFlag(AppendPathName(destination, name));
    ConsolePrintf("%s cached to %s\n", UrlForLog(m_Url).c_str(), destination.c_str());
    // The entry is registered while the cache's mutex is still held, after its files are in place.
    m_Cache->AddEntry(destination, m_BytesWritten);
}

// The name is cleared as well, so the writer is no longer ready and a second call does nothing.
void DiskCacheWriter::Abort()
{
    CloseDataFile();
    CloseLockFile();
    if (!m_TempFolder.empty() && IsDirectory(m_TempFolder))
        DeleteFileOrDirectory(m_TempFolder);
    m_TempFolder.clear();
}

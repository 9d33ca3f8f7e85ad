/*
 * Builds the paths of the download cache and does the folder work on them: creating, measuring,
 * checking for use and deleting. Every path goes through GetCachePath, which answers an empty
 * string when there is no root, so callers test for empty before touching the disk. Temporary
 * folders get random names, and the lock file inside them tells the clean-up which ones are still
 * held. The name check and the CRC at the end serve the code that fills and reads entry folders.
 */
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"

#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/ArchiveFileName.h"
#include "Runtime/Foundation/Streams/Crc32.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <unistd.h>

const char kLockFileName[] = "__lock";

namespace
{
const char kCacheRootName[] = "NorvoCache";
const char kTempFolderName[] = "Temp";

// 16 random bytes, as a platform UUID would give them.
bool NewUuidBytes(uint8_t bytes[16])
{
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t got = 0;
    // A read may return fewer bytes than asked, so the loop continues from what has arrived. An
    // error or end of file leaves the count below 16 and the call fails.
    while (got < 16)
    {
        const ssize_t n = read(fd, bytes + got, 16 - got);
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    if (got != 16)
        return false;
    bytes[6] = (uint8_t)((bytes[6] & 0x0F) | 0x40); // version 4
    // Sets the top two bits to 10, the UUID variant, and keeps the other six: 0xFF becomes 0xBF.
    bytes[8] = (uint8_t)((bytes[8] & 0x3F) | 0x80);
    return true;
}
} // namespace

std::string GetCacheRoot()
{
    std::string library;
    GetLibraryDirectory(library);
    if (library.empty())
        return std::string();
    return AppendPathName(library, kCacheRootName);
}

// An empty relative path means the root itself. Without create the path is answered whether or not
// anything exists there.
std::string GetCachePath(const std::string& relativePath, bool create)
{
    const std::string root = GetCacheRoot();
    if (root.empty())
        return std::string();
    const std::string path = relativePath.empty() ? root : AppendPathName(root, relativePath);
    if (create && !IsDirectory(path))
    {
        // Another download may be creating the same parents at this moment, which fails one step
        // of ours; once they exist the next attempt goes through.
        bool created = false;
        // The directory test after a failed creation accepts a folder that someone else has just
        // made.
        for (int attempt = 0; attempt < 8 && !created; ++attempt)
            created = CreateDirectoryRecursive(path) || IsDirectory(path);
        if (!created)
            return std::string();
    }
    return path;
}

std::string CreateTempFolder()
{
    uint8_t bytes[16];
    if (!NewUuidBytes(bytes))
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    // Sixteen bytes give 32 characters, and 0x4B comes out as "b4".
    for (uint8_t byte : bytes)
    {
        // Low nibble first, as the on-disk names have always been written.
        name += kHex[byte & 0x0F];
        name += kHex[byte >> 4];
    }
    return GetCachePath(AppendPathName(kTempFolderName, name), true);
}

void CleanupTempFolders()
{
    const std::string temp = GetCachePath(kTempFolderName, false);
    if (temp.empty() || !IsDirectory(temp))
        return;
    std::set<std::string> contents;
    GetFolderContents(temp, contents);
    // The entries are used as complete paths, not as bare names, which is why nothing is joined in
    // front of them here.
    for (const std::string& entry : contents)
    {
        const std::string lock = AppendPathName(entry, kLockFileName);
        if (!IsRegularFile(lock) || !IsPathLocked(entry))
            DeleteFileOrDirectory(entry);
    }
}

uint64_t GetFolderSize(const std::string& path)
{
    if (!IsDirectory(path))
        return 0;
    std::set<std::string> contents;
    GetFolderContents(path, contents);
    uint64_t size = 0;
    // Folders add the sum of their own contents through recursion, and files add their length.
    for (const std::string& entry : contents)
        size += IsDirectory(entry) ? GetFolderSize(entry) : (uint64_t)GetFileLength(entry);
    return size;
}

bool DeleteCacheFolderIfUnused(const std::string& name)
{
    const std::string folder = GetCachePath(name, false);
    if (folder.empty())
        return false;
    // The lock test comes before any deletion. A name with nothing on disk then counts as deleted,
    // so a repeated call succeeds.
    if (IsPathLocked(folder))
        return false;
    if (!IsDirectory(folder) && !IsRegularFile(folder))
        return true;
    return DeleteFileOrDirectory(folder);
}

int GetCacheTimeNow()
{
    return (int)time(nullptr);
}

bool IsAllowedCacheFileName(const std::string& name)
{
    return IsAllowedArchiveFileName(name) && name.find('/') == std::string::npos && name != "__info" &&
           name != kLockFileName;
}

// One running CRC spans all files with no separator or name mixed in, so the same files in another
// order normally give another value. An empty list, or one where no file opens, gives the CRC of
// no data.
uint32_t ComputeCachedFilesCrc(const std::string& folder, const std::vector<std::string>& names)
{
    enum
    {
        kPieceSize = 65536
    };
    uint8_t* buffer = static_cast<uint8_t*>(NORVO_MALLOC(kMemTempAlloc, kPieceSize));
    uint32_t crc = CrcInit();
    for (const std::string& name : names)
    {
        FILE* file = fopen(AppendPathName(folder, name).c_str(), "rb");
        if (!file)
            continue;
        // The last piece of a file is usually shorter than the buffer, so the CRC takes the count
        // that was read.
        size_t n;
        while ((n = fread(buffer, 1, kPieceSize, file)) > 0)
            crc = CrcUpdate(crc, buffer, n);
        fclose(file);
    }
    NORVO_FREE(kMemTempAlloc, buffer);
    return CrcFinish(crc);
}

/*
 * Replaces a file by writing a temporary beside it and renaming that over the target, so the name
 * switches to the new bytes in one step. Links are resolved first, which puts the temporary in the
 * real file's folder and keeps the rename within one file system. Then leftovers of ended writers
 * are cleared, and the new temporary gets its mode, its bytes and a flush before the rename. Its
 * name carries the process id, from which a later cleanup tells a live writer from a dead one.
 */
#include "Runtime/Foundation/Files/AtomicFileWrite.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"

namespace
{
const char kTemporaryTag[] = ".tmp-";
const int kMaxLinkHops = 40;
// Earlier versions named their temporaries with mkstemp's six letters and no owner; such a file is
// only taken as abandoned once it is this old, seconds.
const time_t kUntaggedTemporaryAge = 60;

// Shared by the threads of this process, so two writes of the same path get different temporaries.
std::atomic<unsigned> s_TemporaryCounter{0};

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t written = write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on with the rest.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The path with every symbolic link in its last component followed; false (ELOOP) on a ring.
bool FollowLinks(const std::string& path, std::string& resolved)
{
    resolved = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop)
    {
        // A name that does not exist ends the walk successfully too: the file is new, or a
        // dangling link's target is about to be created.
        struct stat info;
        if (lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char target[4096];
        ssize_t length = readlink(resolved.c_str(), target, sizeof(target) - 1);
        if (length < 0)
            return false;
        std::string link(target, static_cast<size_t>(length));
        // A relative link counts from the folder that holds the link: "/a/b/save" pointing to
        // "c/data" continues at "/a/b/c/data".
        resolved = link[0] == '/' ? link : AppendPathName(RemoveLastPathComponent(resolved), link);
    }
    errno = ELOOP;
    return false;
}

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "<name>.tmp-<pid>-<n>" whose process no longer exists.
bool IsAbandonedTaggedTemporary(const std::string& suffix)
{
    if (suffix.compare(0, sizeof(kTemporaryTag) - 1, kTemporaryTag) != 0)
        return false;
    const std::string rest = suffix.substr(sizeof(kTemporaryTag) - 1);
    const size_t dash = rest.find('-');
    // For ".tmp-123-4" the rest is "123-4": process 123, write 4. A second dash fails the digit
    // test, so such a file is kept.
    if (dash == std::string::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)))
        return false;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    // This process's own files stay, since another thread may be writing one right now.
    if (pid <= 0 || pid == static_cast<long>(getpid()))
        return false;
    // Signal 0 delivers nothing and just tests for the process. A process of another user fails
    // with EPERM instead of ESRCH, so it counts as alive.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// "<name>.XXXXXX" (six letters or digits), a regular file not touched for a while.
bool IsAbandonedUntaggedTemporary(const std::string& suffix, const std::string& path)
{
    if (suffix.size() != 7 || suffix[0] != '.')
        return false;
    for (size_t i = 1; i < suffix.size(); ++i)
        if (!IsAlphanumeric(suffix[i]))
            return false;
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           std::time(nullptr) - info.st_mtime > kUntaggedTemporaryAge;
}

// O_EXCL refuses a name that already exists, so no other file is opened or truncated; a clash
// takes the next counter value. Other errors return at once with errno set.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        char tag[64];
        std::snprintf(tag, sizeof(tag), "%s%ld-%u", kTemporaryTag, static_cast<long>(getpid()),
                      s_TemporaryCounter.fetch_add(1));
        temporary = path + tag;
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace

void RemoveAbandonedTemporaries(const std::string& path)
{
    const std::string folder = RemoveLastPathComponent(path);
    const std::string name = GetLastPathComponent(path);
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory)
        return;
    while (dirent* entry = readdir(directory))
    {
        const std::string entryName = entry->d_name;
        if (entryName.size() <= name.size() || entryName.compare(0, name.size(), name) != 0)
            continue;
        // With the name "save.dat", the entry "save.dat.tmp-123-4" leaves ".tmp-123-4", while
        // "save.dat2.tmp-123-4" leaves "2.tmp-123-4", which matches neither pattern.
        const std::string suffix = entryName.substr(name.size());
        const std::string entryPath = AppendPathName(folder, entryName);
        if (IsAbandonedTaggedTemporary(suffix) || IsAbandonedUntaggedTemporary(suffix, entryPath))
            unlink(entryPath.c_str());
    }
    closedir(directory);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string target;
    if (!FollowLinks(path, target))
        return false;
    struct stat existing;
    const bool keepMode = stat(target.c_str(), &existing) == 0;
    // Only a plain file is replaced: a link in the file's place may name a device, a FIFO or a folder
    // elsewhere, which the rename would put the bytes in place of.
    if (keepMode && !S_ISREG(existing.st_mode))
    {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    const std::string folder = RemoveLastPathComponent(target);
    if (!folder.empty() && !IsDirectory(folder) && !CreateDirectoryRecursive(folder))
        return false;
    RemoveAbandonedTemporaries(target);

    std::string temporary;
    // When a file is being replaced, the temporary starts readable by its owner alone, so private
    // contents are not exposed before fchmod applies the old bits.
    int fd = CreateTemporary(target, keepMode ? S_IRUSR | S_IWUSR : 0666, temporary);
    if (fd < 0)
        return false;
    // The mask drops the file type: a mode of 0100640 gives 0640. The fsync must come before the
    // rename, or a crash could leave the name on a file whose bytes never reached the disk.
    bool ok = (!keepMode || fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, bytes.data(), bytes.size()) &&
              fsync(fd) == 0;
    // close stands first so that the descriptor is released after a failed write as well.
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        // unlink may overwrite errno.
        int error = errno;
        unlink(temporary.c_str());
        errno = error; // for the caller's report
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    int folderFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        // The result is not checked: the new file is already in place under its name, so the write
        // counts as done.
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

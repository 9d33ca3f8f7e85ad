/*
 * File and folder helpers over stdio, POSIX calls and std::filesystem, mostly reporting failure
 * through their return value. Paths are generally resolved against the base folder just before the
 * system call. Whole-file reads measure the stream first and then read it; replacing writes go
 * through a partial file that is renamed over the target. ShouldIgnoreFileName is the shared
 * filter that decides which names folder listings and lock checks see, and the partial files'
 * ".tmp" ending relies on it.
 */
#include "Runtime/Foundation/Files/FileUtilities.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/StringUtility.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool IsDotOrDotDot(const char* name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// Per process and per write, so neither two players in one folder nor two threads of one player share
// a half-written file; ".tmp" keeps it out of folder listings if the writer is killed before the rename.
int CreatePartialFile(const std::string& target, std::string& partial)
{
    static std::atomic<unsigned> s_PartialCounter{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        partial =
            target + "." + std::to_string(getpid()) + "-" + std::to_string(s_PartialCounter.fetch_add(1)) + ".tmp";
        // O_EXCL makes creation fail on a name already in use, and the loop then tries the next
        // counter value.
        const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAllBytes(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A short write is not a failure; the remaining bytes go out in the next round.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A missing path, a
// dangling link and a refused lookup all give false, which makes both IsRegularFile and
// IsDirectory false.
bool StatMode(const std::string& path, mode_t& mode)
{
    struct stat info;
    if (stat(PathToAbsolutePath(path).c_str(), &info) != 0)
        return false;
    mode = info.st_mode;
    return true;
}

// Leaves the stream at its start, ready for the caller's fread; -1 when the stream cannot be
// positioned.
long StreamLength(FILE* stream)
{
    if (fseek(stream, 0, SEEK_END) != 0)
        return -1;
    const long length = ftell(stream);
    if (fseek(stream, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

// Anything but a regular file counts as unlocked, a missing path included. A regular file that
// cannot be opened counts as locked, since it is not available to the caller.
bool IsFileLocked(const std::string& path)
{
    if (!IsRegularFile(path))
        return false;

    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (!stream)
    {
        NORVO_ERROR("Failed to open file at path: " + path);
        return true;
    }
    const int fd = fileno(stream);
    // LOCK_NB makes this a probe that returns at once instead of waiting for the holder. The lock
    // belongs to this newly opened stream, so a flock held through another open of the file, even
    // in this process, is noticed.
    bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(fd, LOCK_UN);
    fclose(stream);
    return locked;
}

// Walks everything ShouldIgnoreFileName keeps; an ignored folder is skipped with all it holds.
bool IsAnythingLockedInside(const std::string& folder)
{
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(PathToAbsolutePath(folder), error), end;
    for (; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (ShouldIgnoreFileName(name.c_str(), name.size()))
        {
            // Without this the iterator would still descend into the ignored folder on the next
            // increment.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && IsFileLocked(it->path().string()))
            return true;
    }
    return false;
}
} // namespace

// 0 stands for an empty file as well as for one that cannot be opened or measured, so the result
// does not tell them apart.
int GetFileLength(const std::string& path)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (!stream)
        return 0;
    const long length = StreamLength(stream);
    fclose(stream);
    return length < 0 ? 0 : (int)length;
}

bool ReadFromFile(const std::string& path, void* buffer, size_t size)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (!stream)
        return false;
    const long length = StreamLength(stream);
    // A file shorter than the request fails before the buffer is touched. A longer one is fine:
    // from 100 bytes, a size of 16 reads the first 16.
    bool ok = length >= 0 && (size_t)length >= size;
    if (ok)
        ok = fread(buffer, 1, size, stream) == size;
    fclose(stream);
    return ok;
}

// A file that cannot be opened or measured leaves the text as it was; a short read empties it, so
// partial contents are not handed out.
bool ReadStringFromFile(std::string* text, const std::string& path)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (!stream)
        return false;
    const long length = StreamLength(stream);
    if (length < 0)
    {
        fclose(stream);
        return false;
    }
    text->resize((size_t)length);
    const size_t read = length ? fread(&(*text)[0], 1, (size_t)length, stream) : 0;
    fclose(stream);
    if (read != (size_t)length)
    {
        text->clear();
        return false;
    }
    return true;
}

// Opening truncates the file, so the old contents are gone even if the write then fails.
// WriteBytesToFileReplacing keeps them until the new bytes are complete.
bool WriteBytesToFile(const void* data, size_t size, const std::string& path)
{
    File file;
    if (!file.Open(path, kWritePermission, 0))
        return false;
    const bool ok = file.Write(data, size);
    file.Close();
    return ok;
}

// The partial file lies in the target's folder, which keeps the rename within one file system. The
// rename replaces whatever file name is there: a symbolic link at the path is itself replaced, and
// the new file has fresh permission bits, 0666 less the umask.
bool WriteBytesToFileReplacing(const void* data, size_t size, const std::string& path)
{
    const std::string target = PathToAbsolutePath(path);
    std::string partial;
    const int fd = CreatePartialFile(target, partial);
    if (fd < 0)
        return false;
    // Flushed before the rename, so the name never points at bytes still on their way to the disk.
    bool ok = WriteAllBytes(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor does not leak, and its own failure
    // prevents the rename.
    ok = close(fd) == 0 && ok;
    if (ok && rename(partial.c_str(), target.c_str()) == 0)
        return true;
    unlink(partial.c_str());
    return false;
}

void RemoveAbandonedPartialFiles(const std::string& folder, const std::string& prefix)
{
    DIR* dir = opendir(PathToAbsolutePath(folder).c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
    {
        // "<target>.<pid>-<counter>.tmp", as CreatePartialFile names them.
        const std::string name = entry->d_name;
        // Index where ".tmp" would begin. Names shorter than four characters get 0, which the test
        // against the prefix length rejects.
        const size_t end = name.size() >= 4 ? name.size() - 4 : 0;
        if (name.compare(0, prefix.size(), prefix) != 0 || end <= prefix.size() || name.compare(end, 4, ".tmp") != 0)
            continue;
        // Parsed from the right, because the target's name may hold dots and dashes itself. For
        // "save.12-3.tmp" with prefix "save", end is 9, dash 7 and dot 4, so the process id is 12
        // and the counter 3.
        const size_t dash = name.rfind('-', end);
        const size_t dot = dash == std::string::npos || dash == 0 ? std::string::npos : name.rfind('.', dash - 1);
        // Both numbers need at least one digit and nothing but digits; any other name is left
        // alone.
        if (dot == std::string::npos || dot < prefix.size() || dash - dot < 2 || end - dash < 2 ||
            name.find_first_not_of("0123456789", dot + 1) != dash ||
            name.find_first_not_of("0123456789", dash + 1) != end)
            continue;
        const long pid = std::strtol(name.c_str() + dot + 1, nullptr, 10);
        // Signal 0 only asks whether the process exists. ESRCH alone permits removal, so files of
        // running writers stay, including this process's own and those of other users.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            unlink(AppendPathName(folder, name).c_str());
    }
    closedir(dir);
}

bool IsRegularFile(const std::string& path)
{
    mode_t mode;
    return StatMode(path, mode) && S_ISREG(mode);
}

bool IsDirectory(const std::string& path)
{
    mode_t mode;
    return StatMode(path, mode) && S_ISDIR(mode);
}

// Adds to the set without clearing it, so several folders can be collected into one. Entries are
// joined to the folder as given: a relative folder yields relative paths. When the folder cannot
// be opened, the set is unchanged.
bool GetFolderContents(const std::string& folder, std::set<std::string>& contents)
{
    DIR* dir = opendir(PathToAbsolutePath(folder).c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir))
    {
        if (IsDotOrDotDot(entry->d_name) || ShouldIgnoreFileName(entry->d_name, strlen(entry->d_name)))
            continue;
        contents.insert(AppendPathName(folder, entry->d_name));
    }
    closedir(dir);
    return true;
}

// Creates one level; a missing parent makes mkdir fail. A folder that already exists counts as
// success, a regular file of that name as failure.
bool CreateDirectoryAtPath(const std::string& path)
{
    if (IsRegularFile(path))
        return false;
    if (IsDirectory(path))
        return true;
    return mkdir(PathToAbsolutePath(path).c_str(), 0755) == 0;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    // A path that resolves to no absolute folder (no base folder set) has nowhere to start from.
    const std::string absolute = PathToAbsolutePath(path);
    if (absolute.empty() || absolute[0] != '/')
        return false;
    std::error_code error;
    // The return value is false for a folder that already existed, so success is judged by the
    // error code and the check below.
    std::filesystem::create_directories(absolute, error);
    return !error && std::filesystem::is_directory(absolute, error);
}

int DeleteFileOrDirectoryRecursive(const std::string& path)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link still counts as present and can
    // be deleted. A path with nothing there gives -1.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return -1;
    // remove_all removes a symbolic link itself and never descends through it.
    std::filesystem::remove_all(path, error);
    return error ? -1 : 0;
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return DeleteFileOrDirectoryRecursive(PathToAbsolutePath(path)) == 0;
}

// rename replaces an existing file at the destination and fails when the two paths lie on
// different file systems.
bool MoveFileOrDirectory(const std::string& from, const std::string& to)
{
    return rename(PathToAbsolutePath(from).c_str(), PathToAbsolutePath(to).c_str()) == 0;
}

bool IsPathLocked(const std::string& path)
{
    if (IsDirectory(path))
        return IsAnythingLockedInside(path);
    return IsFileLocked(path);
}

// Skips empty names, dot files, "cvs" folders, backups ending in "~" and ".tmp" files. The name
// need not end in a zero, as the length decides: the comparisons use the terminated copy.
bool ShouldIgnoreFileName(const char* name, size_t length)
{
    if (length == 0 || name[0] == '.')
        return true;
    const std::string text(name, length);
    if (StrICmp(text.c_str(), "cvs") == 0)
        return true;
    if (name[length - 1] == '~')
        return true;
    // For "a.TMP", length 5, the comparison starts at offset 1 and matches whatever the case.
    return length >= 4 && StrICmp(text.c_str() + length - 4, ".tmp") == 0;
}

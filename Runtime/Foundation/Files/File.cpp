/*
 * Wraps a stdio stream with a remembered offset, so that reads and writes at consecutive positions
 * need no seek. Open resolves the path and picks the opening function by flags; Read and Write
 * move the offset by what was transferred, and ReadAt and WriteAt go through SeekTo first. A
 * failed transfer or seek sets the offset to -1, which makes the next positioned call at a real
 * offset seek again.
 */
#include "Runtime/Foundation/Files/File.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/Thread.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Indexed by FilePermission, so the order must match the enum; OpenFileWithMode checks the range
// before it indexes.
const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
const int kOpenAttempts = 5;
const double kRetryDelaySeconds = 0.2;
} // namespace

FILE* OpenFileWithMode(const std::string& path, FilePermission permission)
{
    if (permission < kReadPermission || permission > kAppendPermission)
        return nullptr;
    return fopen(PathToAbsolutePath(path).c_str(), kModes[permission]);
}

FILE* OpenRegularFileForReading(const std::string& path)
{
    // Opened without blocking and checked before use: a FIFO would block the open for ever and a
    // device could be read without end.
    const int fd = open(PathToAbsolutePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    FILE* file = nullptr;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        file = fdopen(fd, "rb");
    if (!file)
    {
        // Reached for a non-regular file and for a failed fdopen. On success the stream owns the
        // descriptor, and fclose releases it.
        close(fd);
        errno = EINVAL;
    }
    return file;
}

File::File() : m_Position(0), m_File(nullptr) {}

File::~File() = default;

bool File::Open(const std::string& path, FilePermission permission, int behaviourFlags)
{
    // An object can be reopened: the previous stream is closed first, even if the new open then
    // fails.
    Close();
    m_Path = path;

    const int attempts = (behaviourFlags & kFileFlagRetry) ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        // The pause falls between attempts, so five failures block the calling thread for 4 x 0.2
        // = 0.8 s.
        if (attempt > 0)
            Thread::Sleep(kRetryDelaySeconds);
        m_File = (behaviourFlags & kFileFlagRegularOnly) && permission == kReadPermission
                     ? OpenRegularFileForReading(path)
                     : OpenFileWithMode(path, permission);
        m_Position = 0;
        if (m_File)
            break;
    }

    if (m_File)
    {
        // An append stream does not start at 0 when the file has content, so the offset is taken
        // from the stream.
        if (permission == kAppendPermission)
            m_Position = (int)ftell(m_File);
        return true;
    }
    if (!(behaviourFlags & kFileFlagSilent))
        NORVO_ERROR("Failed to open file at path: " + path);
    return false;
}

// A failed fclose is logged, yet the result is true and the object is reset, because the stream
// may not be used after fclose either way.
bool File::Close()
{
    if (m_File && fclose(m_File) != 0)
        NORVO_ERROR("Closing file " + m_Path);
    m_File = nullptr;
    m_Path.clear();
    return true;
}

bool File::SeekTo(int position)
{
    // Sequential access skips fseek: after 16 bytes read at 0, a request for position 16 is
    // already there.
    if (m_Position == position)
        return true;
    if (fseek(m_File, position, SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = position;
    return true;
}

size_t File::Read(void* buffer, size_t count)
{
    if (!m_File)
    {
        NORVO_ERROR("Reading failed because the file was not opened");
        return 0;
    }
    const size_t read = fread(buffer, 1, count, m_File);
    // A short count alone is no error. With 40 bytes left, a request for 100 returns 40 and
    // advances the offset by 40.
    if (read != count && ferror(m_File))
    {
        clearerr(m_File);
        m_Position = -1;
        return 0;
    }
    m_Position += (int)read;
    return read;
}

size_t File::ReadAt(int position, void* buffer, size_t count)
{
    // Tested before SeekTo, which hands the stream to fseek without a check of its own.
    if (!m_File)
    {
        NORVO_ERROR("Reading failed because the file was not opened");
        return 0;
    }
    if (!SeekTo(position))
        return 0;
    return Read(buffer, count);
}

bool File::Write(const void* buffer, size_t count)
{
    if (!m_File)
    {
        NORVO_ERROR("Writing failed because the file was not opened");
        return false;
    }
    // Nothing to write: an empty buffer may be null, which fwrite must not be given.
    if (count == 0)
        return true;
    const size_t written = fwrite(buffer, 1, count, m_File);
    if (written != count)
    {
        // Part of the data may have been written, so the stream's offset is no longer known.
        // Clearing the error flag leaves the stream usable for a later call.
        clearerr(m_File);
        m_Position = -1;
        return false;
    }
    m_Position += (int)written;
    return true;
}

bool File::WriteAt(int position, const void* buffer, size_t count)
{
    if (!m_File)
    {
        NORVO_ERROR("Writing failed because the file was not opened");
        return false;
    }
    if (!SeekTo(position))
        return false;
    return Write(buffer, count);
}

#pragma once
// A file over a stdio stream with positioned reads and writes. Not thread-safe; one owner.
#include <cstddef>
#include <cstdio>
#include <string>

enum FilePermission : int
{
    kReadPermission = 0,      // "rb"
    kWritePermission = 1,     // "wb": creates or truncates
    kReadWritePermission = 2, // "r+b"
    kAppendPermission = 3,    // "ab"
};

enum FileOpenFlags : int
{
    kFileFlagSilent = 1 << 0,      // no error message when opening fails
    kFileFlagRetry = 1 << 1,       // up to 5 attempts in total, 0.2 s apart
    kFileFlagRegularOnly = 1 << 2, // reading data: regular files only (OpenRegularFileForReading)
};

class File
{
  public:
    File();
    // Releases the path only: the owner closes the file first.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, FilePermission permission, int behaviourFlags = 0);
    bool Close();
    // Bytes read: fewer at end of file, 0 on a read error.
    size_t Read(void* buffer, size_t count);
    size_t ReadAt(int position, void* buffer, size_t count);
    bool Write(const void* buffer, size_t count);
    bool WriteAt(int position, const void* buffer, size_t count);

  private:
    bool SeekTo(int position);

    int m_Position; // stream offset as last known; -1 after a failure
    std::string m_Path;
    FILE* m_File;
};

// fopen of the absolute path with the permission's mode text.
FILE* OpenFileWithMode(const std::string& path, FilePermission permission);
// For loaders of data files: like OpenFileWithMode for reading, but null (errno EINVAL) for anything
// that is not a regular file, and never waiting on a FIFO.
FILE* OpenRegularFileForReading(const std::string& path);

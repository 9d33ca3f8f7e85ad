#pragma once
// Turns the data section of a web archive, fed piece by piece, into the list of files it contains.
// Owner protocol: SetExpectedCrc (optional), Feed with successive pieces in order, then exactly one
// of Finish or Abort. Feed, Finish and Abort run on one thread (the download's worker); other
// threads read the file list while holding GetMutex().
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"

struct ArchiveFileEntry
{
    std::string name;
    uint32_t end;   // one past the file's last byte in the decoded data
    char** blocks;  // the owning stream's 100 KB block table; null for disk-cache streams
    uint32_t start; // the file's first byte in the decoded data
};

enum FileStreamKind : int
{
    kFileStreamCompressedMemory = 0,
    kFileStreamCompressedDiskCache = 1,
    kFileStreamUncompressedMemory = 2,
    kFileStreamUncompressedDiskCache = 3,
};

class FileStream
{
  public:
    FileStream();
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Records one directory entry (called by ParseDirectory with the mutex held).
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    virtual void Finish() = 0;
    virtual void Abort() = 0;
    // The next piece of the data section, header already removed.
    virtual void Feed(const uint8_t* data, uint32_t length) = 0;
    virtual int GetStreamKind() const = 0;
    virtual uint32_t GetTotalSize() const = 0;
    // Decoded bytes produced (or received) so far; safe to read from any thread.
    virtual uint32_t GetProcessedSize() const = 0;
    // The 100 KB block table of memory streams, null before the first data and for disk streams.
    virtual char** GetBlocks() const { return nullptr; }

    // Rebuilds the file list from a directory at the start of the decoded data. On failure the
    // list is left empty and the error is set.
    bool ParseDirectory(const uint8_t* buffer, uint32_t length);
    // Memory streams: the directory must lie within block 0. With keepErrors false a failure is
    // only answered, never stored (the directory may still be arriving); any thread may call it.
    bool ReadDirectoryFromBlocks(bool keepErrors);
    // Memory streams: compares the CRC-32 of every listed file's bytes, in list order, with the
    // expected CRC (0 = no check) and sets the error on a mismatch.
    void CheckCrc();

    Mutex& GetMutex() { return m_FilesMutex; }
    // Read under GetMutex().
    const std::vector<ArchiveFileEntry>& GetFiles() const { return m_Files; }

    // The error that stopped the stream; empty while all is well. Written on the feeding thread only.
    const std::string& GetError() const { return m_Error; }
    bool HasError() const { return !m_Error.empty(); }
    void SetError(const std::string& error) { m_Error = error; }

    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }

  protected:
    // Memory streams list a file only once its last byte has arrived.
    void AddFileIfComplete(const std::string& name, uint32_t start, uint32_t end);

    std::vector<ArchiveFileEntry> m_Files;

  private:
    // Fills m_Files; on failure answers the message for the error string.
    bool ParseDirectoryEntries(const uint8_t* buffer, uint32_t length, std::string& error);

    Mutex m_FilesMutex;
    std::string m_Error;
    uint32_t m_ExpectedCrc = 0;
};

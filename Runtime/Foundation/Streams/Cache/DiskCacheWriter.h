#pragma once
// What both disk-cache decoders share: a private temp folder guarded by "__lock", the contained
// files written into it as decoded data arrives, and the final move into the cache. Lives on the
// download's worker thread. A partly written entry never becomes visible: files only reach the
// cache folder by the final rename, after the CRC (when one is expected) has been checked.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Cache;
class FileStream;
struct ArchiveFileEntry;

class DiskCacheWriter
{
  public:
    // Creates the temp folder and takes "__lock". The cache is shared with its owner so that a
    // replaced current cache stays valid for the download that started with it.
    DiskCacheWriter(const std::string& url, int version, std::shared_ptr<Cache> cache);
    // Closes the files and deletes the temp folder when the download did not finish.
    ~DiskCacheWriter();
    DiskCacheWriter(const DiskCacheWriter&) = delete;
    DiskCacheWriter& operator=(const DiskCacheWriter&) = delete;

    bool IsReady() const { return !m_TempFolder.empty() && m_LockFile != nullptr; }
    const std::string& GetTempFolder() const { return m_TempFolder; }

    // Makes room for `bytes`; false with the stream's error set when the cache cannot.
    bool ReserveSpace(FileStream& stream, uint64_t bytes);
    // Writes the decoded bytes [position, position + length) into the files they belong to.
    void WritePiece(FileStream& stream, const std::vector<ArchiveFileEntry>& files, uint32_t position,
                    const uint8_t* data, uint32_t length);
    void Finish(FileStream& stream, const std::vector<ArchiveFileEntry>& files);
    // Drops the unfinished download only; a valid entry already in the cache stays.
    void Abort();

  private:
    void CloseDataFile();
    void CloseLockFile();

    std::shared_ptr<Cache> m_Cache;
    FILE* m_DataFile = nullptr;
    FILE* m_LockFile = nullptr;
    std::string m_CurrentFileName;
    std::string m_TempFolder;
    std::string m_Url;
    int m_Version;
    uint32_t m_BytesWritten = 0;
};

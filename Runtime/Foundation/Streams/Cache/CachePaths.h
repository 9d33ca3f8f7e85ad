#pragma once
// Where the download cache lives: "NorvoCache" in the application's Library folder, with the
// cache folders (one entry folder per URL and version) and "Temp" for downloads in progress.
#include <cstdint>
#include <string>
#include <vector>

// The file a running download keeps locked in its temporary folder.
extern const char kLockFileName[];

// Empty when the platform gives no Library folder.
std::string GetCacheRoot();
// The root joined with the relative path; with create the folder and its parents are made, and
// the empty string is answered when that fails.
std::string GetCachePath(const std::string& relativePath, bool create);
// A new, created folder "Temp/<32 hex characters of a fresh UUID>"; empty on failure.
std::string CreateTempFolder();
// Deletes every folder in "Temp" that no running download holds (no "__lock", or not locked).
void CleanupTempFolders();
// Bytes in all files below the path; 0 when it is not a folder.
uint64_t GetFolderSize(const std::string& path);
// Deletes the cache folder of that name unless something in it is in use.
bool DeleteCacheFolderIfUnused(const std::string& name);

// Seconds since the epoch.
int GetCacheTimeNow();

// A contained file name that may be a file of an entry folder: an allowed archive name that is a
// single path component and not one of the cache's own "__info" and "__lock".
bool IsAllowedCacheFileName(const std::string& name);

// CRC-32 over the listed files of a folder, in order; files that cannot be opened add nothing.
uint32_t ComputeCachedFilesCrc(const std::string& folder, const std::vector<std::string>& names);

#pragma once
// The two "__info" text files of the download cache.
//   entry info (in an entry folder):  "-1", last-use time, file count, one name per line
//   folder info (in a cache folder):  expiry time, 1, last-use time of the oldest entry
// Times are seconds since the epoch. Writers answer the length written, 0 when the file could not
// be written (not reported: the cache works without them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern const char kCacheInfoFileName[]; // "__info"

size_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& names, int time);
size_t WriteEntryInfoNow(const std::string& folder, const std::vector<std::string>& names);
// With names the read succeeds only when every counted name is present and allowed as a cache
// file name (names from disk are outside input).
bool ReadEntryInfo(const std::string& folder, int* time, std::vector<std::string>* names);

size_t WriteFolderInfoFile(const std::string& folder, uint64_t expiry, uint64_t oldestTime);
bool ReadFolderInfo(const std::string& folder, uint64_t& expiry, uint64_t& oldestTime);

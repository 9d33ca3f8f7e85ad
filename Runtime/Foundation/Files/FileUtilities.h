#pragma once
// Whole-file and folder functions. Relative paths resolve against the base folder (AbsolutePath.h).
#include <cstddef>
#include <set>
#include <string>

// 0 when the file cannot be opened.
int GetFileLength(const std::string& path);
// True when the file has at least size bytes and exactly size bytes were read from its start.
bool ReadFromFile(const std::string& path, void* buffer, size_t size);
// False with the text untouched when the file cannot be opened or measured; false with the text
// emptied on a short read.
bool ReadStringFromFile(std::string* text, const std::string& path);
bool WriteBytesToFile(const void* data, size_t size, const std::string& path);
// Written beside the target and renamed over it: a process killed mid-write leaves the old file or the
// whole new one under the name, never a part.
bool WriteBytesToFileReplacing(const void* data, size_t size, const std::string& path);
// Removes the partial files that WriteBytesToFileReplacing left in folder when its process was killed
// mid-write (those of a process that is no longer running), for targets whose name begins with prefix.
void RemoveAbandonedPartialFiles(const std::string& folder, const std::string& prefix);

bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
// Inserts folder/name for every entry that ShouldIgnoreFileName keeps; false when the folder
// cannot be opened.
bool GetFolderContents(const std::string& folder, std::set<std::string>& contents);
bool CreateDirectoryAtPath(const std::string& path);
bool CreateDirectoryRecursive(const std::string& path);
// 0 or the failing call's result. Symbolic links are removed, never followed.
int DeleteFileOrDirectoryRecursive(const std::string& path);
bool DeleteFileOrDirectory(const std::string& path);
bool MoveFileOrDirectory(const std::string& from, const std::string& to);
// A folder is locked when anything inside is; a file when it cannot be opened for reading or
// another holder has an exclusive lock on it.
bool IsPathLocked(const std::string& path);
// Empty names, names starting with '.', "cvs", names ending with '~' or ".tmp" (ASCII case ignored).
bool ShouldIgnoreFileName(const char* name, size_t length);

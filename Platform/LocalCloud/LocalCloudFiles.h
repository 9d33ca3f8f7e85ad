#pragma once
// What the local cloud's files share (LocalCloudFiles.cpp): its item and version records, a call's
// outcome, and the file operations its calls are made of. Private to Platform/LocalCloud.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/LocalCloud/LocalCloud.h"

struct LocalCloud::Item
{
    std::string path;
    bool folder = false;
    int count = 0;
};

struct LocalCloud::Version
{
    std::string identifier;
    uint64_t modificationTime = 0;
    std::string contents;
};

struct LocalCloudOutcome
{
    bool success = false;
    int error = kCloudErrorNone;
    bool reportState = false;
    long state = kCloudStateNormal;
};

namespace LocalCloudFiles
{
// The first letter of a version's identifier: the current version, or a conflict version.
const char kCurrentVersionPrefix[] = "v";
const char kConflictVersionPrefix[] = "c";

bool Exists(const std::string& path, bool folder);
bool AnyExists(const std::string& path);
bool CreateParent(const std::string& path);
bool ReadWhole(const std::string& path, std::string& contents);

// Fills the buffer with a malloc'd copy; false when the allocation fails.
template <typename T> T* MallocCopy(const T* data, size_t count)
{
    T* copy = static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
    if (copy && count)
        std::memcpy(copy, data, count * sizeof(T));
    return copy;
}

LocalCloudOutcome Succeeded();
LocalCloudOutcome Failed(int error);
// Replaces `to` with a copy of `from` (a file through a whole-file replacement, a folder recursively).
LocalCloudOutcome CopyItem(const std::string& from, const std::string& to, bool folder, bool overwrite);
} // namespace LocalCloudFiles

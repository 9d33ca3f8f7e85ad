/*
 * Writes and parses the small line-based text files that describe cache folders and entry folders.
 * The two writers build the whole text in memory and hand it to one helper that stores and flags
 * the file. The two readers load the whole file, split it into lines and pick fields by line
 * index, so writer and reader must agree on the order. The sign of the first number tells the
 * layouts apart: the entry reader refuses a file whose first line is not negative.
 */
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"

#include "Runtime/Foundation/Files/File.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"

#include <cstdlib>

const char kCacheInfoFileName[] = "__info";

namespace
{
// Empty lines are dropped, so "a\n\nb" gives two lines, and a last line without a newline is still
// kept. Callers index the result by position, so a field must never be written as an empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Both callers pass text that is never empty, so 0 can only mean failure. The flag is set after
// the close and its result does not change the answer.
size_t WriteInfoText(const std::string& folder, const std::string& text)
{
    const std::string path = AppendPathName(folder, kCacheInfoFileName);
    File file;
    if (!file.Open(path, kWritePermission, kFileFlagSilent | kFileFlagRetry))
        return 0;
    const bool ok = file.Write(text.data(), text.size());
    file.Close();
    if (!ok)
        return 0;
    SetNoBackupFlag(path);
    return text.size();
}
} // namespace

size_t WriteEntryInfo(const std::string& folder, const std::vector<std::string>& names, int time)
{
    std::string text = Format("-1\n%d\n%d\n", time, (int)names.size());
    for (const std::string& name : names)
        text += name + "\n";
    return WriteInfoText(folder, text);
}

size_t WriteEntryInfoNow(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteEntryInfo(folder, names, GetCacheTimeNow());
}

bool ReadEntryInfo(const std::string& folder, int* time, std::vector<std::string>* names)
{
    std::string text;
    if (!ReadStringFromFile(&text, AppendPathName(folder, kCacheInfoFileName)))
        return false;
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 3 || atoi(lines[0].c_str()) >= 0)
        return false;
    if (time)
        *time = atoi(lines[1].c_str());
    if (!names)
        return true;
    const int count = atoi(lines[2].c_str());
    // The earlier check for three header lines keeps the subtraction from wrapping. A count of 2
    // with four lines leaves 4 - 3 = 1 name and fails before any missing line is indexed.
    if (lines.size() < 4 || count < 0 || lines.size() - 3 < (size_t)count)
        return false;
    names->clear();
    for (int i = 0; i < count; ++i)
    {
        if (!IsAllowedCacheFileName(lines[3 + i]))
        {
            // One refused name rejects the whole list, so the caller never sees a partial one.
            names->clear();
            return false;
        }
        names->push_back(lines[3 + i]);
    }
    return true;
}

size_t WriteFolderInfoFile(const std::string& folder, uint64_t expiry, uint64_t oldestTime)
{
    return WriteInfoText(folder,
                         Format("%llu\n%d\n%llu\n", (unsigned long long)expiry, 1, (unsigned long long)oldestTime));
}

bool ReadFolderInfo(const std::string& folder, uint64_t& expiry, uint64_t& oldestTime)
{
    std::string text;
    if (!ReadStringFromFile(&text, AppendPathName(folder, kCacheInfoFileName)))
        return false;
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty())
        return false;
    expiry = strtoull(lines[0].c_str(), nullptr, 10);
    oldestTime = 0;
    // A file with just the expiry line is accepted and leaves the oldest time at 0. Once a second
    // line exists it must be positive and a third must follow. The expiry is already stored by
    // then, so the outputs count only when the answer is true.
    if (lines.size() >= 2)
    {
        if (atoi(lines[1].c_str()) <= 0 || lines.size() < 3)
            return false;
        oldestTime = strtoull(lines[2].c_str(), nullptr, 10);
    }
    return true;
}

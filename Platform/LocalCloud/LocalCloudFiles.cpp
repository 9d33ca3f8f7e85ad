/*
 * Gives the local cloud's calls their disk checks, reads and copies, using the error_code forms of
 * std::filesystem so that a failing operation comes back as a value, not an exception. CopyItem
 * builds on the rest: it checks both ends, makes the parent folder, then copies, and its outcome
 * carries the error code.
 */
#include "Platform/LocalCloud/LocalCloudFiles.h"

#include <filesystem>

#include "Runtime/Foundation/Files/AtomicFileWrite.h"
#include "Runtime/Foundation/Files/FileUtilities.h"

namespace fs = std::filesystem;

namespace LocalCloudFiles
{
bool Exists(const std::string& path, bool folder)
{
    std::error_code error;
    return folder ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
}

bool AnyExists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as taken and CopyItem
    // refuses it without overwrite.
    return fs::exists(fs::symlink_status(path, error));
}

bool CreateParent(const std::string& path)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    return !error;
}

bool ReadWhole(const std::string& path, std::string& contents)
{
    return ReadStringFromFile(&contents, path);
}

LocalCloudOutcome Succeeded()
{
    LocalCloudOutcome outcome;
    outcome.success = true;
    return outcome;
}

LocalCloudOutcome Failed(int error)
{
    LocalCloudOutcome outcome;
    outcome.error = error;
    return outcome;
}

// Replaces `to` with a copy of `from` (a file through a whole-file replacement, a folder recursively).
LocalCloudOutcome CopyItem(const std::string& from, const std::string& to, bool folder, bool overwrite)
{
    if (!Exists(from, folder))
        return Failed(kCloudErrorNotFound);
    if (AnyExists(to) && !overwrite)
        return Failed(kCloudErrorExists);
    if (!CreateParent(to))
        return Failed(kCloudErrorIO);
    if (!folder)
    {
        std::string contents;
        return ReadWhole(from, contents) && WriteFileAtomically(to, contents) ? Succeeded() : Failed(kCloudErrorIO);
    }
    std::error_code error;
    // Cleared first because a recursive copy onto an existing folder would merge, leaving files
    // that the source lacks.
    fs::remove_all(to, error);
    fs::copy(from, to, fs::copy_options::recursive, error);
    return error ? Failed(kCloudErrorIO) : Succeeded();
}
} // namespace LocalCloudFiles

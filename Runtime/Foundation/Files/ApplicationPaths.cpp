/*
 * Derives the application's standard folders from two roots held in one mutex-guarded state, the
 * application folder and the home folder. Most getters only join names onto a root; the persistent
 * data and temporary cache getters also create their folder.
 */
#include "Runtime/Foundation/Files/ApplicationPaths.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Threads/Mutex.h"

#include <climits>
#include <unistd.h>

namespace
{
struct ApplicationFolderState
{
    Mutex mutex;
    std::string folder;
    // Kept apart from the folder text, so an empty folder that was set explicitly, or an
    // executable lookup that failed, counts as chosen and is not looked up again.
    bool chosen = false;
    std::string home; // empty: the application folder
};

ApplicationFolderState& State()
{
    static ApplicationFolderState* state = new ApplicationFolderState(); // outlives static destruction
    return *state;
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // readlink writes no terminating zero, so the string is built from the returned length.
    if (length <= 0)
        return std::string();
    return RemoveLastPathComponent(std::string(buffer, (size_t)length));
}

std::string EnsureFolder(const std::string& path)
{
    // The create call runs when the folder is missing; GetDocumentsDirectory and
    // GetCachesDirectory by themselves touch no disk.
    if (IsDirectory(path) || CreateDirectoryRecursive(path))
        return path;
    return std::string();
}
} // namespace

void SetApplicationFolder(const std::string& folder)
{
    ApplicationFolderState& state = State();
    Mutex::AutoLock lock(state.mutex);
    state.folder = folder;
    state.chosen = true;
}

std::string GetApplicationFolder()
{
    ApplicationFolderState& state = State();
    Mutex::AutoLock lock(state.mutex);
    if (!state.chosen)
    {
        state.folder = ExecutableFolder();
        state.chosen = true;
    }
    return state.folder;
}

void SetHomeFolder(const std::string& folder)
{
    ApplicationFolderState& state = State();
    Mutex::AutoLock lock(state.mutex);
    state.home = folder;
}

std::string GetHomeFolder()
{
    {
        // The inner block releases the mutex before GetApplicationFolder locks the same one.
        ApplicationFolderState& state = State();
        Mutex::AutoLock lock(state.mutex);
        if (!state.home.empty())
            return state.home;
    }
    return GetApplicationFolder();
}

std::string GetBundlePath()
{
    return GetApplicationFolder();
}
std::string GetDocumentsDirectory()
{
    return AppendPathName(GetHomeFolder(), "Documents");
}
std::string GetCachesDirectory()
{
    return AppendPathName(GetHomeFolder(), "Library/Caches");
}
void GetLibraryDirectory(std::string& path)
{
    path = AppendPathName(GetHomeFolder(), "Library");
}

std::string GetAppDataPath()
{
    return AppendPathName(GetBundlePath(), "Data");
}
std::string GetStreamingAssetsPath()
{
    return AppendPathName(GetAppDataPath(), "Raw");
}
std::string GetPersistentDataPath()
{
    return EnsureFolder(GetDocumentsDirectory());
}
std::string GetTemporaryCachePath()
{
    return EnsureFolder(GetCachesDirectory());
}

/*
 * Keeps the one record of the player's current level and turns a level request into file paths.
 * ResolveLevelToLoad runs when a load is requested and PlayerLevelState::LoadLevel when it is
 * integrated; between the two, a streamed scene's name waits in the shared state.
 */
#include "Runtime/Player/Loading/PlayerLevelState.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Settings/BuildSettings.h"

namespace
{
PlayerLevelState& StaticState()
{
    static PlayerLevelState s_State;
    return s_State;
}

std::string StreamedLevelPath(const std::string& name)
{
    return Format("BuildPlayer-%s", name.c_str());
}
} // namespace

PlayerLevelState& GetPlayerLevelState()
{
    return StaticState();
}

void PlayerLevelState::Reset(int levelIndex)
{
    keepList.clear();
    loadedLevel = levelIndex;
    fromStreamedFile = false;
    loadedLevelName.clear();
    pendingStreamedName.clear();
}

std::string GetLevelFilePath(int levelIndex)
{
    // Before the build settings exist, index 0 alone has a file, which is enough to start up.
    if (const BuildSettings* settings = GetBuildSettingsPtr())
        return settings->GetLevelFileName(levelIndex);
    return levelIndex == 0 ? std::string("mainData") : std::string();
}

std::string GetSharedAssetsPath(int levelIndex)
{
    return Format("sharedassets%d.assets", levelIndex);
}

bool CanStreamedLevelBeLoaded(const std::string& name)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    return persistent && persistent->IsMemoryOrCachePath(StreamedLevelPath(name));
}

bool ResolveLevelToLoad(const std::string& name, int levelIndex, std::string& levelPath, std::string& assetPath,
                        int& resolvedIndex)
{
    levelPath.clear();
    assetPath.clear();
    resolvedIndex = -1;
    int index = levelIndex;
    if (index == -1)
    {
        // A streamed scene wins over a build level of the same name. For "Cave" the paths are
        // "BuildPlayer-Cave" and "BuildPlayer-Cave.sharedAssets"; resolvedIndex stays -1, which
        // LoadLevel takes as the sign of a streamed scene.
        if (CanStreamedLevelBeLoaded(name))
        {
            levelPath = StreamedLevelPath(name);
            assetPath = levelPath + ".sharedAssets";
            GetPlayerLevelState().pendingStreamedName = name;
            return true;
        }
        const BuildSettings* settings = GetBuildSettingsPtr();
        index = settings ? settings->GetLevelIndexByName(name) : -1;
    }
    // An unknown name arrives here as index -1, has no level file and ends in the error below. The
    // file must also exist, so a listed level without its file fails in the same way.
    const std::string candidate = GetLevelFilePath(index);
    if (!candidate.empty() && IsRegularFile(candidate))
    {
        levelPath = candidate;
        resolvedIndex = index;
        assetPath = GetSharedAssetsPath(index);
        return true;
    }
    NORVO_ERROR(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\nTo "
                       "add a level to the build settings use the menu File->Build Settings...",
                       name.c_str(), index));
    return false;
}

void DontDestroyOnLoad(Object* object)
{
    // An id is stored rather than a pointer, so an object destroyed before the next load is
    // noticed and dropped then.
    GetPlayerLevelState().keepList.push_back(object ? object->GetInstanceID() : 0);
}

int GetLoadedLevelIndex()
{
    return GetPlayerLevelState().loadedLevel;
}

std::string GetLoadedLevelName()
{
    const PlayerLevelState& state = GetPlayerLevelState();
    if (state.loadedLevel >= 0)
    {
        const BuildSettings* settings = GetBuildSettingsPtr();
        return settings ? settings->GetLevelName(state.loadedLevel) : std::string();
    }
    return state.fromStreamedFile ? state.loadedLevelName : std::string();
}

int GetLevelCount()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings ? static_cast<int>(settings->levels.size()) : 0;
}

bool IsLoadingLevel()
{
    // The preload manager's queue takes asset preloads as well as scenes.
    PreloadManager* manager = GetPreloadManagerPtr();
    return manager && manager->HasPendingWork();
}

#pragma once
// The player's scene bookkeeping: which level is loaded, the objects kept across replacing loads
// (DontDestroyOnLoad), and the resolution of a level request to its files. Main thread only.
#include <string>
#include <vector>

class Object;
class AwakeFromLoadQueue;

struct PlayerLevelState
{
    int loadedLevel = -1;      // -1 while a streamed scene is loaded
    std::vector<int> keepList; // instance ids; no duplicate check
    bool fromStreamedFile = false;
    std::string loadedLevelName;     // the streamed scene's name
    std::string pendingStreamedName; // requested by name, not loaded yet

    void Reset(int levelIndex);
    // The replacing load, after the loading thread has read the new scene into the queue.
    void LoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
};

PlayerLevelState& GetPlayerLevelState();

// Paths of a level request: by name when levelIndex is -1 (a streamed scene first, then the build's level
// list), else by index. False, with the error logged, when the level is not in the build.
bool ResolveLevelToLoad(const std::string& name, int levelIndex, std::string& levelPath, std::string& assetPath,
                        int& resolvedIndex);

// Null appends id 0.
void DontDestroyOnLoad(Object* object);
int GetLoadedLevelIndex();
std::string GetLoadedLevelName();
int GetLevelCount();
bool IsLoadingLevel();
bool CanStreamedLevelBeLoaded(const std::string& name);

// The level file of a level index ("mainData", then "level%d" with index - 1); empty when out of range.
std::string GetLevelFilePath(int levelIndex);
std::string GetSharedAssetsPath(int levelIndex);

#pragma once
// The main-thread half of a scene load: the level routines that the preload operation's integration step
// calls with the objects the loading thread read, by load mode. Main thread only.
#include <string>

class AwakeFromLoadQueue;
class PreloadLevelOperation;

// Replacing load: everything of the old scene goes except the kept objects and what they reference.
void PlayerLoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
// Additive load: the current scene stays; the new scene's lightmaps are appended and its renderers'
// lightmap indices shifted past the current ones.
void PlayerLoadLevelAdditive(const std::string& levelPath, AwakeFromLoadQueue& queue);
// The scene of "mainData" at start-up.
void PlayerInstallFirstLevel(AwakeFromLoadQueue& queue);

// A scene load by name (levelIndex -1) or index, queued; null, with the error logged, when the level is not
// in the build. The caller owns the one reference returned.
PreloadLevelOperation* LoadLevelAsync(const std::string& name, int levelIndex, bool additive,
                                      bool mustCompleteThisFrame);

// Start-up's first scene: the level state reset to 0, the load queued and waited for; then the level set
// to load after start, in the background. Each prints a line with the level and its game objects.
void LoadFirstLevelFromMainData();
// -1: none (the default). Read by the next start-up.
void SetLevelToLoadAfterStart(int levelIndex);

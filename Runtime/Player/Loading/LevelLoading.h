#pragma once
// The main-thread half of a scene load: the level routines that the preload operation's integration step
// calls with the objects the loading thread read, by load mode. Main thread only.
#include <string>

class AwakeFromLoadQueue;

// Replacing load: everything of the old scene goes except the kept objects and what they reference.
void PlayerLoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
// Additive load: the current scene stays; the new scene's lightmaps are appended and its renderers'
// lightmap indices shifted past the current ones.
void PlayerLoadLevelAdditive(const std::string& levelPath, AwakeFromLoadQueue& queue);
// The scene of "mainData" at start-up.
void PlayerInstallFirstLevel(AwakeFromLoadQueue& queue);

// Start-up's first scene: the level state reset to 0, the load queued and waited for.
void LoadFirstLevelFromMainData();

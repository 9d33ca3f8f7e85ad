#pragma once
// The lightmaps of an additively loaded scene join the current ones: the loaded scene's renderers have
// their lightmap indices shifted past the current lightmaps, the loaded lightmaps are appended (the
// current lightmaps mode stays), and the loaded lightmap settings are destroyed. Main thread.
class AwakeFromLoadQueue;

// After the queue's objects are registered and awake.
void MergeLoadedLightmapSettings(AwakeFromLoadQueue& queue);

#pragma once
// The engine started for the navigation benchmarks that need scenes: the object model, the player's
// classes and the navigation module, then a mesh asset over a tile set named by the scene's settings.
#include <vector>

class NavMesh;

void StartBenchNavigationScene();
// The loaded asset, its settings in slot 21 handing it to the navigation manager.
NavMesh* LoadBenchNavMesh(const std::vector<unsigned char>& tileSet);

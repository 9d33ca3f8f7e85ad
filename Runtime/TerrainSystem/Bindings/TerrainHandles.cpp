#include "Runtime/TerrainSystem/Bindings/TerrainHandles.h"

#include <vector>

#include "Runtime/TerrainSystem/TerrainCore.h"

namespace
{
// Slot i holds handle i + 1; a removed slot stays empty so its handle is never given out again.
std::vector<TerrainCore*> s_Cores;
} // namespace

intptr_t AddTerrainHandle(TerrainCore* core)
{
    s_Cores.push_back(core);
    return static_cast<intptr_t>(s_Cores.size());
}

TerrainCore* FindTerrainHandle(intptr_t handle)
{
    if (handle <= 0 || static_cast<size_t>(handle) > s_Cores.size())
        return nullptr;
    return s_Cores[static_cast<size_t>(handle) - 1];
}

void RemoveTerrainHandle(intptr_t handle)
{
    TerrainCore* core = FindTerrainHandle(handle);
    if (!core)
        return;
    s_Cores[static_cast<size_t>(handle) - 1] = nullptr;
    delete core;
}

intptr_t FindHandleOfTerrain(const TerrainCore* core)
{
    for (size_t i = 0; core && i < s_Cores.size(); ++i)
        if (s_Cores[i] == core)
            return static_cast<intptr_t>(i + 1);
    return 0;
}

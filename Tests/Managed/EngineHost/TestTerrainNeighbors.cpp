/*
 * Looks up a native terrain by its handle and answers its four neighbours as handles, through one
 * internal call.
 */
#include "Tests/Managed/EngineHost/TestTerrainNeighbors.h"

#include <cstdint>

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/TerrainSystem/Bindings/TerrainHandles.h"
#include "Runtime/TerrainSystem/TerrainCore.h"

namespace
{
// An unknown handle answers four zeros, so a test sees "no neighbours" rather than a crash.
void TerrainNeighborsOf(intptr_t handle, intptr_t* left, intptr_t* top, intptr_t* right, intptr_t* bottom)
{
    // The outs are written on both paths, so the caller does not read an unset value. A const
    // pointer is enough, as the terrain is only read.
    const TerrainCore* core = FindTerrainHandle(handle);
    *left = core ? FindHandleOfTerrain(core->GetLeftNeighbor()) : 0;
    *top = core ? FindHandleOfTerrain(core->GetTopNeighbor()) : 0;
    *right = core ? FindHandleOfTerrain(core->GetRightNeighbor()) : 0;
    *bottom = core ? FindHandleOfTerrain(core->GetBottomNeighbor()) : 0;
}
} // namespace

void RegisterTestTerrainNeighborInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.TerrainNeighbors::Of",
                                    reinterpret_cast<const void*>(&TerrainNeighborsOf));
}

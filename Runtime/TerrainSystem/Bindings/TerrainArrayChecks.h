#pragma once
// The size check every terrain array writer makes before its data is read.
#include <cstddef>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"

// The array holds at least width × height × layers elements; a null array or a negative size never
// fits.
inline bool TerrainArrayHolds(ScriptingArray* array, int width, int height, int layers)
{
    if (!array || width < 0 || height < 0 || layers < 0)
        return false;
    return Scripting::GetArrayLength(array) >=
           static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(layers);
}

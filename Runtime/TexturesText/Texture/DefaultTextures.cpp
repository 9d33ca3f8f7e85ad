/*
 * Keeps one texture id per dimension code in a file-local table that starts zeroed; the shared
 * range check makes an out-of-range write do nothing and an out-of-range read return 0.
 */
#include "Runtime/TexturesText/Texture/DefaultTextures.h"

namespace
{
const int kDimensionCount = 6;
int gDefaultTextureIDs[kDimensionCount];

bool IsDimensionInRange(int dimension)
{
    return dimension >= 0 && dimension < kDimensionCount;
}
} // namespace

void SetDefaultTextureID(int dimension, int textureID)
{
    if (IsDimensionInRange(dimension))
        gDefaultTextureIDs[dimension] = textureID;
}

int GetDefaultTextureID(int dimension)
{
    return IsDimensionInRange(dimension) ? gDefaultTextureIDs[dimension] : 0;
}

void ResetDefaultTextureIDs()
{
    for (int& id : gDefaultTextureIDs)
        id = 0;
}

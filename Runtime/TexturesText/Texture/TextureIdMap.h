#pragma once
// The process-wide map from device texture id back to the texture that uploaded it; the property
// blocks turn stored ids back into textures through it. Main thread only, no lock.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class Texture;

namespace TextureIdMap
{
// Keeps the entry that exists (the first texture registered under an id stays); true when it inserted.
bool Insert(TextureID id, Texture* texture);
void Erase(TextureID id);
// Null for an id nobody registered.
Texture* Find(TextureID id);
// Empties the map (engine reset).
void Clear();
} // namespace TextureIdMap

#pragma once
// The process-wide list of live render textures, in the order they were woken; the global switch and
// a lost device context release them all. Main thread only; the list does not own the textures.
#include <vector>

class RenderTexture;

namespace RenderTextureList
{
// Moves a texture that is already listed to the end.
void Add(RenderTexture* texture);
void Remove(RenderTexture* texture);
// A copy, so that releasing may change the list.
std::vector<RenderTexture*> Snapshot();
} // namespace RenderTextureList

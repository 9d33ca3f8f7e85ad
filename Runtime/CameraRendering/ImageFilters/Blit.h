#pragma once
// Full-screen blits behind Graphics.Blit and Graphics.BlitMultiTap: a textured quad over the whole
// destination (null: the back buffer) with a material pass, matrices kept around the draw. Inside a
// running image filter, drawing into the chain's destination keeps the scene's depth buffer.
// Main thread.
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class RenderTexture;
class Texture;
struct Vector2f;
namespace Norvo
{
class Material;
}

// Copies with the built-in "Hidden/BlitCopy" material (nothing while its shader is missing).
void BlitCopy(Texture* source, RenderTexture* destination);
// pass -1 draws every pass; a pass out of range logs "Invalid pass number for Graphics.Blit" and
// draws nothing.
void Blit(Texture* source, RenderTexture* destination, Norvo::Material& material, int pass, bool setTarget);
// count texture-coordinate units, unit j shifted by offsets[j] texels.
void BlitMultiTap(Texture* source, RenderTexture* destination, Norvo::Material& material, int count,
                  const Vector2f* offsets);

// The passes [first, end) a blit draws: every one for pass -1, else that one; out of range is
// logged as "Invalid pass number for Graphics.Blit" and answers false.
bool GetBlitPasses(int pass, int passCount, int& first, int& end);

void SetRenderTargetForBlit(RenderTexture* texture, uint32_t flags);
// The texture's surfaces (the back buffer's for null); created first when missing.
void GetRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);

// The chain state of a running image filter, which the surface choice above reads. ImageFilters
// saves and restores it around each run.
struct ImageFilterChainState
{
    bool running = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
ImageFilterChainState& GetImageFilterChainState();
// Engine reset: the blit material and the chain state.
void ResetBlitGlobals();

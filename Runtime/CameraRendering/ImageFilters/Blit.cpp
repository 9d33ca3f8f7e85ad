/*
 * Draws a source texture over a whole target as an immediate-mode quad, once per material pass.
 * Each blit opens a device frame if needed, binds target and source, saves the matrices, loads an
 * orthographic projection and draws; scope objects undo the matrices and then the frame on return.
 * The surface lookup reads a chain state shared with the image filter code, so the depth buffer a
 * blit gets depends on whether a filter is running at that moment.
 */
#include "Runtime/CameraRendering/ImageFilters/Blit.h"

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
HiddenShaderMaterial s_BlitCopyMaterial("Hidden/BlitCopy", "Internal-BlitCopy.shader");
ImageFilterChainState s_ChainState;
const int kLightmapFormatScaled = 6;
const int kSetTargetAntiAliased = 2;

// Opens a device frame for the blit when none is open, and closes it again.
class BlitFrameScope
{
  public:
    // m_Begun is true just when no frame was open, so a blit inside a frame leaves opening and
    // closing to that frame's owner.
    explicit BlitFrameScope(GfxDevice& device) : m_Device(device), m_Begun(!device.IsInsideFrame())
    {
        if (!m_Begun)
            return;
        // Beginning a frame may point the device back at the back buffer; a blit that keeps the
        // current target must still draw into the one scripts made active.
        RenderSurfaceHandle color = device.GetActiveRenderColorSurface(0);
        RenderSurfaceHandle depth = device.GetActiveRenderDepthSurface();
        RenderTexture* active = device.GetActiveRenderTexture();
        m_Device.BeginFrame();
        if (active)
            RenderTexture::SetActiveSurfaces(1, &color, depth, active, 0, -1, kRTActiveKeepViewport);
    }
    ~BlitFrameScope()
    {
        if (m_Begun)
            m_Device.EndFrame();
    }
    BlitFrameScope(const BlitFrameScope&) = delete;
    BlitFrameScope& operator=(const BlitFrameScope&) = delete;

  private:
    GfxDevice& m_Device;
    bool m_Begun;
};

// Looks at the target active now, so callers must ask before they bind a new one.
int AntiAliasFlag()
{
    const RenderTexture* active = RenderTexture::GetActive();
    return active && active->GetAntiAliasing() > 1 ? kSetTargetAntiAliased : 0;
}

// Binds the source as "_MainTex" when the material has it; answers whether its rows are flipped.
bool BindSource(Texture* source, Norvo::Material& material)
{
    if (!source)
        return false;
    static const int32_t mainTex = GetPropertyID("_MainTex");
    if (material.HasProperty(mainTex))
        material.SetTexture(mainTex, source);
    // A negative texel height marks flipped rows; this is answered even when the material has no
    // "_MainTex".
    return source->GetTexelSizeY() < 0;
}

int ActiveSubShader(const Norvo::Material& material)
{
    const Shader* shader = material.GetShader();
    const ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    return runtime ? runtime->activeSubShader : 0;
}

// sx and sy bound the part of the texture that holds the image. Flipping swaps the v of the lower
// and upper edges: with sy 0.75, v runs from 0 at the bottom to 0.75 at the top, and flipped from
// 0.75 to 0.
void DrawQuad(GfxDevice& device, bool flipped, float sx, float sy)
{
    const float vLow = flipped ? sy : 0, vHigh = flipped ? 0 : sy;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    // Each row holds u, v, x, y.
    const float corners[4][4] = {{0, vLow, 0, 0}, {0, vHigh, 0, 1}, {sx, vHigh, 1, 1}, {sx, vLow, 1, 0}};
    for (const auto& c : corners)
    {
        device.ImmediateTexCoordAll(c[0], c[1], 0);
        device.ImmediateVertex(c[2], c[3], 0.1f);
    }
    device.ImmediateEnd();
}
} // namespace

// The range is half open: with three passes, pass 2 gives [2, 3) and pass -1 gives [0, 3). A
// material with no passes accepts -1 as an empty range. On failure first and end keep their old
// values.
bool GetBlitPasses(int pass, int passCount, int& first, int& end)
{
    if (pass == -1)
    {
        first = 0;
        end = passCount;
        return true;
    }
    if (pass >= 0 && pass < passCount)
    {
        first = pass;
        end = pass + 1;
        return true;
    }
    NORVO_ERROR("Invalid pass number for Graphics.Blit");
    return false;
}

ImageFilterChainState& GetImageFilterChainState()
{
    return s_ChainState;
}

void GetRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    GfxDevice& device = GetGfxDevice();
    if (!texture)
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return;
    }
    if (!texture->IsCreated())
        texture->Create();
    color = texture->GetColorSurfaceHandle();
    depth = texture->GetDepthSurfaceHandle();
    // Colour and depth are bound together, so the scene's depth stands in just when both textures
    // have the same data size; a 960 x 540 destination of a 1920 x 1080 source keeps its own
    // depth.
    RenderTexture* chainSource = s_ChainState.source;
    // Effects drawing into the final destination depth-test against the scene's depth.
    if (s_ChainState.running && texture == s_ChainState.destination && chainSource &&
        chainSource->GetDataWidth() == texture->GetDataWidth() &&
        chainSource->GetDataHeight() == texture->GetDataHeight())
    {
        if (!chainSource->IsCreated())
            chainSource->Create();
        depth = chainSource->GetDepthSurfaceHandle();
    }
}

void SetRenderTargetForBlit(RenderTexture* texture, uint32_t flags)
{
    RenderSurfaceHandle color, depth;
    GetRenderTargetSurfaces(texture, color, depth);
    RenderTexture::SetActiveSurfaces(1, &color, depth, texture, 0, -1, flags);
    RenderTexture::SetSRGBWriteForRenderTexture(texture);
}

void Blit(Texture* source, RenderTexture* destination, Norvo::Material& material, int pass, bool setTarget)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    BlitFrameScope frame(device);
    // Read before the switch below changes the active texture. When that one is multisampled, the
    // destination is bound even if setTarget is false.
    const int aaFlag = AntiAliasFlag();
    if (aaFlag || setTarget)
        SetRenderTargetForBlit(destination, uint32_t(aaFlag));
    const bool flipped = BindSource(source, material);
    float sx = 1, sy = 1;
    if (source && source->GetLightmapFormat() == kLightmapFormatScaled)
    {
        // The image may fill just part of the allocated texture, so sampling has to stop at its
        // edge: 100 data texels in a 128 wide texture give sx 0.78125.
        sx = float(source->GetDataWidth()) / float(source->GetGLWidth());
        sy = float(source->GetDataHeight()) / float(source->GetGLHeight());
    }
    DeviceMatrixScope saved(device);
    LoadOrtho(-1, 100, false, device);
    int first = 0, end = 0;
    if (!GetBlitPasses(pass, material.GetPassCount(), first, end))
        return;
    const int subShader = ActiveSubShader(material);
    for (int i = first; i < end; ++i)
        if (material.SetPass(i, subShader))
            DrawQuad(device, flipped, sx, sy);
}

void BlitCopy(Texture* source, RenderTexture* destination)
{
    if (Norvo::Material* material = s_BlitCopyMaterial.Get())
        Blit(source, destination, *material, -1, true);
}

void BlitMultiTap(Texture* source, RenderTexture* destination, Norvo::Material& material, int count,
                  const Vector2f* offsets)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    BlitFrameScope frame(device);
    SetRenderTargetForBlit(destination, uint32_t(AntiAliasFlag()));
    const bool flipped = BindSource(source, material);
    // One texel in texture coordinates: a width of 256 gives dx 0.00390625, so an x offset of 2
    // moves a tap by 0.0078125. A null source gives 0, and all taps coincide.
    const float dx = source ? 1.0f / float(source->GetGLWidth()) : 0;
    const float dy = source ? 1.0f / float(source->GetGLHeight()) : 0;
    const float vLow = flipped ? 1 : 0, vHigh = flipped ? 0 : 1;
    DeviceMatrixScope saved(device);
    LoadOrtho(-1, 100, false, device);
    static const int32_t blurOffsets = GetPropertyID("_BlurOffsets");
    const int subShader = ActiveSubShader(material);
    const float corners[4][4] = {{0, vLow, 0, 0}, {0, vHigh, 0, 1}, {1, vHigh, 1, 1}, {1, vLow, 1, 0}};
    for (int pass = 0; pass < material.GetPassCount(); ++pass)
    {
        // The shader gets the first offset in texels, and a fourth component of 1 when the source
        // is flipped. It is set before the pass so that the pass is applied with it. offsets is
        // not read when count is 0.
        const Vector2f first = count > 0 ? offsets[0] : Vector2f(0, 0);
        material.SetColor(blurOffsets, ColorRGBAf(first.x, first.y, 0, flipped ? 1.0f : 0.0f));
        if (!material.SetPass(pass, subShader))
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& c : corners)
        {
            for (int j = 0; j < count; ++j)
            {
                // On a flipped source v runs the other way, so the y offset changes sign to keep
                // the tap on the same side of the image.
                const float o = flipped ? -offsets[j].y : offsets[j].y;
                device.ImmediateTexCoord(j, c[0] + offsets[j].x * dx, c[1] + o * dy, 0);
            }
            device.ImmediateVertex(c[2], c[3], 0.1f);
        }
        device.ImmediateEnd();
    }
}

// The chain state holds plain pointers to render textures it does not own; a default state drops
// them.
void ResetBlitGlobals()
{
    s_BlitCopyMaterial.Reset();
    s_ChainState = ImageFilterChainState();
}

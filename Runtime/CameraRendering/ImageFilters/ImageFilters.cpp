/*
 * Keeps two ordered lists of image filters and runs one of them per stage, alternating between
 * textures so that each filter reads what the last one wrote. Prepare takes the member textures,
 * the after-opaque stage reads the first and may leave its result in the second, and the final
 * stage picks up from there and gives both back. Both stages must see the same filters and flags,
 * or the final one reads a texture the earlier one did not fill. The chain state shared with the
 * blit code is marked running just around each filter call.
 */
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"

#include <algorithm>

#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
bool s_ReportedUnsupported = false;
bool s_ReportedMissingTemporary = false;
const int kDepthFormatNone = 0;
const int kDepthFormatDepth = 2;
const int kReadWriteProject = 1;
const int kReadWriteSRGB = 2;

bool ImageFiltersSupported()
{
    return RenderTexture::IsEnabled() && GetGraphicsCaps().npotRT != kNPOTNone;
}

bool IsLinear()
{
    return GetActiveColorSpace() == 1;
}

// Only a non-HDR target in linear space asks for the sRGB mode. Answers null without a pool or
// device, so callers must expect null.
RenderTexture* GetTemporaryTarget(bool depth, bool hdr, bool linear, int antiAliasing)
{
    if (!HasTemporaryRenderTexturePool() || !IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    RenderTexture* texture = GetTemporaryRenderTexturePool().GetTempBuffer(
        -1, -1, depth ? kDepthFormatDepth : kDepthFormatNone, format, 0,
        linear && !hdr ? kReadWriteSRGB : kReadWriteProject, std::max(antiAliasing, 1));
    if (texture)
        texture->CorrectVerticalTexelSize(true);
    return texture;
}

void ReportMissingTemporary()
{
    if (s_ReportedMissingTemporary)
        return;
    s_ReportedMissingTemporary = true;
    NORVO_ERROR("Image effects skipped: a temporary render texture could not be created; the image is copied "
                "to its destination unfiltered");
}

// Leaves the back buffer alone, and also a depth surface shared with the chain's source, which
// still holds the scene's depth. The running flag must already be on, as the surface lookup swaps
// in that shared depth only then.
void DiscardBeforeDrawing(RenderTexture* destination, RenderTexture* chainSource)
{
    if (!destination)
        return;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle color, depth;
    GetRenderTargetSurfaces(destination, color, depth);
    RenderSurfaceHandle sourceColor = nullptr, sourceDepth = nullptr;
    if (chainSource)
        GetRenderTargetSurfaces(chainSource, sourceColor, sourceDepth);
    if (color && color != device.GetBackBufferColorSurface())
        device.DiscardContents(color);
    if (depth && depth != device.GetBackBufferDepthSurface() && depth != sourceDepth)
        device.DiscardContents(depth);
}

// Keeps an outer chain's state, so that a filter which starts another chain finds its own state
// again afterwards. The copy is made in the initialiser, before the body overwrites the state.
class ChainStateScope
{
  public:
    ChainStateScope(RenderTexture* source, RenderTexture* destination) : m_Saved(GetImageFilterChainState())
    {
        ImageFilterChainState& state = GetImageFilterChainState();
        state.running = false;
        state.source = source;
        state.destination = destination;
    }
    ~ChainStateScope() { GetImageFilterChainState() = m_Saved; }
    ChainStateScope(const ChainStateScope&) = delete;
    ChainStateScope& operator=(const ChainStateScope&) = delete;

  private:
    ImageFilterChainState m_Saved;
};
} // namespace

int GetComponentIndex(const Norvo::Component& behaviour)
{
    const Norvo::GameObject* gameObject = behaviour.GetGameObject();
    return gameObject ? gameObject->GetComponentIndex(&behaviour) : -1;
}

ImageFilters::~ImageFilters()
{
    ReleaseMember(m_FirstTarget);
    ReleaseMember(m_SecondTarget);
}

// Searches from the back. With component indices 1, 3, 5 in the list, a new 3 stops at i = 2 and
// goes between 3 and 5, so filters of equal index keep the order in which they were added.
void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_AfterOpaqueFilters : m_Filters;
    const int k = filter.behaviour ? GetComponentIndex(*filter.behaviour) : -1;
    size_t position = 0;
    for (size_t i = list.size(); i > 0; --i)
    {
        if (list[i - 1].behaviour && GetComponentIndex(*list[i - 1].behaviour) <= k)
        {
            position = i;
            break;
        }
    }
    list.insert(list.begin() + long(position), filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    auto same = [&filter](const ImageFilter& f)
    { return f.behaviour == filter.behaviour && f.render == filter.render; };
    for (std::vector<ImageFilter>* list : {&m_AfterOpaqueFilters, &m_Filters})
        list->erase(std::remove_if(list->begin(), list->end(), same), list->end());
}

// The second texture is named just when after-opaque filters exist and something follows them; a
// viewport query without needsIntermediate gets the first even then.
RenderTexture* ImageFilters::GetAfterOpaqueTarget(bool needsIntermediate, bool forViewport) const
{
    if (!m_AfterOpaqueFilters.empty() && (!m_Filters.empty() || needsIntermediate) &&
        !(forViewport && !needsIntermediate))
        return m_SecondTarget;
    return m_FirstTarget;
}

void ImageFilters::Prepare(bool needsIntermediate, bool hdr, int antiAliasing)
{
    // A render whose final stage did not run (a disabled camera) hands its textures back here.
    ReleaseMember(m_FirstTarget);
    ReleaseMember(m_SecondTarget);
    if (!HasFilters() && !needsIntermediate)
        return;
    if (!ImageFiltersSupported())
    {
        if (!s_ReportedUnsupported)
            NORVO_ERROR("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        s_ReportedUnsupported = true;
        return;
    }
    const bool linear = IsLinear();
    m_FirstTarget = GetTemporaryTarget(true, hdr, linear, antiAliasing);
    // One filter that turns to LDR anywhere in the after-opaque list is enough to make the
    // hand-over texture LDR.
    bool secondHDR = hdr;
    for (const ImageFilter& filter : m_AfterOpaqueFilters)
        secondHDR = secondHDR && !filter.transformsToLDR;
    m_SecondTarget = GetTemporaryTarget(false, secondHDR, linear, antiAliasing);
}

void ImageFilters::ReleaseUnlessMember(RenderTexture* texture)
{
    if (texture && texture != m_FirstTarget && texture != m_SecondTarget && HasTemporaryRenderTexturePool())
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
}

void ImageFilters::ReleaseMember(RenderTexture*& member)
{
    if (member && HasTemporaryRenderTexturePool())
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(member);
    // Cleared even without a pool, so that a stale pointer is not released later.
    member = nullptr;
}

void ImageFilters::DoRender(RenderTexture* destination, bool needsIntermediate, bool afterOpaque, bool rendersDirectly,
                            bool hdr)
{
    if (!ImageFiltersSupported())
        return;
    const bool linear = IsLinear();
    m_FinalTarget = RenderTexture::GetActive();
    const bool intermediateAfterOpaque = (!m_Filters.empty() && !rendersDirectly) || needsIntermediate;
    RenderTexture* source;
    RenderTexture* target;
    if (afterOpaque)
    {
        source = m_FirstTarget;
        target = intermediateAfterOpaque ? m_SecondTarget : destination;
    }
    else
    {
        // Must mirror the after-opaque choice above: the second texture if that stage had filters
        // and handed over, else the first.
        source = !m_AfterOpaqueFilters.empty() && intermediateAfterOpaque ? m_SecondTarget : m_FirstTarget;
        target = destination;
    }
    const std::vector<ImageFilter>& list = afterOpaque ? m_AfterOpaqueFilters : m_Filters;
    ChainStateScope chainScope(source, target);
    ImageFilterChainState& state = GetImageFilterChainState();

    // spare is the texture the next filter may write to. With three filters and source A, the
    // first writes a new B and leaves A spare, the second reads B and writes A, and the third
    // reads A and writes the target. h tells whether the chain is still HDR.
    RenderTexture* current = source;
    RenderTexture* spare = nullptr;
    bool h = hdr;
    bool skipped = false;
    // A filter's source (or a hand-over temporary) the pool could not give: the rest of the chain
    // is skipped and the image copied on, rather than a null destination drawing to the back buffer.
    if (!list.empty() && !current)
    {
        ReportMissingTemporary();
        skipped = true;
    }
    for (size_t i = 0; i < list.size() && !skipped; ++i)
    {
        const ImageFilter& filter = list[i];
        RenderTexture* filterTarget = target;
        if (i + 1 < list.size())
        {
            if (filter.transformsToLDR && h)
            {
                if (spare)
                {
                    // The spare is still HDR, so an LDR texture replaces it. A member that named
                    // the old texture must follow to the new one, or its later release would give
                    // the old one back twice.
                    RenderTexture* ldr = GetTemporaryTarget(false, false, linear, 1);
                    if (HasTemporaryRenderTexturePool())
                        GetTemporaryRenderTexturePool().ReleaseTempBuffer(spare);
                    if (spare == m_FirstTarget)
                        m_FirstTarget = ldr;
                    if (spare == m_SecondTarget)
                        m_SecondTarget = ldr;
                    spare = ldr;
                }
                h = false;
            }
            if (!spare)
                spare = GetTemporaryTarget(false, h, linear, 1);
            filterTarget = spare;
            if (!filterTarget)
            {
                ReportMissingTemporary();
                // current holds the image as the filters so far left it, so their work still
                // reaches the target.
                BlitCopy(current, target);
                skipped = true;
                break;
            }
        }
        state.running = true;
        DiscardBeforeDrawing(filterTarget, state.source);
        if (filter.render && filter.behaviour)
            filter.render(*filter.behaviour, current, filterTarget);
        state.running = false;

        RenderTexture* oldSource = current;
        // The old source becomes the next spare, unless this filter transforms to LDR in a chain
        // that began HDR and has already switched. Then it may still be HDR, so it goes back to
        // the pool and the next filter takes a fresh one. A last filter does not clear h here, so
        // its source can stay spare until after the loop.
        if (!filter.transformsToLDR || !hdr || h)
            spare = oldSource;
        else
        {
            if (oldSource == m_FirstTarget)
                ReleaseMember(m_FirstTarget);
            else if (oldSource == m_SecondTarget)
                ReleaseMember(m_SecondTarget);
            else if (oldSource && HasTemporaryRenderTexturePool())
                GetTemporaryRenderTexturePool().ReleaseTempBuffer(oldSource);
            spare = nullptr;
        }
        current = filterTarget;
        if (spare)
            spare->CorrectVerticalTexelSize(true);
    }
    bool copied = false;
    // Without final filters nothing has moved the intermediate image to the destination yet.
    if (!afterOpaque && needsIntermediate && m_Filters.empty())
    {
        BlitCopy(source, target);
        copied = true;
    }
    if (!list.empty() || copied)
        m_FinalTarget = target;

    // Temporaries taken during the run go back to the pool; members wait, since the final stage
    // may still read them. After a full run current is the target and is kept, while after a break
    // it can be a temporary.
    if (spare != current)
        ReleaseUnlessMember(spare);
    if (current != target)
        ReleaseUnlessMember(current);
    if (!afterOpaque)
    {
        // The second texture is released just below, so the final target must not go on pointing
        // to it.
        if (m_FinalTarget == m_SecondTarget)
            m_FinalTarget = nullptr;
        ReleaseMember(m_FirstTarget);
        ReleaseMember(m_SecondTarget);
    }
}

void ResetImageFilterGlobals()
{
    s_ReportedUnsupported = false;
    s_ReportedMissingTemporary = false;
}

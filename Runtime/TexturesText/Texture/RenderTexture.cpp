/*
 * Turns recorded render-target settings into device surfaces and back. AwakeFromLoad and the
 * setters only change fields; Create checks them against the device's capabilities, adjusts some,
 * decides which surface receives the texture id that gets sampled, and makes the surfaces. Release
 * undoes this through DestroySurfaces. The surface handles are the shared state: IsCreated reads
 * the colour and depth ones, and RefuseWhenCreated uses that to lock the setters defined here. To
 * change a live texture, call Release, then the setters, then Create.
 */
#include "Runtime/TexturesText/Texture/RenderTexture.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/RenderTextureList.h"
#include "Runtime/TexturesText/Texture/TextureIdMap.h"

NORVO_IMPLEMENT_OBJECT_CLASS(RenderTexture)

namespace
{
// Indexed by colour format code, so a new format needs its entry at the matching position. No
// entry is 0, which leaves 0 free to mean an unknown format.
const int kColorFormatBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
const int kDepthFormatBytes[] = {0, 2, 4};

enum : uint32_t
{
    kSurfaceMipMap = 0x02,
    kSurfaceSRGB = 0x04,
    kSurfaceDepthCompare = 0x08,
    kSurfaceRandomWrite = 0x10,
    kSurfaceDepthOption = 0x20,
    kSurfaceNoTexture = 0x40,
    kSurfaceAutoMips = 0x80,
};

bool NeedsPointFilter(int format)
{
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}

bool MipMapAllowed(bool requested, int dimension)
{
    // No device here forbids mipmapped cube or volume targets; only the general support counts.
    (void)dimension;
    return requested && GetGraphicsCaps().hasRenderTargetMipMaps;
}
} // namespace

// The extra depth id is requested here, once, and kept until the destructor, so it stays the same
// when the surfaces are released and created again. Without a device it is 0.
RenderTexture::RenderTexture(MemLabel label)
    : Texture(label), m_Width(256), m_Height(256), m_AntiAliasing(1), m_VolumeDepth(1), m_ColorFormat(kRTFormatARGB32),
      m_DepthFormat(kDepthFormat24), m_Dimension(kTexDimension2D), m_MipMap(false), m_GenerateMips(true), m_SRGB(false),
      m_RandomWrite(false), m_DepthSurfaceOption(false), m_DepthIsSampleable(false),
      m_DepthTextureID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 0), m_ColorHandle(nullptr),
      m_ResolveHandle(nullptr), m_DepthHandle(nullptr), m_AccountedSize(0)
{
}

RenderTexture::~RenderTexture()
{
    // Surfaces go first, while the device may still have them tied to the depth id; that id is
    // deleted afterwards. Its map entry is erased even when the device is already gone.
    Release();
    RenderTextureList::Remove(this);
    if (m_DepthTextureID != 0)
    {
        TextureIdMap::Erase(m_DepthTextureID);
        if (IsGfxDevice())
            GetGfxDevice().DeleteTexture(m_DepthTextureID);
    }
}

bool RenderTexture::IsDepthRTFormat(int format)
{
    return format == kRTFormatDepthTexture || format == kRTFormatShadowMap;
}

int RenderTexture::GetColorFormatBytesPerPixel(int format)
{
    const int count = static_cast<int>(sizeof(kColorFormatBytes) / sizeof(kColorFormatBytes[0]));
    return format >= 0 && format < count ? kColorFormatBytes[format] : 0;
}

// Needs both a depth colour-format code and device support for it. When true, the depth surface
// itself is what gets sampled; when false, Create gives the texture id to a colour or resolve
// surface instead.
bool RenderTexture::IsSampleableDepthFormat() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return (m_ColorFormat == kRTFormatDepthTexture && caps.supportsRenderTextureFormat[kRTFormatDepth]) ||
           (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap);
}

// Works in 64 bits so that large targets do not overflow. At 256 x 256 with 4-byte colour and
// 24-bit depth, stored as 4 bytes, each part is 262144 bytes and the sum 524288; four samples make
// it 2097152. A full mip chain adds about a third, to colour only: 262144 becomes 349525.
int64_t RenderTexture::GetMemorySize64() const
{
    const int64_t pixels = static_cast<int64_t>(std::max(m_Width, 0)) * std::max(m_Height, 0);
    int64_t color = IsSampleableDepthFormat() ? 0 : GetColorFormatBytesPerPixel(m_ColorFormat) * pixels;
    if (m_Dimension == kTexDimensionCube)
        color *= 6;
    else if (m_Dimension == kTexDimension3D)
        color *= std::max(m_VolumeDepth, 1);
    if (m_MipMap && GetGraphicsCaps().hasRenderTargetMipMaps)
        color += color / 3;
    const int depthBytes = m_DepthFormat >= 0 && m_DepthFormat <= kDepthFormat24 ? kDepthFormatBytes[m_DepthFormat] : 0;
    return (color + pixels * depthBytes) * std::max(m_AntiAliasing, 1);
}

int RenderTexture::GetMemorySize() const
{
    return static_cast<int>(std::min<int64_t>(GetMemorySize64(), INT_MAX));
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    // A zero side would divide by zero, so the previous texel size is kept. The setters can store
    // such a size; Create rejects it later.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
    NotifyUVScaleChanged();
}

// Repairs loaded values so that Create starts from a usable state. The cube step must precede the
// power-of-two test, because it replaces the height that the test reads. The clamp on
// anti-aliasing only bounds it to 1..8, while SetAntiAliasing accepts just 1, 2, 4 and 8.
void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::min(std::max(m_AntiAliasing, 1), 8);
    if (IsDepthRTFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == kTexDimensionCube)
        m_Height = m_Width;
    const bool pot = IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height);
    // Repeat is replaced by clamp for sizes that are not powers of two, and depth formats get
    // clamp at any size.
    if ((!pot && m_TextureSettings.m_WrapMode == kTexWrapRepeat) || IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Half-float filtering is not in the shared capability record: treat such formats as point-only.
    if (NeedsPointFilter(m_ColorFormat))
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    RenderTextureList::Add(this);
    UpdateTexelSize();
}

// Reads the stored colour space and m_DepthIsSampleable, so Create must set both before calling
// it. The colour space is passed on only when the active one is 1; otherwise the device gets 0.
void RenderTexture::ApplySettings()
{
    if (IsDepthRTFormat(m_ColorFormat) || m_DepthIsSampleable)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetActiveColorSpace() == 1 ? GetStoredColorSpace() : 0;
    m_TextureSettings.Apply(GetTextureID(), m_Dimension, m_MipMap, colorSpace);
    // Depth kept beside a colour surface has its own texture id, which needs the same sampler
    // state. For depth formats the texture's own id already is the depth, so the flag stays false.
    if (m_DepthIsSampleable)
        m_TextureSettings.Apply(m_DepthTextureID, m_Dimension, m_MipMap, colorSpace);
    NotifyMipBiasChanged();
}

bool RenderTexture::Create()
{
    if (!IsAvailable())
        return false;
    // Calling Create on a live texture rebuilds it: the old surfaces are destroyed and their bytes
    // taken off the statistics before any check can fail, so a failed call leaves the texture not
    // created.
    DestroySurfaces();
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();

    if (m_Width < 1 || m_Height < 1)
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    // AwakeFromLoad makes cube sides equal, but the width and height setters can separate them
    // again, so the rule is checked here too.
    const bool cube = m_Dimension == kTexDimensionCube;
    if (cube && (!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height) || m_Width != m_Height))
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                           GetInstanceID());
        return false;
    }
    // Halves both sides until the device accepts the size, keeping the result in the fields. If
    // the limit is 2048, 4096 x 1024 becomes 2048 x 512. Sides stop at 4, and a smaller one is
    // raised to 4. Only powers of two are reduced; other sizes fail at once.
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwoSize(m_Width) || !IsPowerOfTwoSize(m_Height) || (m_Width <= 4 && m_Height <= 4))
        {
            NORVO_ERROR_OBJECT("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            NORVO_ERROR_OBJECT("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        m_Width = std::max(m_Width / 2, 4);
        m_Height = std::max(m_Height / 2, 4);
    }
    // The byte lookup comes first because it returns 0 for a code outside the table, which stops
    // the capability array from being indexed with it.
    if (GetColorFormatBytesPerPixel(m_ColorFormat) == 0 || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: format unsupported.", GetInstanceID());
        return false;
    }
    const bool pot = IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height);
    if (!pot && caps.npotRT == kNPOTNone)
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: cubemap not supported.", GetInstanceID());
        return false;
    }
    const bool volume = m_Dimension == kTexDimension3D;
    if (volume && (!caps.has3DTexture || !caps.hasRenderTo3D))
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed: volume texture not supported.", GetInstanceID());
        return false;
    }
    // A depth texture without a depth buffer would have nothing to sample, so 16 bits are forced.
    // The change is stored in the field and outlives this call.
    const bool sampleableDepth = IsSampleableDepthFormat();
    if (sampleableDepth && m_DepthFormat == kDepthFormatNone)
    {
        NORVO_WARNING_OBJECT("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                             "Changing to a 16 bit depth buffer.",
                             GetInstanceID());
        m_DepthFormat = kDepthFormat16;
    }

    // Only 2D targets are multisampled, and only when the device resolves automatically; otherwise
    // the request falls back to one sample without an error.
    int samples = 1;
    if (m_Dimension == kTexDimension2D)
        samples = caps.hasMultiSampleAutoResolve ? std::min(std::max(m_AntiAliasing, 1), 8) : 1;
    // Mip levels are likewise dropped silently when the size is not a power of two or the target
    // is multisampled.
    const bool mipmap = MipMapAllowed(m_MipMap, m_Dimension) && pot && samples < 2;

    TextureID colorID = 0, resolveID = 0, depthID = 0;
    bool needsResolve = false;
    m_DepthIsSampleable = false;
    // The texture's own id goes to whichever surface will be sampled: depth for a sampleable depth
    // format, otherwise colour, or the resolve surface when multisampled colour cannot be rendered
    // into a texture directly. The surfaces left with id 0 exist only for rendering.
    if (sampleableDepth)
        depthID = GetTextureID();
    else
    {
        if (samples < 2 || caps.hasMultiSampleRenderIntoTexture)
            colorID = GetTextureID();
        else
        {
            needsResolve = true;
            resolveID = GetTextureID();
        }
        // A plain 2D target can expose its depth as a second texture. This needs a single sample,
        // a depth buffer and device support.
        if (m_Dimension == kTexDimension2D && m_DepthFormat != kDepthFormatNone && samples < 2 &&
            caps.hasDepthTextureInRenderTexture)
        {
            depthID = m_DepthTextureID;
            m_DepthIsSampleable = true;
        }
    }

    // The resolve surface is made with these flags too. The no-texture flag is set only for
    // single-sampled colour without an id, as with a sampleable depth format.
    uint32_t colorFlags = (mipmap ? uint32_t(kSurfaceMipMap) : 0u) | (m_SRGB ? uint32_t(kSurfaceSRGB) : 0u) |
                          (m_RandomWrite ? uint32_t(kSurfaceRandomWrite) : 0u) |
                          (samples < 2 && colorID == 0 ? uint32_t(kSurfaceNoTexture) : 0u) |
                          (m_GenerateMips ? uint32_t(kSurfaceAutoMips) : 0u);
    const TextureDimension dimension = static_cast<TextureDimension>(m_Dimension);
    m_ColorHandle = device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_VolumeDepth, dimension,
                                                    m_ColorFormat, colorFlags);
    if (needsResolve)
        m_ResolveHandle = device.CreateRenderColorSurface(resolveID, m_Width, m_Height, 1, m_VolumeDepth, dimension,
                                                          m_ColorFormat, colorFlags);
    const uint32_t depthFlags = (m_ColorFormat == kRTFormatShadowMap ? uint32_t(kSurfaceDepthCompare) : 0u) |
                                (m_DepthSurfaceOption ? uint32_t(kSurfaceDepthOption) : 0u) |
                                (depthID == 0 && m_DepthFormat == kDepthFormatNone ? uint32_t(kSurfaceNoTexture) : 0u);
    // A depth surface is requested even for kDepthFormatNone, then flagged as having no texture,
    // because the check below demands both handles.
    m_DepthHandle =
        device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, dimension, m_DepthFormat, depthFlags);
    // IsCreated is satisfied by either handle, so a half-made texture would pass as created; the
    // surviving surface is destroyed. The accounted size is still 0 here, so the statistics do not
    // move.
    if (!m_ColorHandle || !m_DepthHandle)
    {
        NORVO_ERROR_OBJECT("RenderTexture.Create failed", GetInstanceID());
        DestroySurfaces();
        m_DepthIsSampleable = false;
        return false;
    }
    // The size is remembered so that DestroySurfaces subtracts exactly what was added, whatever
    // the settings are by then.
    m_AccountedSize = GetMemorySize64();
    device.GetFrameStats().renderTextureBytes += m_AccountedSize;
    // Must come before ApplySettings, which reads the stored colour space. The texel size is
    // refreshed last because the loop above may have halved the sides.
    SetStoredColorSpaceNoDirty(m_SRGB ? 1 : 0);
    ApplySettings();
    UpdateTexelSize();
    return true;
}

void RenderTexture::DestroySurfaces()
{
    // Without a device there is nothing to destroy and no statistics to correct, so the handles
    // are simply forgotten.
    if (!IsGfxDevice())
    {
        m_ColorHandle = m_ResolveHandle = m_DepthHandle = nullptr;
        m_AccountedSize = 0;
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // The subtraction has to happen while the handles are still set, since IsCreated looks at
    // them. Clearing the size keeps a second call from subtracting twice.
    if (IsCreated())
    {
        device.GetFrameStats().renderTextureBytes -= m_AccountedSize;
        m_AccountedSize = 0;
    }
    if (m_ColorHandle)
        device.DestroyRenderSurface(m_ColorHandle);
    if (m_ResolveHandle)
        device.DestroyRenderSurface(m_ResolveHandle);
    if (m_DepthHandle)
        device.DestroyRenderSurface(m_DepthHandle);
    m_ColorHandle = m_ResolveHandle = m_DepthHandle = nullptr;
}

void RenderTexture::Release()
{
    if (IsGfxDevice() && GetGfxDevice().GetActiveRenderTexture() == this)
    {
        NORVO_ERROR_OBJECT("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        GetGfxDevice().SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (!texture || !IsAvailable())
        return nullptr;
    if (texture->IsCreated())
        return texture;
    // The outcome is read from IsCreated, so callers get either a texture with surfaces or null.
    texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    NORVO_ERROR_OBJECT(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int depthFormat)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default code is resolved at once, so the field holds the device's format at the time of
    // the call and does not follow later changes.
    if (format == kRTFormatDefault)
        format = IsGfxDevice() ? GetGfxDevice().GetDefaultRTFormat() : kRTFormatARGB32;
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    // An unchanged value returns before the lock is tested, so setting the same dimension on a
    // created texture logs nothing. SetWidth and SetHeight do log in that case.
    if (dimension == m_Dimension ||
        RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetVolumeDepth(int depth)
{
    if (depth == m_VolumeDepth ||
        RefuseWhenCreated("Setting volume depth of already created render texture is not supported!"))
        return;
    m_VolumeDepth = depth;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples == m_AntiAliasing)
        return;
    // Validity is tested before the lock, so a bad count on a created texture logs the
    // invalid-value message only.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        NORVO_ERROR_OBJECT("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipmap)
{
    // The request is reduced to what the device allows before the comparison; asking for mips on a
    // device without them counts as false and may change nothing.
    mipmap = MipMapAllowed(mipmap, m_Dimension);
    if (mipmap == m_MipMap || RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipmap;
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (generate == m_GenerateMips ||
        RefuseWhenCreated("Can't change mipmap generation of already created RenderTexture"))
        return;
    // Only switching generation off is refused, and only while mips and a depth buffer are both
    // set; the old value stays.
    if (!generate && m_MipMap && m_DepthFormat != kDepthFormatNone)
    {
        NORVO_WARNING_OBJECT("Mipmapped RenderTextures with manual mip generation can't have depth buffer",
                             GetInstanceID());
        return;
    }
    m_GenerateMips = generate;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    const int hdrFormat = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRTFormat() : 2;
    // The result depends on the colour format and active colour space at this moment, so call
    // SetColorFormat first. A true request is stored as false outside colour space 1 or for the
    // HDR format.
    m_SRGB = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != hdrFormat;
}

void RenderTexture::SetEnableRandomWrite(bool enable)
{
    if (enable == m_RandomWrite ||
        RefuseWhenCreated("Can't change random write mode of already created render texture!"))
        return;
    m_RandomWrite = enable;
}

// Stencil is tied to the 24-bit depth format. Null asks about the back buffer, and with no device
// the answer is false.
bool RenderTexture::SupportsStencil(const RenderTexture* texture)
{
    if (!GetGraphicsCaps().hasStencil)
        return false;
    const int depthFormat =
        texture ? texture->m_DepthFormat : (IsGfxDevice() ? GetGfxDevice().GetBackBufferDepthFormat() : 0);
    return depthFormat == kDepthFormat24;
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!EnsureCreated(this))
        return;
    RenderSurfaceHandle target = m_AntiAliasing > 1 ? m_ResolveHandle : m_ColorHandle;
    if (!target)
        return;
    // Moving a negative origin to 0 takes the cut-off part from the size: x = -10 with width 100
    // becomes x = 0 with width 90. Clamping to the texture's size follows.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
}

void RenderTexture::MarkRestoreExpected()
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    for (RenderSurfaceHandle surface : {m_ColorHandle, m_DepthHandle, m_ResolveHandle})
        if (surface)
            device.MarkRestoreExpected(surface);
}

void RenderTexture::CorrectVerticalTexelSize(bool positive)
{
    if (!IsGfxDevice() || GetGfxDevice().GetRenderer() != kGfxRendererMetal)
        return;
    // Taking the absolute value first makes the call repeatable: the sign depends on the argument
    // alone, not on earlier calls.
    const float height = std::fabs(GetTexelSizeY());
    SetTexelSize(GetTexelSizeX(), positive ? height : -height);
}

// The order of these lines is the serialized layout, so it must match existing data. Align follows
// the run of bools to bring the stream back to its alignment before the settings. Dimension,
// volume depth, random write and the depth surface option are not transferred here.
template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_AntiAliasing);
    TRANSFER(m_DepthFormat);
    TRANSFER(m_ColorFormat);
    TRANSFER(m_MipMap);
    TRANSFER(m_GenerateMips);
    TRANSFER(m_SRGB);
    transfer.Align();
    TRANSFER(m_TextureSettings);
}

NORVO_IMPLEMENT_TRANSFER(RenderTexture)

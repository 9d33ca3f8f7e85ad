/*
 * Tracks pooled textures by instance id in a free list and an in-use set. Each id is looked up
 * again before use, so a texture destroyed elsewhere shows up as null rather than as a dangling
 * pointer. A request is first turned into concrete formats, colour space and size, then compared
 * with the free list, and only then answered with a new object. Releasing stamps the entry with
 * the current frame, from which Cleanup works out its age.
 */
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

#include <cstdio>
#include <memory>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Texture/PowerOfTwo.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
std::unique_ptr<TemporaryRenderTexturePool> gPool;

RenderTexture* FindRenderTexture(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    // The class check guards the cast: an id that belongs to another kind of object gives null.
    return object && object->GetClassID() == ClassID::kRenderTexture ? static_cast<RenderTexture*>(object) : nullptr;
}

// A screen-sized request takes both sides from the camera: -n divides a side by n, else it is whole.
int SideFromCamera(int requested, int camera)
{
    // With a camera side of 1080, -4 gives 270, while 0 and 512 both give 1080.
    return requested < 0 ? camera / -requested : camera;
}
} // namespace

RenderTexture* TemporaryRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                         uint32_t flags, int readWrite, int antiAliasing)
{
    // Resolved even when another format is requested, because the sRGB test below compares with
    // it: asking for that format by name also turns sRGB off.
    const int defaultHDR = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRTFormat() : 2;
    if (colorFormat == kRTFormatDefault)
        colorFormat = IsGfxDevice() ? GetGfxDevice().GetDefaultRTFormat() : kRTFormatARGB32;
    else if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = defaultHDR;
    const bool sRGB = (readWrite == 2 || readWrite == 0) && GetActiveColorSpace() == 1 && colorFormat != defaultHDR;
    const bool cube = (flags & kTempBufferCube) != 0;
    const bool depthOption = (flags & kTempBufferDepthSurfaceOption) != 0;

    if (width < 1 || height < 1)
    {
        int cameraWidth = 0, cameraHeight = 0;
        const auto cameraSize = GetTexturesTextServices().currentCameraPixelSize;
        // Cube requests need explicit sizes; the others fail when no camera size can be had.
        if (cube || !cameraSize || !cameraSize(cameraWidth, cameraHeight))
            return nullptr;
        width = SideFromCamera(width, cameraWidth);
        height = SideFromCamera(height, cameraHeight);
    }
    if (cube && (width != height || !IsPowerOfTwoSize(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;

    const int dimension = cube ? kTexDimensionCube : kTexDimension2D;
    for (auto it = m_Free.begin(); it != m_Free.end(); ++it)
    {
        RenderTexture* rt = FindRenderTexture(it->instanceID);
        // Entries whose texture is gone are passed over here and stay listed until Cleanup removes
        // them.
        if (!rt || rt->GetDepthFormat() != depthFormat || rt->GetColorFormat() != colorFormat ||
            rt->GetDimension() != dimension || rt->GetSRGBReadWrite() != sRGB ||
            rt->GetAntiAliasing() != antiAliasing || rt->GetDepthSurfaceOption() != depthOption ||
            rt->GetWidth() != width || rt->GetHeight() != height)
            continue;
        // The id must be copied before the erase, which invalidates the iterator.
        m_InUse.insert(it->instanceID);
        m_Free.erase(it);
        // Sampler settings are not part of the match, so whatever the last user set is put back
        // here. Writing the fields directly means one ApplySettings call instead of one for each
        // setter.
        GLTextureSettings& settings = rt->GetSettings();
        settings.m_FilterMode = kTexFilterBilinear;
        settings.m_Aniso = 0;
        settings.m_MipBias = 0.0f;
        settings.m_WrapMode = kTexWrapClamp;
        rt->ApplySettings();
        if (flags & kTempBufferDiscardOnReuse)
            RenderTexture::DiscardContents(rt);
        return rt;
    }

    // Counts attempts, so it rises even if no object is produced. It also numbers the names: the
    // third is "TempBuffer 3".
    ++m_CreatedCount;
    Object* object = Object::Produce(ClassID::kRenderTexture, 0, kMemTexture, kCreateObjectDefault);
    if (!object)
        return nullptr;
    RenderTexture* rt = static_cast<RenderTexture*>(object);
    rt->ResetToDefaults();
    rt->SetHideFlags(4);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    rt->SetName(name);
    rt->SetWidth(width);
    rt->SetHeight(height);
    rt->SetColorFormat(colorFormat);
    rt->SetDepthFormat(depthFormat);
    rt->SetDimension(dimension);
    rt->SetSRGBReadWrite(sRGB);
    rt->SetAntiAliasing(antiAliasing);
    rt->SetDepthSurfaceOption(depthOption);
    // Waking comes after the setters, so the texture wakes with its complete description.
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_InUse.insert(rt->GetInstanceID());
    return rt;
}

void TemporaryRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (!texture)
        return;
    const int id = texture->GetInstanceID();
    // A second release of the same texture fails here too, since the first one already took the id
    // out of the set.
    if (m_InUse.erase(id) == 0)
    {
        NORVO_ERROR_OBJECT("Attempting to release RenderTexture that were not gotten as a temp buffer", id);
        return;
    }
    m_Free.push_back({m_Frame, id});
}

void TemporaryRenderTexturePool::Cleanup(int maxAge)
{
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        const int age = m_Frame - it->frame;
        // With maxAge 1, a texture released in frame 10 survives the call that makes it frame 11
        // (age 1) and goes in frame 12 (age 2). An entry stamped later than the current frame
        // counts as expired.
        if (age > maxAge || age < 0)
        {
            DestroySingleObject(FindRenderTexture(it->instanceID));
            it = m_Free.erase(it);
        }
        else
            ++it;
    }
}

// Pointers that callers still hold become invalid. The frame and creation counters run on, so
// later names do not start again at 1.
void TemporaryRenderTexturePool::ReleaseAll()
{
    for (const FreeEntry& entry : m_Free)
        DestroySingleObject(FindRenderTexture(entry.instanceID));
    for (int id : m_InUse)
        DestroySingleObject(FindRenderTexture(id));
    m_Free.clear();
    m_InUse.clear();
}

void InitTemporaryRenderTexturePool()
{
    gPool.reset(new TemporaryRenderTexturePool());
}

void ReleaseTemporaryRenderTexturePool()
{
    // Cleanup raises the frame before comparing, so with a limit of 0 even textures released just
    // now are old enough. Those still in use are not touched.
    if (gPool)
        gPool->Cleanup(0);
    gPool.reset();
}

TemporaryRenderTexturePool& GetTemporaryRenderTexturePool()
{
    return *gPool;
}

bool HasTemporaryRenderTexturePool()
{
    return gPool != nullptr;
}

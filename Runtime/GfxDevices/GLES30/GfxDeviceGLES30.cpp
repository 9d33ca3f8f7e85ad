/*
 * Sets up the OpenGL ES 3 device, makes its mesh, skinning and texture objects, and brackets each
 * frame. Most calls are thin: they pass the device or its GL state to a helper, or extend what
 * GfxDeviceGLES20 does. BeginFrame binds and clears the back buffer where the capabilities ask for
 * it, and EndFrame drops the back buffer's depth and tells the buffer pool that the frame is over.
 * The dynamic VBO and the framebuffer cache are made on first use, so code that only needs to
 * reset them has to test the pointer first. After a context loss, ReloadResources makes the
 * helpers forget their GL names before the base device reloads.
 */
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/DynamicGLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GLES30/ImmediateModeGLES3.h"
#include "Runtime/GfxDevices/GLES30/InitGLES30Caps.h"
#include "Runtime/GfxDevices/GLES30/TextureUploadGLES3.h"
#include "Runtime/GfxDevices/GLES30/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"

namespace
{
// The defaults describe fully open masks, so a query that writes nothing leaves all three opened
// flags false and nothing is changed or restored. Each flag records that OpenWriteMasks changed
// that mask.
struct FrameStartMasks
{
    GLboolean colour[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depth = GL_TRUE;
    GLint stencilFront = 0xFF, stencilBack = 0xFF;
    bool colourOpened = false, depthOpened = false, stencilOpened = false;
};

// The write masks the last draws left are GL's, not the frame-start clear's: under a depth mask left off
// the depth buffer would keep the last frame's values (which the untouched-depth note then takes for the
// far value), and a software rasteriser clears a packed depth-stencil buffer of which only a part may be
// written a pixel at a time, reading each one back. GL is asked, as for the scissor, and given back what
// it had, so the device's cached masks stay true without being read or changed.
FrameStartMasks OpenWriteMasks()
{
    FrameStartMasks masks;
    glGetBooleanv(GL_COLOR_WRITEMASK, masks.colour);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &masks.depth);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &masks.stencilFront);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &masks.stencilBack);
    masks.colourOpened = !(masks.colour[0] && masks.colour[1] && masks.colour[2] && masks.colour[3]);
    masks.depthOpened = !masks.depth;
    // Only the low eight bits count. GL's initial mask of all ones gives 0xFF here and is left
    // alone, while 0x0F on either face counts as closed and is opened.
    masks.stencilOpened = (masks.stencilFront & 0xFF) != 0xFF || (masks.stencilBack & 0xFF) != 0xFF;
    if (masks.colourOpened)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (masks.depthOpened)
        glDepthMask(GL_TRUE);
    if (masks.stencilOpened)
        glStencilMask(0xFF);
    return masks;
}

// Undoes only what OpenWriteMasks changed, so it must get the value returned by the matching call.
void RestoreWriteMasks(const FrameStartMasks& masks)
{
    if (masks.colourOpened)
        glColorMask(masks.colour[0], masks.colour[1], masks.colour[2], masks.colour[3]);
    // The depth flag is set only when the mask was off, so the old value is known to be GL_FALSE.
    if (masks.depthOpened)
        glDepthMask(GL_FALSE);
    if (masks.stencilOpened)
    {
        // glStencilMask set both faces at once, but they may have differed before, so each gets
        // its own value back.
        glStencilMaskSeparate(GL_FRONT, GLuint(masks.stencilFront));
        glStencilMaskSeparate(GL_BACK, GLuint(masks.stencilBack));
    }
}
} // namespace

GfxThreadableDevice* CreateGLES30Device()
{
    InitGLES30Caps(GetGraphicsCaps());
    return NORVO_NEW(GfxDeviceGLES30, kMemGfxDevice);
}

// The base device is given a plain pointer to the uniform buffers; ownership stays with
// m_ConstantBuffers, and the destructor takes the pointer back.
GfxDeviceGLES30::GfxDeviceGLES30()
    : GfxDeviceGLES20("Creating OpenGL ES 3.0 graphics device\n", 300), m_Immediate(new ImmediateModeGLES3),
      m_ConstantBuffers(new ConstantBuffersGLES)
{
    SetRendererProperties(kGfxRendererOpenGLES30, true, true, false);
    SetUniformBuffers(m_ConstantBuffers.get());
    UnseenPicture().SetCanDiscard(true);
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    m_Immediate.reset();
    m_DynamicVBO.reset();
    m_ConstantBuffers->Clear();
    // Members are destroyed after this body but before the base destructor runs, so the base must
    // let go of the uniform buffers here or it would be left with a dangling pointer.
    SetUniformBuffers(nullptr);
    DeleteTransformFeedbackPrograms();
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO.reset(new DynamicGLES3VBO(*this, GetState()));
    return *m_DynamicVBO;
}

void GfxDeviceGLES30::SetConstantBufferInfo(int id, int size)
{
    // A size of zero or less is reported and dropped before a buffer is looked up or made for it.
    if (size <= 0)
    {
        NORVO_ERROR(Format("Uniform buffer %d of %d bytes ignored", id, size));
        return;
    }
    m_ConstantBuffers->FindOrCreate(id, size);
}

void GfxDeviceGLES30::ImmediateVertex(float x, float y, float z)
{
    // A full run is flushed before the new vertex is added, so one long Begin/End pair can reach
    // GL in several draws.
    if (m_Immediate->RunIsFull())
        m_Immediate->Flush(*this, GetState());
    m_Immediate->AddVertex(x, y, z);
}

void GfxDeviceGLES30::ImmediateNormal(float x, float y, float z)
{
    m_Immediate->SetNormal(x, y, z);
}

void GfxDeviceGLES30::ImmediateColor(float r, float g, float b, float a)
{
    m_Immediate->SetColor(r, g, b, a);
}

void GfxDeviceGLES30::ImmediateTexCoordAll(float x, float y, float z)
{
    m_Immediate->SetTexCoordAll(x, y, z);
}

void GfxDeviceGLES30::ImmediateTexCoord(int unit, float x, float y, float z)
{
    m_Immediate->SetTexCoord(unit, x, y, z);
}

void GfxDeviceGLES30::ImmediateBegin(GfxPrimitiveType type)
{
    m_Immediate->Begin(type);
}

void GfxDeviceGLES30::ImmediateEnd()
{
    m_Immediate->End(*this, GetState());
}

FramebufferCacheGLES30& GfxDeviceGLES30::GetFramebufferCache()
{
    if (!m_FramebufferCache)
        m_FramebufferCache.reset(new FramebufferCacheGLES30);
    return *m_FramebufferCache;
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    VBO* vbo = new GLES3VBO(*this, GetState());
    RegisterVBO(vbo);
    return vbo;
}

// Null is accepted. The VBO is unregistered before it is freed, so the device's list does not hold
// a pointer to a deleted object.
void GfxDeviceGLES30::DeleteVBO(VBO* vbo)
{
    if (vbo == nullptr)
        return;
    UnregisterVBO(vbo);
    delete vbo;
}

// Returns null where transform-feedback skinning is unavailable. The other skinning calls accept
// that null and do nothing, so callers may pass the result on unchecked.
GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    if (!GetGraphicsCapsGLES30().hasTransformFeedbackSkinning)
        return nullptr;
    return new TransformFeedbackSkinningInfo(GetState());
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    delete info;
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    if (info != nullptr)
        info->SkinMesh(lastThisFrame);
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                                           bool dirty)
{
    if (info != nullptr)
        info->UpdateSourceData(vertices, boneInfluences, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses)
{
    if (info != nullptr)
        info->UpdateSourceBones(boneCount, poses);
}

void GfxDeviceGLES30::SetTexture(ShaderType shaderType, int unit, int samplerUnit, TextureID texture,
                                 TextureDimension dim, float bias)
{
    GfxDeviceGLES20::SetTexture(shaderType, unit, samplerUnit, texture, dim, bias);
    // The base call comes first, and this bind then lands on whichever texture unit is active
    // after it. The range check keeps units outside the device's table from reaching GL.
    if (dim == 3 && unit >= 0 && unit < kMaxGLESTextureUnits)
        glBindTexture(GL_TEXTURE_3D, GLuint(GetGLTextureNameMap().Find(texture)));
}

// The source size and usage mode are not passed on; the helper works from the dimensions, format
// and mip count.
void GfxDeviceGLES30::UploadTexture2D(TextureID texture, TextureDimension dimension, const uint8_t* srcData, int,
                                      int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                      int skipMipLevels, int, int colorSpace)
{
    UploadTexture2DGLES3(*this, texture, dimension, srcData, width, height, format, mipCount, uploadFlags,
                         skipMipLevels, colorSpace);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* srcData, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    UploadTextureSubData2DGLES3(*this, texture, srcData, mipLevel, x, y, width, height, format, colorSpace);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* srcData, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    UploadTextureCubeGLES3(*this, texture, srcData, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* srcData, int, int width, int height, int depth,
                                      int format, int mipCount, uint32_t)
{
    UploadTexture3DGLES3(*this, texture, srcData, width, height, depth, format, mipCount);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    GfxDeviceGLES20::DeleteTexture(texture);
    // The emulator hands a deleted name out again while it is still in use.
    if (GetGraphicsCapsGLES30().maliEmulatorWorkarounds)
    {
        GLuint fresh = 0;
        // Generating a name straight after the delete uses up the one just freed. It is not
        // deleted again, so later textures get other names.
        glGenTextures(1, &fresh);
    }
}

void GfxDeviceGLES30::BeginFrame()
{
    // Set before the early return, so the frame counts as open even where no clear is made at its
    // start.
    m_InsideFrame = true;
    if (!GetGraphicsCapsGLES30().clearAtFrameStart)
        return;
    // The clear is meant for the screen, so a render texture left bound by the last frame is
    // replaced first.
    if (m_CurrentFramebuffer != nullptr)
        BindBackBuffer();
    else
        GetTargets().BindPending(); // a back buffer handed over since is bound now
    // Clears the whole surface whatever the viewport, scissor and write masks say. The scissor's
    // cached state may be "unknown" (after invalidation), so GL itself is asked.
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, 4096, 4096);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClearDepthf(1.0f);
    UnseenPicture().Apply(true, true);
    const FrameStartMasks masks = OpenWriteMasks();
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RestoreWriteMasks(masks);
    NoteWholeDepthCleared();
    // The clear changed GL's viewport directly, so the device's own record of it is written back.
    // Without this the next draws would use the clear's viewport.
    int viewport[4];
    GetViewport(viewport);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    // Only the back buffer's depth is dropped. With a render texture bound nothing is invalidated,
    // so its depth survives the end of the frame.
    if (m_CurrentFramebuffer == nullptr)
    {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        // GL names the depth of framebuffer 0 GL_DEPTH but that of a framebuffer object
        // GL_DEPTH_ATTACHMENT, and rejects the wrong one. The shell's back buffer may be either,
        // so the bound name decides.
        const GLenum depth = framebuffer == 0 ? GLenum(GL_DEPTH) : GLenum(GL_DEPTH_ATTACHMENT);
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    DataBufferPoolGLES30::GetPool().OnFrameEnd();
    m_InsideFrame = false;
    UnseenPicture().Apply(false, false);
}

// GL names from a lost context mean nothing in the new one, so the helpers forget them rather than
// delete them; deleting could hit unrelated new objects with the same numbers.
void GfxDeviceGLES30::ReloadResources()
{
    DataBufferPoolGLES30::GetPool().ForgetAll();
    // Tests the pointer instead of calling GetFramebufferCache, which would build a cache only to
    // empty it.
    if (m_FramebufferCache)
        m_FramebufferCache->ForgetAllObjects();
    // Reset directly, since the record belongs to the cache that has just forgotten its objects.
    // Null makes the back buffer the current target again.
    m_CurrentFramebuffer = nullptr;
    ForgetTransformFeedbackPrograms();
    ForgetTransformFeedbackObjects();
    m_Immediate->ForgetBuffers();
    m_ConstantBuffers->RecreateBuffers();
    GfxDeviceGLES20::ReloadResources();
}

/*
 * Render target surfaces that create or take over their GL storage on construction and later
 * attach it to whichever framebuffer is bound at GL_FRAMEBUFFER. The caller binds that framebuffer
 * first, then calls AttachColor or AttachDepth in the same way for textures, renderbuffers and
 * cube faces. Textures are known by TextureID, with their GL names in the shared GLTextureNameMap,
 * while a renderbuffer surface holds its own name.
 */
#include "Runtime/GfxDevices/GLES30/RenderSurfaceGLES30.h"

#include <cmath>

#include "Runtime/GfxDevices/GLES30/RenderTargetFormatsGLES30.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDevice.h"

namespace
{
// Out-of-range faces give the nearest one: -1 becomes 0 and 7 becomes 5, so the cube enums and
// m_Faces stay in range.
int ClampFace(int face)
{
    return face < 0 ? 0 : (face > 5 ? 5 : face);
}

GLuint FindOrCreateTexture(TextureID texture)
{
    GLTextureNameMap& names = GetGLTextureNameMap();
    GLuint name = GLuint(names.Find(texture));
    // Zero stands for no name yet. A new name is stored at once, so later lookups by this ID find
    // the same texture.
    if (name == 0)
    {
        glGenTextures(1, &name);
        names.Set(texture, intptr_t(name));
    }
    return name;
}

void AttachDepthPoints(GLenum target, GLuint texture, GLenum internalFormat)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, texture, 0);
    // A depth-only format leaves the stencil point untouched.
    if (IsDepthStencilFormatGLES30(internalFormat))
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target, texture, 0);
}
} // namespace

RenderSurfaceGLES30::RenderSurfaceGLES30(RenderSurfaceKindGLES30 surfaceKind, GLenum format, int w, int h,
                                         int sampleCount)
    : kind(surfaceKind), internalFormat(format)
{
    width = uint32_t(w);
    height = uint32_t(h);
    samples = sampleCount;
}

// With existingStorage the texture belongs to someone else: nothing is allocated here and the
// destructor leaves it alone.
RenderTexture2DGLES30::RenderTexture2DGLES30(GfxDevice& device, TextureID texture, GLenum format, int w, int h,
                                             bool existingStorage)
    : RenderSurfaceGLES30(kSurfaceTexture2D, format, w, h, 1), m_Device(device), m_OwnsTexture(!existingStorage)
{
    textureID = texture;
    if (existingStorage)
        return;
    FindOrCreateTexture(texture);
    // glTexImage2D works on the bound texture, so the device binds it first, and the name must be
    // in the map before that.
    device.SetTexture(kShaderFragment, 0, 0, texture, 2, INFINITY);
    GLenum external = 0, type = 0;
    GetExternalFormatGLES30(format, external, type);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, external, type, nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // Deletion goes through the device, so the device must outlive the surface.
    if (m_OwnsTexture)
        m_Device.DeleteTexture(textureID);
}

GLuint RenderTexture2DGLES30::Name() const
{
    // Looked up at each call, so a name changed in the map is picked up.
    return GLuint(GetGLTextureNameMap().Find(textureID));
}

void RenderTexture2DGLES30::AttachColor(int index, int)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_TEXTURE_2D, Name(), 0);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    AttachDepthPoints(GL_TEXTURE_2D, Name(), internalFormat);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(GfxDevice& device, TextureID texture, GLenum format, int size)
    : RenderSurfaceGLES30(kSurfaceTextureCube, format, size, size, 1)
{
    textureID = texture;
    FindOrCreateTexture(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, 4, INFINITY);
    GLenum external = 0, type = 0;
    GetExternalFormatGLES30(format, external, type);
    // The six face enums are consecutive, so face 3 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y. A cube map
    // is complete only when all faces share one size and format.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GLint(format), size, size, 0, external, type,
                     nullptr);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index),
                           GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampFace(face)),
                           GLuint(GetGLTextureNameMap().Find(textureID)), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int face)
{
    AttachDepthPoints(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampFace(face)),
                      GLuint(GetGLTextureNameMap().Find(textureID)), internalFormat);
}

RenderBufferGLES30::RenderBufferGLES30(GLenum format, int w, int h, int sampleCount, GLuint existing)
    : RenderSurfaceGLES30(kSurfaceRenderbuffer, format, w, h, sampleCount), m_Renderbuffer(existing)
{
    // An existing name is taken over as it is, without new storage; the destructor deletes it all
    // the same.
    if (existing != 0)
        return;
    glGenRenderbuffers(1, &m_Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
    // Counts of 0 and 1 give plain storage, 2 and up multisampled storage.
    if (sampleCount < 2)
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    if (m_Renderbuffer != 0)
        glDeleteRenderbuffers(1, &m_Renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_RENDERBUFFER, m_Renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Renderbuffer);
    if (IsDepthStencilFormatGLES30(internalFormat))
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Renderbuffer);
}

RenderBufferCubeGLES30::RenderBufferCubeGLES30(GLenum format, int size, int sampleCount)
    : RenderSurfaceGLES30(kSurfaceRenderbufferCube, format, size, size, sampleCount)
{
    // GL has no cube renderbuffer, so each face is a renderbuffer of its own, deleted with this
    // surface.
    for (RenderBufferGLES30*& face : m_Faces)
        face = new RenderBufferGLES30(format, size, size, sampleCount);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : m_Faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face)
{
    // The face is chosen here; the renderbuffer ignores the face it is passed.
    m_Faces[ClampFace(face)]->AttachColor(index, face);
}

void RenderBufferCubeGLES30::AttachDepth(int face)
{
    m_Faces[ClampFace(face)]->AttachDepth(face);
}

// Format 0 and no GL object: only the size, a sample count of 1 and the colour flag are recorded.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int w, int h, bool color)
    : RenderSurfaceGLES30(kSurfaceDummy, 0, w, h, 1)
{
    isColor = color;
}

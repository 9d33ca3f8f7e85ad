/*
 * Finds or builds the framebuffer object for a set of surfaces, and binds it with the draw buffers
 * and discards those surfaces call for. Keys hold raw surface pointers, so a surface has to be
 * passed to ForgetSurface before it is destroyed; otherwise a new surface at the same address
 * would find the old framebuffer. Scratch renderbuffers are shared by format and size, which lets
 * framebuffers asked for by format go through the same lookup.
 */
#include "Runtime/GfxDevices/GLES30/FramebufferCacheGLES30.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES30/RenderSurfaceGLES30.h"

namespace
{
// Serves the error log only; a status not listed is still reported, without its name.
const char* StatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    }
    return "unknown error";
}
} // namespace

// Surfaces are compared by address, so two alike surfaces make different keys. The counts are
// compared first, which lets the loop run over slots both keys have, and equal keys end in false,
// as std::map needs to recognise them as one.
bool operator<(const FramebufferKeyGLES30& a, const FramebufferKeyGLES30& b)
{
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    if (a.depth != b.depth)
        return a.depth < b.depth;
    if (a.face != b.face)
        return a.face < b.face;
    for (int i = 0; i < a.colorCount && i < 4; ++i)
        if (a.color[i] != b.color[i])
            return a.color[i] < b.color[i];
    return false;
}

FramebufferCacheGLES30::~FramebufferCacheGLES30()
{
    DeleteAll();
}

// A cached record is returned as it is, and `existing` then has no effect. An incomplete
// framebuffer is logged but stays cached, so the error appears once per key, not once per use.
FramebufferGLES30* FramebufferCacheGLES30::GetFramebuffer(const FramebufferKeyGLES30& key, GLint existing)
{
    auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    FramebufferGLES30* record = new FramebufferGLES30;
    record->key = key;
    // Slots past the count are cleared so that the stored key keeps no pointers that the
    // comparison ignores.
    for (int i = key.colorCount; i < 4; ++i)
        record->key.color[i] = nullptr;
    m_Framebuffers[record->key] = record;
    if (existing != -1)
    {
        record->framebuffer = GLuint(existing);
        return record;
    }
    // Building has to bind the new object, so the caller's binding is saved here and put back at
    // the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &record->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, record->framebuffer);
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] != nullptr && key.color[i]->kind != kSurfaceDummy)
            key.color[i]->AttachColor(i, key.face);
    if (key.depth != nullptr)
        key.depth->AttachDepth(key.face);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        NORVO_ERROR(Format("Framebuffer is not complete: %s", StatusName(status)));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return record;
}

// The map creates a null entry for a new combination, and the reference lets it be filled in
// place. The renderbuffer then lives until DeleteAll.
RenderBufferGLES30* FramebufferCacheGLES30::GetSharedRenderbuffer(GLenum internalFormat, int width, int height)
{
    RenderBufferGLES30*& buffer = m_SharedRenderbuffers[std::make_tuple(internalFormat, width, height)];
    if (buffer == nullptr)
        buffer = new RenderBufferGLES30(internalFormat, width, height, 1);
    return buffer;
}

// Equal formats and sizes yield the same renderbuffer pointers, hence an equal key, so repeated
// calls get the same framebuffer back.
FramebufferGLES30* FramebufferCacheGLES30::GetFramebufferForFormats(GLenum colorFormat, GLenum depthFormat, int width,
                                                                    int height)
{
    FramebufferKeyGLES30 key;
    if (colorFormat != 0)
    {
        key.colorCount = 1;
        key.color[0] = GetSharedRenderbuffer(colorFormat, width, height);
    }
    if (depthFormat != 0)
        key.depth = GetSharedRenderbuffer(depthFormat, width, height);
    return GetFramebuffer(key);
}

// The surface must not be null: a null would match each key that has no depth surface.
bool FramebufferCacheGLES30::KeyUsesSurface(const FramebufferKeyGLES30& key, const RenderSurfaceGLES30* surface)
{
    if (key.depth == surface)
        return true;
    for (int i = 0; i < key.colorCount && i < 4; ++i)
        if (key.color[i] == surface)
            return true;
    return false;
}

void FramebufferCacheGLES30::ForgetSurface(const RenderSurfaceGLES30* surface)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!KeyUsesSurface(it->first, surface))
        {
            ++it;
            continue;
        }
        // Name 0 is the default framebuffer, which is not an object to delete.
        if (it->second->framebuffer != 0)
            glDeleteFramebuffers(1, &it->second->framebuffer);
        delete it->second;
        it = m_Framebuffers.erase(it);
    }
}

// The default framebuffer names its parts differently from an object: GL_BACK, GL_COLOR, GL_DEPTH
// and GL_STENCIL in place of attachment points. Four colours plus depth and stencil make at most
// six discards. Each flag is cleared as it is collected, so one request invalidates once.
void FramebufferCacheGLES30::BindFramebuffer(FramebufferGLES30& record)
{
    GLenum drawBuffers[4];
    GLenum discards[6];
    GLsizei drawCount = 0, discardCount = 0;
    const bool defaultFramebuffer = record.framebuffer == 0;
    const FramebufferKeyGLES30& key = record.key;
    for (int i = 0; i < key.colorCount && i < 4; ++i)
    {
        RenderSurfaceGLES30* color = key.color[i];
        if (color == nullptr)
            continue;
        drawBuffers[drawCount++] = defaultFramebuffer ? GLenum(GL_BACK) : GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (color->discardPending)
        {
            discards[discardCount++] = defaultFramebuffer ? GLenum(GL_COLOR) : GLenum(GL_COLOR_ATTACHMENT0 + i);
            color->discardPending = false;
        }
    }
    if (key.depth != nullptr && key.depth->discardPending && key.depth->kind != kSurfaceDummy)
    {
        discards[discardCount++] = defaultFramebuffer ? GLenum(GL_DEPTH) : GLenum(GL_DEPTH_ATTACHMENT);
        discards[discardCount++] = defaultFramebuffer ? GLenum(GL_STENCIL) : GLenum(GL_STENCIL_ATTACHMENT);
        key.depth->discardPending = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, record.framebuffer);
    if (drawCount == 0)
    {
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
    }
    else
        glDrawBuffers(drawCount, drawBuffers);
    // Invalidation acts on the bound framebuffer, so it has to follow the bind.
    if (discardCount > 0)
        glInvalidateFramebuffer(GL_FRAMEBUFFER, discardCount, discards);
}

// Needs the context current unless the names were cleared first, as ForgetAllObjects does.
void FramebufferCacheGLES30::DeleteAll()
{
    for (auto& entry : m_Framebuffers)
    {
        if (entry.second->framebuffer != 0)
            glDeleteFramebuffers(1, &entry.second->framebuffer);
        delete entry.second;
    }
    m_Framebuffers.clear();
    for (auto& entry : m_SharedRenderbuffers)
        delete entry.second;
    m_SharedRenderbuffers.clear();
}

// With names set to 0 and the renderbuffers' names forgotten, DeleteAll can free the records
// without deleting objects of the lost context.
void FramebufferCacheGLES30::ForgetAllObjects()
{
    for (auto& entry : m_Framebuffers)
        entry.second->framebuffer = 0;
    for (auto& entry : m_SharedRenderbuffers)
        entry.second->ForgetName();
    DeleteAll();
}

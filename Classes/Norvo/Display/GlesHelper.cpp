/*
 * Builds, uses and frees the OpenGL ES objects behind a display surface. Creation goes from the
 * system framebuffer to the optional off-screen and multisampled targets, then depth, then the
 * engine's records, because each stage reads names or sizes left by the earlier ones. In a frame
 * the engine draws into the multisampled, off-screen or system framebuffer; PreparePresentGLES
 * brings the result into the system one and PresentGLES sends it to the window. InitRenderingGLES
 * must come first, as it fills the entry points and capabilities that the other functions consult.
 * Work on a surface happens inside a GLESContextScope, which puts the caller's context back.
 */
#include "Classes/Norvo/Display/GlesHelper.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstdio>
#include <cstdlib>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPointsGLES.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/ShellEnvironment.h"
#include "Platform/UIKit/EAGLLayer.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/GLES/SoftwareRasterizerFences.h"

// A macro, so that the file and line reported are those of the check itself.
#define NORVO_CHECK_GLES() CheckGLESError(__FILE__, __LINE__)

namespace
{
const GLenum kReadFramebuffer = 0x8CA8; // GL_READ_FRAMEBUFFER (the APPLE name has the same value)
const GLenum kDrawFramebuffer = 0x8CA9;
const GLenum kColorBufferBit = GL_COLOR_BUFFER_BIT;

// Entry points of OpenGL ES 3 and of the multisampling and discard extensions, looked up once.
struct SurfaceEntryPointsGLES
{
    void(GL_APIENTRY* renderbufferStorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* renderbufferStorageMultisampleAPPLE)(GLenum, GLsizei, GLenum, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                       GLenum) = nullptr;
    void(GL_APIENTRY* resolveMultisampleFramebufferAPPLE)() = nullptr;
    void(GL_APIENTRY* invalidateFramebuffer)(GLenum, GLsizei, const GLenum*) = nullptr;
    void(GL_APIENTRY* discardFramebufferEXT)(GLenum, GLsizei, const GLenum*) = nullptr;
};

// Filled by InitRenderingGLESForAPI. It decides whether multisampling, discarding and packed
// depth-stencil are used, so changing it between the creation of a surface and its presentation
// can make the two disagree.
GlesSurfaceCapabilities s_Capabilities;
NorvoDisplaySurfaceBase* (*s_MainSurfaceSource)() = nullptr;
void (*s_PresentOverlay)(PixelImage& frame) = nullptr;
SurfaceEntryPointsGLES s_Entry;

// EGL may return a non-null pointer for a function the driver does not support, so a found entry
// point alone does not prove the feature; the capabilities are tested as well.
template <class T> void LookUp(T& entry, const char* name)
{
    entry = reinterpret_cast<T>(eglGetProcAddress(name));
}

// A surface without a context counts as ES 2, the lower level.
int ContextLevel(const NorvoDisplaySurfaceGLES* surface)
{
    return surface->context ? surface->context->ApiLevel() : 2;
}

// Allocates storage for the renderbuffer currently bound, at rendering size, so the caller must
// bind it first. ES 3 contexts use the core function, ES 2 ones the APPLE extension. If the entry
// point is absent nothing is allocated.
void MultisampleStorage(const NorvoDisplaySurfaceGLES* surface, GLenum format)
{
    auto storage = ContextLevel(surface) >= 3 ? s_Entry.renderbufferStorageMultisample
                                              : s_Entry.renderbufferStorageMultisampleAPPLE;
    if (storage)
        storage(GL_RENDERBUFFER, surface->msaaSamples, format, surface->targetW, surface->targetH);
}

// Tells the driver that the listed contents are no longer needed, which saves it storing them. It
// is only a hint: where neither function is available the frame still comes out right. The
// framebuffer must already be bound to the given target.
void InvalidateAttachments(const NorvoDisplaySurfaceGLES* surface, GLenum target, GLsizei count, const GLenum* list)
{
    if (ContextLevel(surface) >= 3)
    {
        if (s_Entry.invalidateFramebuffer)
            s_Entry.invalidateFramebuffer(target, count, list);
    }
    else if (s_Capabilities.canDiscardFramebuffer && s_Entry.discardFramebufferEXT)
        s_Entry.discardFramebufferEXT(target, count, list);
}

// Both the capability and a count above 1 are needed. A request for 4 samples on a device without
// multisampling is drawn with one sample, and so is a request of 0 or 1.
bool HasMSAA(const NorvoDisplaySurfaceGLES* surface)
{
    return s_Capabilities.canMultisample && surface->msaaSamples > 1;
}

// Taken by reference so the name becomes 0 with the deletion. A second call then does nothing, and
// tests on the name see the object as absent.
void DeleteRenderbuffer(GLuint& name)
{
    if (name)
        glDeleteRenderbuffers(1, &name);
    name = 0;
}

void DeleteFramebuffer(GLuint& name)
{
    if (name)
        glDeleteFramebuffers(1, &name);
    name = 0;
}

// The cast is made only after the API test, so a Metal main surface gives null and is never read
// as a GLES record.
NorvoDisplaySurfaceGLES* MainSurfaceGLES()
{
    NorvoDisplaySurfaceBase* surface = s_MainSurfaceSource ? s_MainSurfaceSource() : nullptr;
    return surface && surface->api != apiMetal ? static_cast<NorvoDisplaySurfaceGLES*>(surface) : nullptr;
}

// The frame in the system renderbuffer goes to the layer's window (the platform's presentRenderbuffer:).
// The read-back image and its row buffer are kept between frames. Without a window the frame's commands
// are still submitted, as the platform's present submits them: a software rasteriser otherwise keeps
// frame after frame queued, runs them in bursts and leaves them all to the device's finish at quit.
void PresentRenderbufferToWindow(NorvoDisplaySurfaceGLES* surface)
{
    EAGLLayer* layer = surface->layer;
    if (!layer || !layer->window)
    {
        glFlush();
        HoldSoftwareRasterizerFence();
        return;
    }
    // Shared by all displays presented here. Displays of different sizes therefore resize the
    // image in turn, and its contents are valid only until the next present.
    static PixelImage shown;
    static std::vector<uint8_t> row;
    const int width = static_cast<int>(surface->systemW), height = static_cast<int>(surface->systemH);
    if (width <= 0 || height <= 0)
        return;
    if (shown.width != width || shown.height != height)
        shown.Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
    // Each row is width * 4 bytes, already a multiple of 4, so GL adds no padding and the image is
    // filled without gaps.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shown.rgba.data());
    NORVO_CHECK_GLES();
    HoldSoftwareRasterizerFence();
    // GL's rows run bottom to top; the window's top to bottom.
    const size_t bytes = static_cast<size_t>(width) * 4;
    row.resize(bytes);
    // Rows are swapped in pairs from the outside in. With height 5, rows 0 and 4 and rows 1 and 3
    // change places, and the middle row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y)
    {
        uint8_t* top = &shown.rgba[y * bytes];
        uint8_t* bottom = &shown.rgba[(height - 1 - y) * bytes];
        std::copy(top, top + bytes, row.begin());
        std::copy(bottom, bottom + bytes, top);
        std::copy(row.begin(), row.end(), bottom);
    }
    // Called after the flip, so the overlay draws into a top-to-bottom image and changes only what
    // the window shows, not the GL buffers.
    if (s_PresentOverlay)
        s_PresentOverlay(shown);
    layer->window->Present(shown);
}
} // namespace

GlesSurfaceCapabilities& GetGlesSurfaceCapabilities()
{
    return s_Capabilities;
}

// Null is accepted and makes the main-surface steps do nothing, which is the state after the
// display manager is destroyed.
void SetMainSurfaceSourceGLES(NorvoDisplaySurfaceBase* (*mainSurface)())
{
    s_MainSurfaceSource = mainSurface;
}

void SetPresentOverlayGLES(void (*draw)(PixelImage& frame))
{
    s_PresentOverlay = draw;
}

void InitRenderingGLES()
{
    InitRenderingGLESForAPI(NorvoSelectedRenderingAPI());
}

// Must run before surfaces are created, because sample counts and depth formats are chosen from
// the capabilities set here. Any API other than the two GLES ones, Metal included, ends the
// program.
void InitRenderingGLESForAPI(int api)
{
    if (api != apiOpenGLES2 && api != apiOpenGLES3)
    {
        std::fprintf(stderr, "Assertion failed: api == apiOpenGLES2 || api == apiOpenGLES3\n");
        std::abort();
    }
    LookUp(s_Entry.renderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    LookUp(s_Entry.renderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE");
    LookUp(s_Entry.blitFramebuffer, "glBlitFramebuffer");
    LookUp(s_Entry.resolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    LookUp(s_Entry.invalidateFramebuffer, "glInvalidateFramebuffer");
    LookUp(s_Entry.discardFramebufferEXT, "glDiscardFramebufferEXT");
    // ES 3 has these three features in its core, so no extension is asked for. Under ES 2 each one
    // depends on its own extension.
    if (api == apiOpenGLES3)
    {
        s_Capabilities.canDiscardFramebuffer = true;
        s_Capabilities.canMultisample = true;
        s_Capabilities.hasPackedDepthStencil = true;
        return;
    }
    s_Capabilities.canDiscardFramebuffer = NorvoHasGLExtension("GL_EXT_discard_framebuffer");
    s_Capabilities.canMultisample = NorvoHasGLExtension("GL_APPLE_framebuffer_multisample");
    s_Capabilities.hasPackedDepthStencil = NorvoHasGLExtension("GL_OES_packed_depth_stencil");
}

// Puts the entry points and capabilities back to their defaults; the main-surface source and the
// overlay are left as they are.
void ResetRenderingGLES()
{
    s_Capabilities = GlesSurfaceCapabilities();
    s_Entry = SurfaceEntryPointsGLES();
}

// With a context to share from, the new one is made from it and no level is chosen. Otherwise
// levels are tried from the highest down, and null means none could be created.
LaunchGLContext* CreateGLESContext(LaunchGLContext* share)
{
    if (share)
        return LaunchGLContext::CreateShared(*share);
    // The context level has the same number as the API constant, so it can be passed to the
    // permission check directly. Where 3 is tried first but not allowed, the loop goes on to 2.
    const int first = GetSystemVersionFlags().atLeast7_0 ? 3 : 2;
    for (int level = first; level >= 2; --level)
    {
        if (!NorvoIsRenderingAPIAllowed(level))
            continue;
        if (LaunchGLContext* context = LaunchGLContext::Create(level, nullptr))
            return context;
    }
    return nullptr;
}

// A null context leaves the thread with no current context.
void SetCurrentGLESContext(LaunchGLContext* context)
{
    LaunchGLContext::MakeHandleCurrent(context ? context->Handle() : nullptr);
}

// Gives the bound renderbuffer storage of the layer's drawable size. The format is read from the
// layer, so the layer's colour format must be set before the call. A null layer allocates nothing
// and answers false.
bool AttachDrawableGLES(LaunchGLContext*, EAGLLayer* layer)
{
    if (!layer)
        return false;
    const GLenum format = layer->colorFormat == kEAGLColorFormatRGB565 ? GL_RGB565 : GL_RGBA8_OES;
    glRenderbufferStorage(GL_RENDERBUFFER, format, layer->drawableWidth, layer->drawableHeight);
    return glGetError() == GL_NO_ERROR;
}

// A size of 0 by 0 drops the storage of the bound renderbuffer but keeps its name, which the
// caller deletes separately.
void DetachDrawableGLES(LaunchGLContext*)
{
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 0, 0);
    NORVO_CHECK_GLES();
}

// Reads one pending error and clears it. The error may come from any GL call since the previous
// check, so the line printed marks where it was noticed and not necessarily where it arose.
void CheckGLESError(const char* file, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        ConsolePrintf("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

// Switches only if the context is non-null and not current already, so nested scopes on one
// surface cost no switch. A null context leaves the current one in place.
GLESContextScope::GLESContextScope(LaunchGLContext* context)
    : m_Previous(LaunchGLContext::CurrentHandle()), m_Changed(context && context->Handle() != m_Previous)
{
    if (m_Changed)
        SetCurrentGLESContext(context);
}

// Goes back to the handle seen at construction, which may be null. Scopes must therefore end in
// the reverse order of their creation, as block scoping ensures.
GLESContextScope::~GLESContextScope()
{
    if (m_Changed)
        LaunchGLContext::MakeHandleCurrent(m_Previous);
}

// Frees the previous system buffers first, so it can be called again after a size change without
// leaking names. The target and depth surfaces are not rebuilt here and have to follow if they
// depend on the new size.
void CreateSystemSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    DestroySystemSurfaceGLES(surface);
    if (!surface->context)
        return;
    GLESContextScope scope(surface->context);
    if (surface->layer)
    {
        // Set before the drawable is attached, because AttachDrawableGLES derives the storage
        // format from the layer.
        surface->layer->opaque = true;
        surface->layer->retainedBacking = false;
        surface->layer->colorFormat = surface->use32bitColor ? kEAGLColorFormatRGBA8 : kEAGLColorFormatRGB565;
    }
    // Kept on the surface because the multisampled colour buffer is later allocated in the same
    // format, which the resolve relies on.
    surface->colorFormat = surface->use32bitColor ? GL_RGBA8_OES : GL_RGB565;
    glGenRenderbuffers(1, &surface->systemColorRB);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB);
    AttachDrawableGLES(surface->context, surface->layer);
    glGenFramebuffers(1, &surface->systemFB);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRB);
    NORVO_CHECK_GLES();
}

// Whether the depth buffer goes too is judged by the target names as they stand. Called after
// DestroyTargetSurfaceGLES it therefore deletes the depth buffer as well; called before, it spares
// one that belongs to a target.
void DestroySystemSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    if (!surface->context)
        return;
    GLESContextScope scope(surface->context);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (surface->systemColorRB)
    {
        // Bound again because detaching acts on the bound renderbuffer; the layer's storage is let
        // go before the name is deleted.
        glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB);
        DetachDrawableGLES(surface->context);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        DeleteRenderbuffer(surface->systemColorRB);
    }
    // Without a target or MSAA framebuffer the depth buffer hung on the system one.
    if (!surface->targetFB && !surface->msaaFB)
        DeleteRenderbuffer(surface->depthRB);
    DeleteFramebuffer(surface->systemFB);
    NORVO_CHECK_GLES();
}

// Creates up to two targets, independently of each other. Rendering at 1280 x 720 on a 1920 x 1080
// system buffer needs the texture; equal sizes without a texture cache do not. Multisampling adds
// its own framebuffer in either case, so it can resolve into the texture or straight into the
// system buffer.
void CreateTargetSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    DestroyTargetSurfaceGLES(surface);
    if (!surface->context)
        return;
    GLESContextScope scope(surface->context);
    // This platform has no pixel-buffer texture cache: such a target is an ordinary texture.
    if (surface->targetW != surface->systemW || surface->targetH != surface->systemH || surface->useCVTextureCache)
    {
        glGenTextures(1, &surface->targetColorRT);
        glBindTexture(GL_TEXTURE_2D, surface->targetColorRT);
        // The filter has to be set: GL's default minifying filter expects mipmaps, and this
        // texture has just one level. ES 2 also requires clamping for sizes that are not powers of
        // two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Format and type must pair up: four 8-bit channels for RGBA, or one 16-bit word for
        // 5-6-5.
        if (surface->use32bitColor)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->targetW, surface->targetH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, surface->targetW, surface->targetH, 0, GL_RGB,
                         GL_UNSIGNED_SHORT_5_6_5, nullptr);
        glGenFramebuffers(1, &surface->targetFB);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        NORVO_CHECK_GLES();
    }
    if (HasMSAA(surface))
    {
        glGenRenderbuffers(1, &surface->msaaColorRB);
        glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB);
        glGenFramebuffers(1, &surface->msaaFB);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB);
        MultisampleStorage(surface, surface->colorFormat);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRB);
        NORVO_CHECK_GLES();
    }
}

void DestroyTargetSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    if (!surface->context)
        return;
    GLESContextScope scope(surface->context);
    if (surface->targetColorRT)
        glDeleteTextures(1, &surface->targetColorRT);
    surface->targetColorRT = 0;
    surface->cvTextureCacheTexture = nullptr;
    surface->cvPixelBuffer = nullptr;
    surface->cvTextureCache = nullptr;
    DeleteFramebuffer(surface->targetFB);
    DeleteRenderbuffer(surface->msaaColorRB);
    DeleteFramebuffer(surface->msaaFB);
    NORVO_CHECK_GLES();
}

// Runs after the system and target surfaces, since it attaches to a framebuffer they made and uses
// the rendering size.
void CreateDepthSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    DestroyDepthSurfaceGLES(surface);
    if (!surface->context)
        return;
    GLESContextScope scope(surface->context);
    // Stencil comes only with the packed format. A 24-bit request without that capability gets
    // plain 24-bit depth and no stencil, and a 16-bit request has none either.
    const bool packed = surface->use24bitDepth && s_Capabilities.hasPackedDepthStencil;
    surface->depthFormat =
        !surface->use24bitDepth ? GL_DEPTH_COMPONENT16 : (packed ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT24_OES);
    glGenRenderbuffers(1, &surface->depthRB);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB);
    // The sample count must match that of the colour buffer, or the framebuffer is incomplete.
    if (HasMSAA(surface))
        MultisampleStorage(surface, surface->depthFormat);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, surface->targetW, surface->targetH);
    // Depth belongs to the framebuffer the engine draws into: the multisampled one if there is
    // one, else the off-screen one, else the system one.
    glBindFramebuffer(GL_FRAMEBUFFER,
                      surface->msaaFB ? surface->msaaFB : (surface->targetFB ? surface->targetFB : surface->systemFB));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB);
    // The one renderbuffer holds both depth and stencil, so it is attached at both points.
    if (packed)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB);
    NORVO_CHECK_GLES();
}

void DestroyDepthSurfaceGLES(NorvoDisplaySurfaceGLES* surface)
{
    if (!surface->context || !surface->depthRB)
        return;
    GLESContextScope scope(surface->context);
    DeleteRenderbuffer(surface->depthRB);
    NORVO_CHECK_GLES();
}

// Wraps the GL names in the records the engine works with. Call it last, when the framebuffers and
// the depth buffer exist. The choice of framebuffer must stay the same as in
// CreateDepthSurfaceGLES and PrepareRenderingGLES, or the engine would bind colour and depth that
// do not belong together.
void CreateRenderBuffersGLES(NorvoDisplaySurfaceGLES* surface)
{
    const int level = ContextLevel(surface);
    GLuint texture = 0, renderbuffer = 0, framebuffer = 0;
    if (surface->msaaFB)
    {
        renderbuffer = surface->msaaColorRB;
        framebuffer = surface->msaaFB;
    }
    else if (surface->targetFB)
    {
        texture = surface->targetColorRT;
        framebuffer = surface->targetFB;
    }
    else
    {
        renderbuffer = surface->systemColorRB;
        framebuffer = surface->systemFB;
    }
    // The previous record is passed in and the field takes the result, so code that needs the
    // buffer should read it from the surface again after a rebuild.
    surface->engineColorBuffer =
        NorvoCreateColorSurfaceGLES(level, surface->engineColorBuffer, texture, renderbuffer, surface->targetW,
                                    surface->targetH, surface->use32bitColor, surface->msaaSamples, true);
    surface->engineDepthBuffer =
        NorvoCreateDepthSurfaceGLES(level, surface->engineDepthBuffer, 0, surface->depthRB, surface->targetW,
                                    surface->targetH, surface->use24bitDepth, surface->msaaSamples, true);
    NorvoBindSurfacesGLES(level, surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);
    // With a separate target the system framebuffer needs records of its own, at system size and
    // with one sample, for the final copy. Otherwise the engine records already describe it.
    if (surface->msaaFB || surface->targetFB)
    {
        surface->systemColorBuffer =
            NorvoCreateColorSurfaceGLES(level, surface->systemColorBuffer, 0, surface->systemColorRB, surface->systemW,
                                        surface->systemH, surface->use32bitColor, 1, true);
        surface->systemDepthBuffer =
            NorvoCreateDepthSurfaceGLES(level, surface->systemDepthBuffer, 0, 0, surface->systemW, surface->systemH,
                                        surface->use24bitDepth, 1, true);
        NorvoBindSurfacesGLES(level, surface->systemColorBuffer, surface->systemDepthBuffer, surface->systemFB);
    }
    else
    {
        NorvoDestroyColorSurfaceGLES(surface->systemColorBuffer);
        NorvoDestroyDepthSurfaceGLES(surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

// Drops the engine's records only; the GL objects they describe are freed by the Destroy functions
// of the system, target and depth surfaces.
void DestroyRenderBuffersGLES(NorvoDisplaySurfaceGLES* surface)
{
    NorvoDestroyColorSurfaceGLES(surface->engineColorBuffer);
    NorvoDestroyColorSurfaceGLES(surface->systemColorBuffer);
    NorvoDestroyDepthSurfaceGLES(surface->engineDepthBuffer);
    NorvoDestroyDepthSurfaceGLES(surface->systemDepthBuffer);
    surface->engineColorBuffer = surface->systemColorBuffer = nullptr;
    surface->engineDepthBuffer = surface->systemDepthBuffer = nullptr;
}

// GLES has no drawable to take for a frame; the empty step lets the display manager treat both
// APIs alike.
void StartFrameGLES(NorvoDisplaySurfaceGLES*) {}

// Makes the main surface the engine's back buffer for the frame. PreparePresentGLES may point it
// at the system buffers, so this has to be done again each frame.
void PrepareRenderingGLES()
{
    NorvoDisplaySurfaceGLES* surface = MainSurfaceGLES();
    if (!surface)
        return;
    const GLuint framebuffer =
        surface->msaaFB ? surface->msaaFB : (surface->targetFB ? surface->targetFB : surface->systemFB);
    NorvoSetBackBufferGLES(ContextLevel(surface), surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);
}

// Brings the drawn frame into the system framebuffer in a fixed order: resolve the samples, take a
// pending screenshot, tell the render plugin, copy the off-screen texture to system size, then
// discard what is no longer needed. Each step reads what the one before left, so none can move
// past the discard.
void PreparePresentGLES(NorvoDisplaySurfaceGLES* surface)
{
    if (!surface->context)
        return;
    // The framebuffer that holds the single-sampled frame after the resolve. Without a target
    // texture the samples resolve directly into the system framebuffer and no copy follows.
    const GLuint finished = surface->targetFB ? surface->targetFB : surface->systemFB;
    {
        GLESContextScope scope(surface->context);
        if (HasMSAA(surface) && surface->msaaFB)
        {
            glBindFramebuffer(kReadFramebuffer, surface->msaaFB);
            glBindFramebuffer(kDrawFramebuffer, finished);
            // Only colour is resolved, so the multisampled depth and stencil can be given up
            // before the resolve.
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            InvalidateAttachments(surface, kReadFramebuffer, 2, depthStencil);
            // Source and destination rectangles are equal because ES 3 does not allow a
            // multisample resolve to scale; any change of size is left to the later copy. The
            // APPLE call takes no rectangle and uses the two bound framebuffers.
            if (ContextLevel(surface) >= 3 && s_Entry.blitFramebuffer)
                s_Entry.blitFramebuffer(0, 0, surface->targetW, surface->targetH, 0, 0, surface->targetW,
                                        surface->targetH, kColorBufferBit, GL_NEAREST);
            else if (s_Entry.resolveMultisampleFramebufferAPPLE)
                s_Entry.resolveMultisampleFramebufferAPPLE();
            NORVO_CHECK_GLES();
        }
        // Taken after the resolve, since GL cannot read pixels from a multisampled framebuffer,
        // and before the copy, so the image has the rendering size and not the system size.
        if (surface->capturesScreenshots && NorvoIsScreenshotPending() == 1)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, finished);
            NorvoCaptureScreenshot();
        }
    }
    // Outside the scope above, so the plugin is called with the context that was current when this
    // function was entered.
    if (RenderPluginDelegate* delegate = GetAppRenderDelegate())
        if (delegate->Answers(kRenderPluginFrameResolved))
            delegate->OnFrameResolved();
    if (surface->targetColorRT)
    {
        NorvoDisplaySurfaceGLES* main = MainSurfaceGLES();
        GLESContextScope scope(main ? main->context : surface->context);
        if (!surface->systemColorBuffer || !surface->systemDepthBuffer)
        {
            if (surface->engineColorBuffer)
            {
                std::fprintf(stderr,
                             "Assertion failed: surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0\n");
                std::abort();
            }
        }
        // The back buffer is switched to the system records before the copy, so the engine's idea
        // of the current target agrees with the framebuffer bound next.
        NorvoSetBackBufferGLES(ContextLevel(surface), surface->systemColorBuffer, surface->systemDepthBuffer,
                               surface->systemFB);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
        NorvoBlitToSystemGLES(surface->targetColorRT, surface->targetW, surface->targetH, surface->systemW,
                              surface->systemH);
        NORVO_CHECK_GLES();
    }
    // Comes last because discarded contents are undefined afterwards, and the resolve, the
    // screenshot and the copy have all read them by now.
    if (s_Capabilities.canDiscardFramebuffer)
    {
        GLESContextScope scope(surface->context);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB)
        {
            glBindFramebuffer(kReadFramebuffer, surface->msaaFB);
            InvalidateAttachments(surface, kReadFramebuffer, 3, all);
        }
        if (surface->targetFB)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB);
            InvalidateAttachments(surface, GL_FRAMEBUFFER, 3, all);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
        // Starts at the second entry of the list, so depth and stencil go but colour stays: it is
        // the picture PresentGLES is about to show.
        InvalidateAttachments(surface, GL_FRAMEBUFFER, 2, all + 1);
        NORVO_CHECK_GLES();
    }
}

// Does nothing until the system colour buffer exists. PreparePresentGLES has to run first in the
// frame, since with a separate target the system buffer does not hold the new picture before that.
void PresentGLES(NorvoDisplaySurfaceGLES* surface)
{
    if (!surface->context || !surface->systemColorRB)
        return;
    GLESContextScope scope(surface->context);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB);
    PresentRenderbufferToWindow(surface);
}

// Nothing is held over a GLES frame, so neither the end of a surface's frame nor the teardown
// below has work to do.
void EndFrameGLES(NorvoDisplaySurfaceGLES*) {}

void TeardownRenderingGLES() {}

#pragma once
// The OpenGL ES side of a display surface: contexts, the four buffer groups (system, target with its
// MSAA twin, depth, the engine's surface handles), and the frame steps with the resolve, the blit from a
// lower rendering size, the discard and present. Every operation that touches GL makes the surface's
// context current for its duration and puts the caller's back. Main thread only.
//
// Which buffers exist: an off-screen target when the rendering size differs from the system size (or a
// pixel-buffer target is asked for); MSAA buffers when multisampling is possible and asked for; one
// depth buffer at rendering size on the first of MSAA, target and system framebuffers that exists.
class LaunchGLContext;
struct EAGLLayer;
struct NorvoDisplaySurfaceBase;
struct NorvoDisplaySurfaceGLES;
struct PixelImage;

// Process-wide capabilities, off until InitRenderingGLES (canMultisample also set by a Metal start).
struct GlesSurfaceCapabilities
{
    bool canDiscardFramebuffer = false;
    bool canMultisample = false;
    bool hasPackedDepthStencil = false;
};
GlesSurfaceCapabilities& GetGlesSurfaceCapabilities();

// Where the main display's surface comes from (the display manager sets this while it exists) and what
// is drawn over each frame presented to the window (the application controller sets the activity
// indicator's drawing); null: no main surface, nothing drawn.
void SetMainSurfaceSourceGLES(NorvoDisplaySurfaceBase* (*mainSurface)());
void SetPresentOverlayGLES(void (*draw)(PixelImage& frame));

// Once, when graphics are up; the selected API must be OpenGL ES 2 or 3 (else it stops the program).
void InitRenderingGLES();
// The same for a given API, with its context current (InitRenderingGLES passes the selected one).
void InitRenderingGLESForAPI(int api);
// Clears the capabilities and the looked-up entry points (engine reset and tests).
void ResetRenderingGLES();

// With a share context: one of its level in its share group; without: level 3, else 2, each only
// where the player settings allow it. Null when none can be made.
LaunchGLContext* CreateGLESContext(LaunchGLContext* share);
void SetCurrentGLESContext(LaunchGLContext* context);
bool AttachDrawableGLES(LaunchGLContext* context, EAGLLayer* layer);
void DetachDrawableGLES(LaunchGLContext* context);
// Prints "OpenGLES error 0x%04X in %s:%i\n" for a pending GL error and carries on.
void CheckGLESError(const char* file, int line);

class GLESContextScope
{
  public:
    explicit GLESContextScope(LaunchGLContext* context);
    ~GLESContextScope();
    GLESContextScope(const GLESContextScope&) = delete;
    GLESContextScope& operator=(const GLESContextScope&) = delete;

  private:
    void* m_Previous;
    bool m_Changed;
};

void CreateSystemSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void DestroySystemSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void CreateTargetSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void DestroyTargetSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void CreateDepthSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void DestroyDepthSurfaceGLES(NorvoDisplaySurfaceGLES* surface);
void CreateRenderBuffersGLES(NorvoDisplaySurfaceGLES* surface);
void DestroyRenderBuffersGLES(NorvoDisplaySurfaceGLES* surface);

// Per frame, in this order: StartFrameGLES for every display, PrepareRenderingGLES, the player loop
// (with PreparePresentGLES and PresentGLES inside its present), EndFrameGLES for every display,
// TeardownRenderingGLES.
void StartFrameGLES(NorvoDisplaySurfaceGLES* surface);
void PrepareRenderingGLES();
void PreparePresentGLES(NorvoDisplaySurfaceGLES* surface);
void PresentGLES(NorvoDisplaySurfaceGLES* surface);
void EndFrameGLES(NorvoDisplaySurfaceGLES* surface);
void TeardownRenderingGLES();

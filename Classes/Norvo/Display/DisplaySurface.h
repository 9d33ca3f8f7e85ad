#pragma once
// One display's rendering surface: the common head every rendering API shares, the OpenGL ES tail, and
// the request record of a (re)creation. Plain records shared by the shell and the engine's entry
// points; the display connection allocates, fills and frees them (DisplayConnection). A GL name of 0
// means the object is absent. Main thread only.
#include <cstdint>

class LaunchGLContext;
struct EAGLLayer;
struct RenderSurfaceBase;

enum
{
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

struct NorvoDisplaySurfaceBase
{
    RenderSurfaceBase* engineColorBuffer; // cameras render into it
    RenderSurfaceBase* engineDepthBuffer;
    RenderSurfaceBase* systemColorBuffer; // non-null only while an off-screen target exists
    RenderSurfaceBase* systemDepthBuffer; // a depth surface without storage, likewise
    void* cvTextureCache;                 // owned; null unless the target is a pixel buffer
    void* cvTextureCacheTexture;          // owned
    void* cvPixelBuffer;                  // owned
    uint32_t targetW, targetH;            // rendering size, pixels
    uint32_t systemW, systemH;            // system framebuffer size, pixels
    int32_t msaaSamples;                  // 0 or 1: none
    int32_t useCVTextureCache;
    int32_t use32bitColor;       // else 16-bit 5-6-5
    int32_t use24bitDepth;       // with stencil where possible, else 16-bit
    int32_t capturesScreenshots; // the main display's surface once graphics are up
    int32_t api;
};

struct NorvoDisplaySurfaceGLES : NorvoDisplaySurfaceBase
{
    EAGLLayer* layer;         // the view's layer, not owned
    LaunchGLContext* context; // the surface's context, not owned (contexts live as long as the process)
    uint32_t systemFB;
    uint32_t systemColorRB; // its storage is the layer
    uint32_t targetFB;      // off-screen target at rendering size
    uint32_t targetColorRT;
    uint32_t msaaFB;
    uint32_t msaaColorRB;
    uint32_t depthRB;
    uint32_t colorFormat;
    uint32_t depthFormat;
};

// renderW or renderH of 0 or less asks for the system size in that dimension.
struct RenderingSurfaceParams
{
    int32_t msaaSamples = 0;
    int32_t renderW = -1;
    int32_t renderH = -1;
    bool use32bitColor = true;
    bool use24bitDepth = true;
    bool useCVTextureCache = false;
};

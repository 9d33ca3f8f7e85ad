#pragma once
// The capabilities only the OpenGL ES 3 device reads, beside GraphicsCaps and GraphicsCapsGLES.
// Filled by InitGLES30Caps on the main thread before the device exists; read-only afterwards.
#include <cstdint>

struct GraphicsCapsGLES30
{
    bool useMapBufferRange = false; // dynamic streams and bone buffers are mapped, not copied
    bool hasTransformFeedbackSkinning = false;
    bool useUniformBufferSkinning = false; // bone matrices may travel in a uniform block
    bool maliEmulatorWorkarounds = false;  // a glFlush before each skin, a fresh name after a texture delete
    bool clearAtFrameStart = false;        // BeginFrame clears the back buffer
    int32_t maxUniformBlockSize = 0;       // bytes
    int32_t maxVertexUniformComponents = 0;
};

GraphicsCapsGLES30& GetGraphicsCapsGLES30();
void ResetGraphicsCapsGLES30();

#pragma once
// Turns BGRA video frames (sample buffers of the camera or a movie) into the texture the renderer
// samples: through a CoreVideo texture cache where one can be used, else by uploading each frame into
// one of two OpenGL ES textures in turn, so the texture being drawn is never the one being written.
// Embedded in its owner (the camera controller, the video player); main thread, with the rendering
// context current.
#include <cstdint>

class CMSampleBuffer;
class CVPixelBuffer;

struct CMVideoSampling
{
    void* cvTextureCache = nullptr;
    void* cvTextureCacheTexture = nullptr;
    CVPixelBuffer* cvImageBuffer = nullptr; // retained
    uint32_t glTex[2] = {0, 0};
};

void VideoSamplingInit(CMVideoSampling* sampling);
void VideoSamplingRelease(CMVideoSampling* sampling);
// The texture now holding the frame (a GL name, or a Metal texture as a pointer-sized value; 0 when
// none could be made), with the frame's size.
uintptr_t VideoSamplingSampleBuffer(CMVideoSampling* sampling, CMSampleBuffer* buffer, int* width, int* height);
uintptr_t VideoSamplingLastTexture(CMVideoSampling* sampling);

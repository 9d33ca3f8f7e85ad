#pragma once
// GPU textures over pixel buffers without copies (display targets, video and camera frames), for
// OpenGL ES and Metal by the selected API. Every function that makes an object returns it owned by the
// caller. This platform has no CoreVideo: the caches are never usable, every function that makes or
// flushes something answers null and does nothing, and users fall back to ordinary textures. Main
// thread.
#include <cstdint>

bool CanUseCVTextureCache();
void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
void* CreateTextureFromCVTextureCache(void* cache, void* imageBuffer, int width, int height);
// 0 when caches cannot be used; stops the program with Metal selected.
uint32_t GetGLTextureFromCVTextureCache(void* texture);
// Null when caches cannot be used; stops the program without Metal selected.
void* GetMetalTextureFromCVTextureCache(void* texture);
// The GL name (as a pointer-sized value) or the Metal texture, by the selected API.
void* GetTextureFromCVTextureCache(void* texture);
void* CreatePixelBufferForCVTextureCache(int width, int height);
// Stores the pixel buffer (also when null) and answers the texture over it.
void* CreateCVTextureForSize(void* cache, int width, int height, void** pixelBuffer);

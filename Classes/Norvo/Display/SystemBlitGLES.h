#pragma once
// Draws a texture scaled over the whole bound framebuffer: the upscale of a lower rendering size onto
// the system framebuffer before present. Its program and vertex buffer are made on first use in the
// current share group and kept (nothing is allocated per frame). Main thread, a context current.
#include <cstdint>

void BlitTextureToBoundFramebufferGLES(uint32_t texture, int textureW, int textureH, int framebufferW,
                                       int framebufferH);
// Forgets the program and buffer without GL calls (their context is gone, or the engine resets).
void ForgetSystemBlitGLES();

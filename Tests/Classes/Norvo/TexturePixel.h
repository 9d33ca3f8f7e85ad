#pragma once
// Reading textures back in the shell's video tests, with a GL context current.
#include <cstdint>

// The pixel of a texture's level 0 as 0xRRGGBBAA, read through a framebuffer it is attached to; 0
// when the texture cannot be attached.
uint32_t TexturePixel(uint32_t texture, int x, int y);

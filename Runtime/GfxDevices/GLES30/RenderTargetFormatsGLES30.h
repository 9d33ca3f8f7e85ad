#pragma once
// The GL formats of OpenGL ES 3 render targets: colour and depth internal formats by engine format,
// and the external format and type that give a texture of an internal format its storage.
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"

// Render-texture colour format → internal format; 0 for the two depth formats, GL_RGBA8 past the table.
GLenum GetColorFormatGLES30(int format);
// Depth format (0 none, 1 16-bit, 2 24-bit) → internal format; shadow maps are compare textures.
GLenum GetDepthFormatGLES30(int depthFormat, bool shadowMap);
// False (both 0) for formats without an external pair.
bool GetExternalFormatGLES30(GLenum internalFormat, GLenum& format, GLenum& type);
bool IsDepthStencilFormatGLES30(GLenum internalFormat);

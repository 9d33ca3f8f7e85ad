/*
 * Constant tables that turn engine render-target formats into GL internal formats, and internal
 * formats into the external format and type that glTexImage2D asks for. A caller takes an internal
 * format from the colour or depth lookup and can pass that result to the external lookup. A result
 * of 0 means there is no such format, so it has to be checked before storage is made. Nothing here
 * calls GL or changes state.
 */
#include "Runtime/GfxDevices/GLES30/RenderTargetFormatsGLES30.h"

namespace
{
// Indexed directly by the engine format, so the order matters: index 4 gives GL_RGB565. Adding an
// entry also means raising the bound in GetColorFormatGLES30.
const GLenum kColorFormats[20] = {GL_RGBA8, 0,          GL_RGBA16F, 0,           GL_RGB565,
                                  GL_RGBA4, GL_RGB5_A1, GL_RGBA8,   GL_RGB10_A2, GL_R11F_G11F_B10F,
                                  GL_RGBA8, GL_RGBA32F, GL_RG32F,   GL_RG16F,    GL_R32F,
                                  GL_R16F,  GL_R8,      GL_RGBA32I, GL_RG32I,    GL_R32I};

struct External
{
    GLenum internal, format, type;
};

// ES 3 rejects a format and type that don't fit the internal format, even when no pixels are
// passed, and integer formats need the _INTEGER layouts.
const External kExternal[] = {
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
    {GL_RGB32F, GL_RGB, GL_FLOAT},
    {GL_R8I, GL_RED_INTEGER, GL_BYTE},
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
    {GL_R16I, GL_RED_INTEGER, GL_SHORT},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
    {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
    {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RG32I, GL_RG_INTEGER, GL_INT},
    {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
    {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
    {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
    {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
    {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
    {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
    {GL_R8_SNORM, GL_RED, GL_BYTE},
    {GL_RG8_SNORM, GL_RG, GL_BYTE},
    {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
    {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
    {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
};
} // namespace

GLenum GetColorFormatGLES30(int format)
{
    // Both ends are checked because the argument is a plain int: -1 and 20 both give GL_RGBA8.
    return format >= 0 && format < 20 ? kColorFormats[format] : GLenum(GL_RGBA8);
}

GLenum GetDepthFormatGLES30(int depthFormat, bool shadowMap)
{
    // Shadow maps get depth without stencil, and nothing but 1 and 2 has a format here.
    if (shadowMap)
        return depthFormat == 1 ? GLenum(GL_DEPTH_COMPONENT16) : depthFormat == 2 ? GLenum(GL_DEPTH_COMPONENT24) : 0;
    // Without a shadow map, 0 gives a stencil-only format rather than 0.
    if (depthFormat == 0)
        return GL_STENCIL_INDEX8;
    // A 16-bit request also gets the packed 24-bit format, since that one brings stencil with it.
    return depthFormat == 1 || depthFormat == 2 ? GLenum(GL_DEPTH24_STENCIL8) : 0;
}

// Linear search by internal format: GL_RGBA16F gives GL_RGBA with GL_HALF_FLOAT.
// GL_STENCIL_INDEX8, which GetDepthFormatGLES30 can return, has no entry and gives false.
bool GetExternalFormatGLES30(GLenum internalFormat, GLenum& format, GLenum& type)
{
    for (const External& entry : kExternal)
    {
        if (entry.internal == internalFormat)
        {
            format = entry.format;
            type = entry.type;
            return true;
        }
    }
    format = type = 0;
    return false;
}

// True only for the packed formats; depth-only formats and GL_STENCIL_INDEX8 give false.
bool IsDepthStencilFormatGLES30(GLenum internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

/*
 * Fills GraphicsCaps, GraphicsCapsGLES and GraphicsCapsGLES30 for a 3.0 context. The shared GLES
 * detection runs first; many of its results are then overwritten, with fixed values for some
 * features and with queries for limits and extensions. Its vendor flags and renderer string are
 * read again at the end to choose the mapping and skinning paths, so the order of the steps
 * matters.
 */
#include "Runtime/GfxDevices/GLES30/InitGLES30Caps.h"

#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
bool Has(const char* name)
{
    return HasExtensionName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

// glGetIntegerv writes nothing when it rejects the name, so the fallback survives a failed query.
GLint GetInt(GLenum name, GLint fallback = 0)
{
    GLint value = fallback;
    glGetIntegerv(name, &value);
    return value;
}

GLint Clamp(GLint value, GLint low, GLint high)
{
    return value < low ? low : (value > high ? high : value);
}

// The 3.0 core entry points the shared code calls through the table: no lookup, no suffixes.
void LoadGLES3EntryPoints()
{
    // Slots with OES names take the core functions, so callers of the table reach them under the
    // extension names.
    GlesExtensionEntryPoints& e = GetGlesEntryPoints();
    e.glGenQueries = &glGenQueries;
    e.glDeleteQueries = &glDeleteQueries;
    e.glBeginQuery = &glBeginQuery;
    e.glEndQuery = &glEndQuery;
    e.glGetQueryObjectuiv = &glGetQueryObjectuiv;
    e.glGetProgramBinaryOES = &glGetProgramBinary;
    e.glProgramBinaryOES = reinterpret_cast<decltype(e.glProgramBinaryOES)>(&glProgramBinary);
    // These five are stored untyped and told apart only by index, so their order must match the
    // casts of whoever calls them.
    e.uniformBlockEntries[0] = reinterpret_cast<void*>(&glGetActiveUniformBlockiv);
    e.uniformBlockEntries[1] = reinterpret_cast<void*>(&glGetActiveUniformBlockName);
    e.uniformBlockEntries[2] = reinterpret_cast<void*>(&glUniformBlockBinding);
    e.uniformBlockEntries[3] = reinterpret_cast<void*>(&glGetActiveUniformsiv);
    e.uniformBlockEntries[4] = reinterpret_cast<void*>(&glBindBufferBase);
    e.glFlushMappedBufferRange = &glFlushMappedBufferRange;
    e.glMapBufferRange = &glMapBufferRange;
    e.glUnmapBuffer = &glUnmapBuffer;
    e.glRenderbufferStorageMultisample = &glRenderbufferStorageMultisample;
    // The GLES 2 multisampling extensions do not apply on 3.0.
    e.glResolveMultisampleFramebufferAPPLE = nullptr;
    e.glFramebufferTexture2DMultisample = nullptr;
}
} // namespace

void InitGLES30Caps(GraphicsCaps& caps)
{
    // The shared part (driver strings, limits, vendor flags, the 2.0 entry points), then the 3.0
    // table over it and the 3.0 values over what the 2.0 detection said.
    InitGLESCommonCaps(caps);
    LoadGLES3EntryPoints();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    GraphicsCapsGLES30& gles3 = GetGraphicsCapsGLES30();
    // Back to the defaults first, so nothing from an earlier detection stays.
    gles3 = GraphicsCapsGLES30();

    gles.hasMultisampling = true;
    gles.hasAppleMSAAResolve = false;
    caps.hasMultiSampleRenderIntoTexture = 0;
    gles.maxSamplesEnum = GL_MAX_SAMPLES;
    gles.maxSamples = GetInt(GL_MAX_SAMPLES, 1);
    // Eleven covers position, colour, normal and eight texture coordinates, locations 0 to 10 in
    // ImmediateModeGLES3. A driver reporting 16 gives 11; one reporting 8 stays at 8.
    gles.maxVertexAttribs = gles.maxVertexAttribs > 11 ? 11 : gles.maxVertexAttribs;
    gles.halfFloatType = GL_HALF_FLOAT;
    // Comes after LoadGLES3EntryPoints, which has put the program binary functions in the table.
    gles.hasProgramBinaryCache = InitShaderBinaryCache();
    // Programs read their blocks from the device's uniform buffers, per-draw built-ins included.
    gles.useUniformBuffers = true;
    gles.fragmentDefaultPrecisionHigh = true;
    gles.hasPackedDepthStencil = true;
    // Cleared even though the table holds glMapBufferRange; the switch for mapping on this device
    // is useMapBufferRange, set below.
    gles.canMapBuffer = gles.canMapBufferRange = gles.canDiscardFramebuffer = false;
    gles.has24BitDepth = gles.hasDrawBuffers = gles.halfFloatFilterLinear = gles.hasNonLinearDepth = false;

    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.shaderCaps = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = Has("GL_EXT_texture_filter_anisotropic");
    // The limit may only be queried when the extension is there; otherwise 1 stands for no
    // anisotropy.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    // One number serves all three limits: a driver reporting 96 gives 32, and so does a failed
    // query. As maxTexCoords it also bounds SetTexCoordAll.
    const GLint units = Clamp(GetInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = units;
    // A driver reporting 8 colour attachments gives 4, and a failed query gives 1.
    caps.maxMRTs = Clamp(GetInt(GL_MAX_COLOR_ATTACHMENTS, 1), 1, 4);
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = GetInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE);
    caps.hasMipLevelBias = 1;
    caps.hasMipMaxLevel = 1;
    for (uint8_t& flag : caps.furtherFlags1)
        flag = 1;
    caps.hasBlendMinMax = 1;
    // Core since OpenGL ES 2.0: colour factors (DstColor, SrcColor), separate alpha factors and the
    // subtract equations; the light pre-pass blends its buffer with DstColor.
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = 1;

    uint8_t* tex = caps.supportsTextureFormat;
    tex[14] = Has("GL_APPLE_texture_format_BGRA8888") || Has("GL_EXT_texture_format_BGRA8888") ||
              Has("GL_IMG_texture_format_BGRA8888");
    tex[2] = 0;
    for (int format : {1, 3, 4, 5, 6, 7, 8, 9, 13})
        tex[format] = 1;
    // The s3tc extension covers all three entries; without it each needs an extension of its own,
    // so a driver with dxt1 alone sets 10 and leaves 11 and 12 at 0.
    const bool s3tc = Has("GL_EXT_texture_compression_s3tc");
    tex[10] = s3tc || Has("GL_EXT_texture_compression_dxt1");
    tex[11] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt3") || Has("GL_ANGLE_texture_compression_dxt3");
    tex[12] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt5") || Has("GL_ANGLE_texture_compression_dxt5");
    tex[30] = tex[31] = tex[32] = tex[33] = Has("GL_IMG_texture_compression_pvrtc");
    tex[34] = 1;
    tex[35] = tex[36] = Has("GL_AMD_compressed_ATC_texture") || Has("GL_ATI_texture_compression_atitc");
    for (int format = 41; format <= 47; ++format)
        tex[format] = 1;
    const bool astc = Has("GL_KHR_texture_compression_astc_ldr");
    for (int format = 48; format <= 59; ++format)
        tex[format] = astc;

    uint8_t* rt = caps.supportsRenderTextureFormat;
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        rt[format] = 1;
    rt[10] = 0;
    // Core 3.0 does not make float colour formats renderable; this extension does, so seven
    // entries hang on one answer.
    const bool floatColor = Has("GL_EXT_color_buffer_float");
    for (int format : {2, 9, 11, 12, 13, 14, 15})
        rt[format] = floatColor;

    caps.npot = caps.npotRT = kNPOTFull;
    caps.hasRenderToTexture = 1;
    caps.hasRenderToCubemap = 1;
    caps.hasStencil = 1;
    caps.hasStencilInDepthTexture = 1;
    caps.hasNativeDepthTexture = 1;
    caps.hasDepthTextureInRenderTexture = 1;
    caps.hasNativeShadowMap = 1;
    caps.has3DTexture = 0;
    caps.has16BitFloatVertex = 1;
    caps.hasSRGBReadWrite = 0;

    gles3.clearAtFrameStart = gles.clearDiscardedSurfaces;
    // Adreno gets neither mapped buffers nor uniform block skinning; transform feedback skinning
    // stays on there.
    gles3.useMapBufferRange = !gles.isAdreno;
    gles3.hasTransformFeedbackSkinning = true;
    gles3.useUniformBufferSkinning = !gles.isAdreno;
    // A substring test, so other text around the name does not matter. Zeroing rendererID above
    // leaves the string as it was.
    gles3.maliEmulatorWorkarounds = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    gles3.maxUniformBlockSize = GetInt(GL_MAX_UNIFORM_BLOCK_SIZE);
    gles3.maxVertexUniformComponents = GetInt(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
}

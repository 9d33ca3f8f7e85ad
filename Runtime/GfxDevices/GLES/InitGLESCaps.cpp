/*
 * Asks the current GL context what it can do and records the answers in the shared caps objects.
 * InitGLES20Caps runs the common part first: entry points are loaded, multisampling is settled,
 * then driver strings and limits are read, and the later steps use what the earlier ones stored.
 * Features that need extension functions count as present only when the extension is listed and
 * the functions were found. Several render texture formats are also tried on the driver, since a
 * listed extension alone does not settle them.
 */
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"

#include <cctype>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GLES/GetGLProcAddress.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GLES/RenderTextureFormatProbe.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
// The string belongs to GL and must not be freed. It is null when the query fails, which
// PrintExtensions tests for.
const char* Extensions()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

bool Has(const char* name)
{
    return HasExtensionName(Extensions(), name);
}

// A std::string cannot be built from a null pointer, so a failed query yields a placeholder that
// can still be searched and printed.
std::string DriverString(GLenum name)
{
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "<unknown>";
}

// glGetIntegerv writes nothing for a name the driver rejects, so the fallback survives and callers
// need no error check.
GLint GetInt(GLenum name, GLint fallback = 0)
{
    GLint value = fallback;
    glGetIntegerv(name, &value);
    return value;
}

// Looks for two kinds of multisampling: the APPLE one, with a separate resolve step, and the IMG
// or EXT one, which renders multisampled straight into a texture. Besides the function pointers it
// picks the query name that InitGLDriverStrings later passes to glGetIntegerv for the sample
// limit, so it has to run before that.
void DetectGLESMultisampling(GraphicsCaps& caps)
{
    GlesExtensionEntryPoints& e = GetGlesEntryPoints();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (Has("GL_APPLE_framebuffer_multisample"))
    {
        e.glRenderbufferStorageMultisample = reinterpret_cast<decltype(e.glRenderbufferStorageMultisample)>(
            GetGLProcAddress("glRenderbufferStorageMultisampleAPPLE"));
        e.glResolveMultisampleFramebufferAPPLE = reinterpret_cast<decltype(e.glResolveMultisampleFramebufferAPPLE)>(
            GetGLProcAddress("glResolveMultisampleFramebufferAPPLE"));
        // Both functions are needed: storage without the resolve would give a surface whose
        // contents could not be read back.
        gles.hasAppleMSAAResolve = e.glRenderbufferStorageMultisample && e.glResolveMultisampleFramebufferAPPLE;
        if (gles.hasAppleMSAAResolve)
            gles.maxSamplesEnum = 0x8D57;
        else
            e.glRenderbufferStorageMultisample = nullptr, e.glResolveMultisampleFramebufferAPPLE = nullptr;
    }
    // IMG wins when both extensions are listed. The choice is kept because function names and the
    // sample limit query must come from the same extension.
    const bool img = Has("GL_IMG_multisampled_render_to_texture");
    if (img || Has("GL_EXT_multisampled_render_to_texture"))
    {
        e.glRenderbufferStorageMultisample = reinterpret_cast<decltype(e.glRenderbufferStorageMultisample)>(
            GetGLProcAddress(img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT"));
        e.glFramebufferTexture2DMultisample = reinterpret_cast<decltype(e.glFramebufferTexture2DMultisample)>(
            GetGLProcAddress(img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT"));
        caps.hasMultiSampleRenderIntoTexture =
            e.glRenderbufferStorageMultisample && e.glFramebufferTexture2DMultisample;
        if (caps.hasMultiSampleRenderIntoTexture)
            gles.maxSamplesEnum = img ? 0x9135 : 0x8D57;
        else
            e.glRenderbufferStorageMultisample = nullptr, e.glFramebufferTexture2DMultisample = nullptr;
    }
    gles.hasMultisampling = gles.hasAppleMSAAResolve || caps.hasMultiSampleRenderIntoTexture;
}

// Prints the extension list in console-sized lines.
void PrintExtensions()
{
    // The list can be longer than one console message should be, so it goes out in pieces of at
    // most 1,023 characters: 2,500 characters print as 1,023, 1,023 and 454. A piece may end in
    // the middle of a name.
    const char* text = Extensions();
    if (!text)
    {
        ConsolePrintf("glGetString(GL_EXTENSIONS) - failure");
        return;
    }
    while (*text == '\n')
        ++text;
    for (size_t length = std::strlen(text); length > 0;)
    {
        const int chunk = int(length < 1023 ? length : 1023);
        // The precision bounds the read, as a piece has no terminator of its own.
        ConsolePrintfDebug("%.*s", chunk, text);
        text += chunk;
        length -= chunk;
    }
}

// Needs the entry points loaded and multisampling detected, because it reads function pointers,
// maxSamplesEnum and hasMultisampling. The renderer name found here decides the GPU flags that the
// rest of the detection and the render states depend on.
void InitGLDriverStrings(GraphicsCaps& caps)
{
    GlesExtensionEntryPoints& e = GetGlesEntryPoints();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    caps.rendererString = DriverString(GL_RENDERER);
    caps.vendorString = DriverString(GL_VENDOR);
    gles.versionString = DriverString(GL_VERSION);
    caps.fixedVersionString = gles.versionString;
    caps.driverVersionString = ParseGLESDriverVersion(gles.versionString);

    const auto physical = GetGfxDeviceServices().physicalMemoryMB;
    const int physicalMB = physical ? physical() : 0;
    // Video memory is estimated as a quarter of the physical memory after rounding that up to a
    // power of two: 3,000 MB rounds to 4,096 and gives 1,024. Without the service, or with a size
    // of 0, the estimate is 0.
    int power = 1;
    while (power < physicalMB)
        power *= 2;
    caps.videoMemoryMB = float(physicalMB > 0 ? power / 4 : 0);

    gles.maxVertexAttribs = GetInt(GL_MAX_VERTEX_ATTRIBS);
    gles.maxVaryingVectors = GetInt(GL_MAX_VARYING_VECTORS);
    gles.maxVertexTextureUnits = GetInt(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    if (gles.maxSamplesEnum == 0)
        gles.maxSamplesEnum = 0x8D57;
    // The limit is queried only when a multisampling extension was accepted, since the query name
    // belongs to those extensions.
    if (gles.hasMultisampling)
        gles.maxSamples = GetInt(gles.maxSamplesEnum);

    const std::string& renderer = caps.rendererString;
    gles.isPowerVR = renderer.find("PowerVR") != std::string::npos;
    gles.isMali = renderer.find("Mali") != std::string::npos;
    gles.isAdreno = renderer.find("Adreno") != std::string::npos;
    gles.isTegra = renderer.find("Tegra") != std::string::npos;
    gles.isIntel = renderer.find("Intel") != std::string::npos;
    // Known from the renderer names, before the tile-based assumption below hides them.
    gles.emptyColorMaskWrites = gles.isAdreno;
    // These driver flags are read by ApplyBlendStateGLES2, which changes the colour mask, blending
    // or alpha test to suit.
    gles.alphaTestNearZeroDiscards = gles.isAdreno;
    gles.partialColorMaskBreaksMSAABlend = gles.isMali;
    // The device's drivers are all treated as the one tile-based GPU it was built for.
    gles.isPowerVR = true;
    gles.clearDiscardedSurfaces = true;
    // A listed extension whose functions could not be loaded counts as absent, so code that tests
    // the flag may call the pointers without checking them.
    gles.hasDebugMarkers = Has("GL_EXT_debug_marker") && e.glPushGroupMarkerEXT && e.glPopGroupMarkerEXT;
    gles.hasQCOMAlphaTest = Has("GL_QCOM_alpha_test") && e.glAlphaFuncQCOM;
    gles.hasDebugOutput = Has("GL_KHR_debug") && e.glDebugMessageControl && e.glDebugMessageCallback;

    ConsolePrintfDebug("Renderer: %s\n", caps.rendererString.c_str());
    ConsolePrintfDebug("Vendor:   %s\n", caps.vendorString.c_str());
    ConsolePrintfDebug("Version:  %s\n", gles.versionString.c_str());
    PrintExtensions();
}
} // namespace

// Walks the string from space to space. "OpenGL ES 2.0 build 1.8" has spaces at 6, 9 and 13, so
// "build 1.8" is returned; "OpenGL ES 2.0" has no third space and gives "n/a".
std::string ParseGLESDriverVersion(const std::string& version)
{
    const size_t first = version.find(' ');
    if (version.compare(0, 6, "OpenGL") != 0 || first == std::string::npos)
        return "n/a";
    const size_t second = version.find(' ', first + 1);
    if (version.compare(first + 1, 2, "ES") != 0 || second == std::string::npos)
        return "n/a";
    const size_t third = version.find(' ', second + 1);
    // The length is tested before the character is read, as the second space may be the last
    // character. The cast keeps isdigit defined for bytes above 127.
    if (second + 1 >= version.size() || !std::isdigit(static_cast<unsigned char>(version[second + 1])) ||
        third == std::string::npos)
        return "n/a";
    return version.substr(third + 1);
}

// The order matters: detection tests loaded pointers, the driver strings step reads the detected
// multisampling, and the precision choice at the end needs the GPU flags from the renderer name.
void InitGLESCommonCaps(GraphicsCaps& caps)
{
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    LoadGlesExtensionEntryPoints();
    DetectGLESMultisampling(caps);
    InitGLDriverStrings(caps);
    gles.halfFloatType = 0x8D61;
    // The cache is initialised only when the extension is listed, and a failed initialisation
    // leaves the feature off.
    gles.hasProgramBinaryCache = Has("GL_OES_get_program_binary") && InitShaderBinaryCache();
    gles.useUniformBuffers = false;
    gles.fragmentDefaultPrecisionHigh = gles.isTegra || gles.isAdreno;
}

// Must follow the common part, whose GPU flags, half float type and entry points are used below.
void InitGLES20Caps(GraphicsCaps& caps)
{
    InitGLESCommonCaps(caps);
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    GlesExtensionEntryPoints& e = GetGlesEntryPoints();

    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.shaderCaps = 30;
    caps.maxLights = 4;
    caps.hasAnisoFilter = Has("GL_EXT_texture_filter_anisotropic");
    // The limit is queried only with the extension; otherwise, or if the query fails, the level is
    // 1.
    caps.maxAnisoLevel = caps.hasAnisoFilter ? GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    int units = GetInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32);
    // Kept within 1 to 32, so a driver that reports 96 units gives 32 and one that reports 0 gives
    // 1. The same number serves all three limits.
    units = units < 1 ? 1 : units > 32 ? 32 : units;
    caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = units;
    caps.maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = GetInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GetInt(GL_MAX_RENDERBUFFER_SIZE);

    caps.hasMipLevelBias = Has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = Has("GL_APPLE_texture_max_level");
    for (uint8_t& flag : caps.furtherFlags1)
        flag = 1;
    caps.hasBlendMinMax = Has("GL_EXT_blend_minmax");
    // Core since OpenGL ES 2.0: colour factors (DstColor, SrcColor), separate alpha factors and the
    // subtract equations; the light pre-pass blends its buffer with DstColor.
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = 1;
    caps.npot = Has("GL_OES_texture_npot") || Has("GL_ARB_texture_non_power_of_two") ? kNPOTFull : kNPOTRestricted;
    caps.npotRT = caps.npot;

    uint8_t* tex = caps.supportsTextureFormat;
    tex[14] = Has("GL_APPLE_texture_format_BGRA8888") || Has("GL_EXT_texture_format_BGRA8888") ||
              Has("GL_IMG_texture_format_BGRA8888");
    tex[2] = tex[5] = tex[8] = tex[9] = 0;
    const bool s3tc = Has("GL_EXT_texture_compression_s3tc");
    // The S3TC extension covers all three of these entries; without it each can still be enabled
    // by a narrower extension of its own.
    tex[10] = s3tc || Has("GL_EXT_texture_compression_dxt1");
    tex[11] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt3") || Has("GL_ANGLE_texture_compression_dxt3");
    tex[12] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt5") || Has("GL_ANGLE_texture_compression_dxt5");
    tex[30] = tex[31] = tex[32] = tex[33] = Has("GL_IMG_texture_compression_pvrtc");
    tex[34] = Has("GL_OES_compressed_ETC1_RGB8_texture");
    tex[35] = tex[36] = Has("GL_AMD_compressed_ATC_texture") || Has("GL_ATI_texture_compression_atitc");

    gles.hasPackedDepthStencil = Has("GL_OES_packed_depth_stencil");
    caps.hasStencil = gles.hasPackedDepthStencil;
    // On Adreno the packed format is not enough: the cube map depth texture extension must be
    // listed as well. Other GPUs need only the packed format.
    caps.hasStencilInDepthTexture =
        gles.hasPackedDepthStencil && !(gles.isAdreno && !Has("GL_OES_depth_texture_cube_map"));
    caps.hasNativeDepthTexture = Has("GL_OES_depth_texture") || Has("GL_GOOGLE_depth_texture");
    caps.hasDepthTextureInRenderTexture = caps.hasStencilInDepthTexture && caps.hasNativeDepthTexture;
    caps.hasNativeShadowMap = Has("GL_EXT_shadow_samplers");

    uint8_t* rt = caps.supportsRenderTextureFormat;
    const bool rg = Has("GL_EXT_texture_rg");
    rt[0] = 1;
    rt[16] = rg;
    rt[8] = rt[10] = 0;
    rt[1] = caps.hasNativeDepthTexture;
    rt[3] = caps.hasNativeShadowMap;
    {
        // The probe lives just for this block, so it is destroyed before the remaining caps are
        // filled in.
        RenderTextureFormatProbe probe;
        const GLenum half = gles.halfFloatType;
        const bool halfColor = Has("GL_OES_texture_half_float") && Has("GL_EXT_color_buffer_half_float");
        const bool floatColor = Has("GL_OES_texture_float") && Has("GL_EXT_color_buffer_float");
        // The extension tests stand first, so the driver is not asked to try a type it does not
        // claim to support.
        rt[2] = halfColor && probe.Supports(GL_RGBA, GL_RGBA, half);
        // The three packed 16-bit layouts need no extension, so the probe alone decides them.
        rt[4] = probe.Supports(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        rt[5] = probe.Supports(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        rt[6] = probe.Supports(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
        rt[11] = floatColor && probe.Supports(GL_RGBA, GL_RGBA, GL_FLOAT);
        // One and two channel formats need the RG extension on top of the float or half float
        // pair.
        rt[12] = floatColor && rg && probe.Supports(GL_RG_EXT, GL_RG_EXT, GL_FLOAT);
        rt[13] = halfColor && rg && probe.Supports(GL_RG_EXT, GL_RG_EXT, half);
        rt[14] = floatColor && rg && probe.Supports(GL_RED_EXT, GL_RED_EXT, GL_FLOAT);
        rt[15] = halfColor && rg && probe.Supports(GL_RED_EXT, GL_RED_EXT, half);
    }
    caps.hasRenderToTexture = 1;
    caps.hasRenderToCubemap = 1;
    caps.has3DTexture = 0;
    caps.has16BitFloatVertex = Has("GL_OES_vertex_half_float");
    caps.hasSRGBReadWrite = Has("GL_EXT_sRGB") && Has("GL_NV_sRGB_formats");
    gles.hasNonLinearDepth = Has("GL_NV_depth_nonlinear");
    gles.has24BitDepth = Has("GL_OES_depth24");
    // Both mapping paths share glUnmapBuffer, so neither is usable without it.
    gles.canMapBuffer = Has("GL_OES_mapbuffer") && e.glMapBufferOES && e.glUnmapBuffer;
    gles.canMapBufferRange = Has("GL_EXT_map_buffer_range") && e.glMapBufferRange && e.glUnmapBuffer;
    gles.hasDrawBuffers = Has("GL_NV_draw_buffers") && Has("GL_NV_fbo_color_attachments") && e.glDrawBuffersNV;
    if (gles.hasDrawBuffers)
    {
        // Limited to 1 to 4 targets: a driver that reports 8 gives 4. Without draw buffers maxMRTs
        // is not written here.
        const int targets = GetInt(GL_MAX_DRAW_BUFFERS_NV, 1);
        caps.maxMRTs = targets < 1 ? 1 : targets > 4 ? 4 : targets;
    }
    gles.canDiscardFramebuffer = Has("GL_EXT_discard_framebuffer") && e.glDiscardFramebufferEXT;
    gles.halfFloatFilterLinear = Has("GL_OES_texture_half_float_linear");
}

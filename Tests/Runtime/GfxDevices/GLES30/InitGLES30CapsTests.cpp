/*
 * Compares the global capability records with the driver that is running and with the fixed values
 * an ES 3.0 device has to report. Both tests only read the records. Expectations that vary between
 * drivers are computed from live GL queries through the two helpers below, so the same assertions
 * hold on drivers with different limits and extensions.
 */
#include "Runtime/GfxDevices/GLES30/InitGLES30Caps.h"

#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30Test.h"

namespace
{
bool Has(const char* name)
{
    return HasExtensionName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}
// glGetIntegerv writes nothing when it rejects a name, so the initial 0 is what a rejected query
// returns.
GLint Get(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
} // namespace

using InitGLES30Caps_ = GLES30Test;

TEST_F(InitGLES30Caps_, SetsWhatEvery30DriverGuaranteesAndReadsItsLimits)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GraphicsCapsGLES30& gles3 = GetGraphicsCapsGLES30();
    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_EQ(kNPOTFull, caps.npot);
    EXPECT_EQ(kNPOTFull, caps.npotRT);
    EXPECT_EQ(1, caps.hasStencil);
    EXPECT_EQ(1, caps.hasNativeShadowMap);
    EXPECT_EQ(0, caps.has3DTexture);
    EXPECT_EQ(1, caps.has16BitFloatVertex);
    EXPECT_EQ(0, caps.hasSRGBReadWrite);
    EXPECT_TRUE(gles.hasMultisampling);
    EXPECT_EQ(Get(GL_MAX_SAMPLES), gles.maxSamples);
    EXPECT_EQ(unsigned(GL_HALF_FLOAT), gles.halfFloatType);
    EXPECT_TRUE(gles.useUniformBuffers);
    EXPECT_FALSE(gles.canMapBufferRange) << "the 2.0 extension flags keep their defaults";
    // A driver with more attributes than the device feeds is clamped (llvmpipe reports 16 or more).
    EXPECT_EQ(std::min(Get(GL_MAX_VERTEX_ATTRIBS), 11), gles.maxVertexAttribs);
    // Clamped like the attributes: a driver reporting 8 attachments must give 4.
    EXPECT_EQ(std::min(Get(GL_MAX_COLOR_ATTACHMENTS), 4), caps.maxMRTs);
    EXPECT_EQ(Get(GL_MAX_UNIFORM_BLOCK_SIZE), gles3.maxUniformBlockSize);
    EXPECT_EQ(Get(GL_MAX_VERTEX_UNIFORM_COMPONENTS), gles3.maxVertexUniformComponents);
    EXPECT_TRUE(gles3.hasTransformFeedbackSkinning);
    EXPECT_TRUE(gles3.clearAtFrameStart);
    // The renderer string flips two expectations together: with "Adreno" in it, both range mapping
    // and uniform buffer skinning must be off, otherwise both on.
    const bool adreno = caps.rendererString.find("Adreno") != std::string::npos;
    EXPECT_EQ(!adreno, gles3.useMapBufferRange);
    EXPECT_EQ(!adreno, gles3.useUniformBufferSkinning);
    EXPECT_FALSE(gles3.maliEmulatorWorkarounds);
}

TEST_F(InitGLES30Caps_, TextureFormatsFollowTheTableAndTheirExtensions)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const uint8_t* tex = caps.supportsTextureFormat;
    EXPECT_EQ(0, tex[2]);
    // A 1 means that uploads accept the format, not that the driver stores it natively: 5 and 8
    // are listed although uploads convert them to 4 and 3.
    for (int format : {1, 3, 4, 5, 6, 7, 8, 9, 13, 34, 41, 42, 43, 44, 45, 46, 47})
        EXPECT_EQ(1, tex[format]) << format;
    const bool astc = Has("GL_KHR_texture_compression_astc_ldr");
    // One extension switches this whole range, so its twelve entries must agree.
    for (int format = 48; format <= 59; ++format)
        EXPECT_EQ(astc, tex[format] != 0) << format;
    EXPECT_EQ(Has("GL_IMG_texture_compression_pvrtc"), tex[30] != 0);

    const uint8_t* rt = caps.supportsRenderTextureFormat;
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        EXPECT_EQ(1, rt[format]) << format;
    EXPECT_EQ(0, rt[10]);
    const bool floatColor = Has("GL_EXT_color_buffer_float");
    for (int format : {2, 9, 11, 12, 13, 14, 15})
        EXPECT_EQ(floatColor, rt[format] != 0) << format;
}

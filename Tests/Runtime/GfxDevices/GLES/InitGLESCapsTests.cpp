/*
 * Checks how the device's capabilities are read from a GLES 2 driver: parsing the version string,
 * filling the capability records and probing render target formats. The parser is tested on fixed
 * strings, the rest against the context that the fixture creates.
 */
#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"

#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

TEST(GLESDriverVersion, TakesWhatFollowsTheVersionNumber)
{
    // A driver name needs the OpenGL ES prefix, a numeric version and some text after it. If one
    // is absent the result is n/a, not an empty string.
    const struct
    {
        const char* version;
        const char* driver;
    } cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 2.0 IMGSGX543-63.14.2", "IMGSGX543-63.14.2"},
        {"OpenGL ES 3.0", "n/a"}, // nothing after the third word
        {"OpenGL ES x.0 driver", "n/a"},
        {"WebGL ES 2.0 driver", "n/a"},
        {"", "n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.driver, ParseGLESDriverVersion(c.version)) << c.version;
}

using GLESCaps = GLESTest;

TEST_F(GLESCaps, HeadlessMesaFillsTheRecord)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    EXPECT_FALSE(caps.rendererString.empty());
    EXPECT_NE("<unknown>", caps.vendorString);
    EXPECT_EQ(0u, gles.versionString.find("OpenGL ES"));
    EXPECT_EQ(ParseGLESDriverVersion(gles.versionString), caps.driverVersionString);
    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 32);
    EXPECT_EQ(caps.maxTexUnits, caps.maxTexImageUnits);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_GE(gles.maxVertexAttribs, 8);
    EXPECT_GE(gles.maxVaryingVectors, 8);
    EXPECT_EQ(0x8D61u, gles.halfFloatType);
    EXPECT_TRUE(gles.isPowerVR); // whatever the renderer string says
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]); // RGB 565 renders on every GLES 2 driver
    EXPECT_FALSE(caps.supportsTextureFormat[2]);
    // Support for this format must agree with the extension list, so the expectation adapts to the
    // driver instead of assuming an answer.
    EXPECT_EQ(HasExtensionName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_EXT_texture_rg"),
              bool(caps.supportsRenderTextureFormat[16]));
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(GLESCaps, ProbeLeavesTheBoundFramebufferAlone)
{
    // Binds a framebuffer other than 0. With the default one bound, a probe that simply reset the
    // binding to 0 would go unnoticed.
    ReadbackTarget target(4, 4);
    GLint before = 0, after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    {
        LogCapture quiet;
        InitGLES20Caps(GetGraphicsCaps());
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_NE(0, before);
    EXPECT_EQ(before, after);
}

#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"

#include "Runtime/GfxDevices/ExtensionNames.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
class GraphicsCapsRecord : public GfxDevicesTest
{
};

TEST_F(GraphicsCapsRecord, ConstructionValues)
{
    const GraphicsCaps caps;
    EXPECT_EQ(20, caps.shaderCaps);
    EXPECT_EQ(16.0f, caps.videoMemoryMB);
    EXPECT_EQ(8, caps.maxLights);
    EXPECT_EQ(256, caps.maxTextureSize);
    EXPECT_EQ(128, caps.maxRenderTextureSize);
    EXPECT_EQ(1, caps.maxMRTs);
    EXPECT_EQ(1, caps.hasFixedFunction);
    EXPECT_EQ(1, caps.hasGrabPass);
    EXPECT_EQ(0, caps.hasDeferredLighting);
    EXPECT_EQ(0, caps.hasStencil);
    for (int format = 0; format < kTexFormatCount; ++format)
        EXPECT_EQ(format <= 14 ? 1 : 0, caps.supportsTextureFormat[format]) << format;
    for (int format = 0; format < kRTFormatCount; ++format)
        EXPECT_EQ(format == 7 || format == 9 ? 1 : 0, caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_TRUE(caps.rendererString.empty());
    EXPECT_TRUE(caps.CheckGPUSupported().empty());
}

int gPhysicalMemory = 0;

struct DeferredCase
{
    int memoryMB;
    bool expected;
};

TEST_F(GraphicsCapsRecord, DeferredLightingNeedsTheFeaturesAndEnoughMemory)
{
    GfxDeviceServices services;
    services.physicalMemoryMB = [] { return gPhysicalMemory; };
    SetGfxDeviceServices(services);
    GraphicsCaps caps;
    caps.shaderCaps = 30;
    caps.hasRenderToTexture = 1;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = 1;
    caps.hasStencilInDepthTexture = 1;
    caps.hasTwoSidedStencil = 1;

    const DeferredCase cases[] = {{450, true}, {449, false}, {0, true}, {2048, true}};
    for (const DeferredCase& c : cases)
    {
        gPhysicalMemory = c.memoryMB;
        caps.ComputeDerivedCaps();
        EXPECT_EQ(c.expected, caps.hasDeferredLighting != 0) << c.memoryMB << " MB";
    }

    gPhysicalMemory = 1024;
    GraphicsCaps missing = caps;
    missing.hasTwoSidedStencil = 0;
    missing.ComputeDerivedCaps();
    EXPECT_EQ(0, missing.hasDeferredLighting);
    missing = caps;
    missing.shaderCaps = 20;
    missing.ComputeDerivedCaps();
    EXPECT_EQ(0, missing.hasDeferredLighting);
}

struct ExtensionCase
{
    const char* extensions;
    const char* name;
    bool found;
};

TEST(ExtensionNames, WholeWordLookup)
{
    const char* list = "GL_OES_depth24 GL_OES_depth_texture GL_EXT_discard_framebuffer GL_OES_rgb8_rgba8";
    const ExtensionCase cases[] = {
        {list, "GL_OES_depth24", true},
        {list, "GL_OES_rgb8_rgba8", true},
        {list, "GL_EXT_discard_framebuffer", true},
        {list, "GL_OES_depth", false},
        {list, "depth24", false},
        {list, "GL_OES_depth24 GL_OES_depth_texture", false},
        {list, "", false},
        {list, nullptr, false},
        {nullptr, "GL_OES_depth24", false},
        {"", "GL_OES_depth24", false},
        {"GL_AGL_A", "GL_A", false},
        {"GL_A_B GL_A", "GL_A", true},
    };
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(c.found, HasExtensionName(c.extensions, c.name))
            << (c.extensions ? c.extensions : "null") << " / " << (c.name ? c.name : "null");
}

const char* gExtensions = nullptr;
int gFetches = 0;

TEST_F(GraphicsCapsRecord, QueryExtensionFetchesTheStringOnceItExists)
{
    GfxDeviceServices services;
    services.extensionString = []
    {
        ++gFetches;
        return gExtensions;
    };
    SetGfxDeviceServices(services);
    gFetches = 0;
    gExtensions = nullptr;
    EXPECT_FALSE(QueryExtension("GL_OES_vertex_array_object"));
    gExtensions = "GL_OES_vertex_array_object GL_EXT_sRGB";
    EXPECT_TRUE(QueryExtension("GL_EXT_sRGB"));
    EXPECT_FALSE(QueryExtension("GL_EXT_s"));
    EXPECT_EQ(2, gFetches);
}
} // namespace

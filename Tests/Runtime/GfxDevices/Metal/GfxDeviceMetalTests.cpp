#include <cstring>

#include "MetalDeviceTest.h"
#include "Platform/Metal/MetalCommands.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/Metal/FFMetalShaderGenerator.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"
#include "Runtime/GfxDevices/Metal/MetalMatrixMath.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using GfxDeviceMetalTest = MetalDeviceTest;

const float kRed[4] = {1, 0, 0, 1};

TEST_F(GfxDeviceMetalTest, AFrameClearsAsItsLoadActionAndIsPresentedOnTheShellsCommandBuffer)
{
    MetalCompletionThread::Hold();
    device->BeginFrame();
    device->Clear(kMetalClearColor | kMetalClearDepth, kRed, 1.0f, 0);
    device->EndFrame();
    device->PresentFrame();
    MTLCommandBufferRef commands = MetalTakeCommandBuffer();
    ASSERT_NE(nullptr, commands);
    commands->addCompletedHandler([this](MTLCommandBuffer&) { device->FrameCompleted(1); });
    commands->commit();
    const RenderSurfaceMetal* c = static_cast<RenderSurfaceMetal*>(color);
    const RenderSurfaceMetal* d = static_cast<RenderSurfaceMetal*>(depth);
    const std::vector<std::string> expected = {
        "queue#1 commandBuffer -> commandBuffer#2",
        "commandBuffer#2 renderCommandEncoder color0=" + c->texture->logName() +
            " load=2 store=1 level=0 slice=0 clear=(1,0,0,1) depth=" + d->texture->logName() +
            " load=2 store=1 clear=1 stencil=" + d->secondTexture->logName() + " load=1 store=1 -> encoder#3",
        "encoder#3 setViewport 0 0 64 32 depth=0..1",
        "encoder#3 setScissorRect 0 0 64 32",
        "encoder#3 endEncoding",
        "commandBuffer#2 commit",
    };
    // Object numbers restarted when the fixture emptied the log; the queue came after.
    std::vector<std::string> lines = MetalCallLog::Lines();
    ASSERT_GE(lines.size(), 1u);
    lines.erase(lines.begin()); // the queue's creation
    EXPECT_EQ(expected, lines);
    MetalCompletionThread::Release();
    commands->waitUntilCompleted();
}

TEST_F(GfxDeviceMetalTest, TargetsAreOnlyChangedByADifferentRecord)
{
    device->SetStencilState(nullptr, 7);
    device->SetRenderTargets(1, &color, depth, 0, 0);
    // The same record: the pass and the state stay.
    device->SetStencilState(nullptr, 7);
    EXPECT_EQ(0u, MetalCallLog::Lines().size());
    device->SetRenderTargets(1, &color, depth, 0, 9);
    EXPECT_EQ(5, GetMetalRenderContext().targets.face);
    EXPECT_EQ(64, device->GetCurrentTargetWidth());
}

TEST_F(GfxDeviceMetalTest, FogWritesOneRecordPerChangeInARingOf1024)
{
    GfxFogParams fog;
    fog.fogMode = 1;
    fog.fogStart = 10;
    fog.fogEnd = 10; // start equal to end: no linear term
    fog.fogDensity = 1;
    device->EnableFog(fog);
    device->EnableFog(fog);
    EXPECT_EQ(32u, device->GetFogOffset());
    const float* params = device->GetBuiltinParamValues().vectors[kShaderVecFogParams];
    EXPECT_FLOAT_EQ(1.2011224f, params[0]);
    EXPECT_EQ(0.0f, params[2]);
    EXPECT_EQ(0.0f, params[3]);
    float stored[4];
    memcpy(stored, device->GetFogBuffer()->contents() + 32, 16);
    EXPECT_FLOAT_EQ(1.442695f, stored[1]);
    for (int i = 1; i < 1024; ++i)
    {
        fog.fogDensity = 1.0f + (float)i;
        device->EnableFog(fog);
    }
    EXPECT_EQ(0u, device->GetFogOffset());
    fog.fogEnd = 20;
    device->EnableFog(fog);
    EXPECT_EQ(32u, device->GetFogOffset());
    EXPECT_FLOAT_EQ(-0.1f, params[2]);
    EXPECT_FLOAT_EQ(2.0f, params[3]);
}

TEST_F(GfxDeviceMetalTest, MaterialAndLightsKeepTheirBounds)
{
    const float color[4] = {0.5f, 0.5f, 0.5f, 0.25f};
    device->SetMaterial(color, color, color, color, 2.0f);
    EXPECT_EQ(128.0f, device->GetSpecularExponent());
    EXPECT_EQ(1.0f, device->GetMaterialAmbient()[3]);
    device->SetMaterial(color, color, color, color, -1.0f);
    EXPECT_EQ(0.0f, device->GetSpecularExponent());
    device->DisableLights(20);
    EXPECT_EQ(8, device->GetActiveLightCount());
    device->DisableLights(-3);
    EXPECT_EQ(0, device->GetActiveLightCount());
    EXPECT_EQ(1.0f, device->GetBuiltinParamValues().vectors[kShaderVecLightPosition0][2]);
}

TEST_F(GfxDeviceMetalTest, TextureTransformsAreProjectiveOnlyFor2DWithARealFourthRow)
{
    float matrix[16];
    memcpy(matrix, kMetalIdentity, sizeof(matrix));
    matrix[15] = 2.0f;
    device->SetTextureTransform(0, 2, 2, false, matrix);
    EXPECT_TRUE(device->GetTextureUnit(0).projective);
    EXPECT_TRUE(device->GetTextureUnit(0).usesPosition);
    device->SetTextureTransform(0, 4, 1, false, matrix);
    EXPECT_FALSE(device->GetTextureUnit(0).projective);
    EXPECT_TRUE(device->GetTextureUnit(0).usesNormal);
    EXPECT_FALSE(device->GetTextureUnit(0).usesPosition);
}

TEST_F(GfxDeviceMetalTest, ImmediateVerticesAreBatchedOnPrimitiveBoundaries)
{
    device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    device->ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 2046; ++i)
        device->ImmediateVertex(0, 0, 0);
    EXPECT_EQ(0, device->GetImmediateDrawCount());
    const uint8_t expected[4] = {255, 0, 128, 255};
    EXPECT_EQ(0, memcmp(expected, device->GetImmediateVertices()[0].color, 4));
    device->ImmediateVertex(0, 0, 0);
    EXPECT_EQ(1, device->GetImmediateDrawCount());
    EXPECT_EQ(1u, device->GetImmediateVertices().size());

    device->ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 2045; ++i)
        device->ImmediateVertex(0, 0, 0);
    EXPECT_EQ(2, device->GetImmediateDrawCount());
    EXPECT_EQ(1u, device->GetImmediateVertices().size());

    LogCapture log;
    device->ImmediateTexCoord(4, 1, 2, 3);
    EXPECT_TRUE(log.Contains("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
}

TEST_F(GfxDeviceMetalTest, FixedFunctionDrawsCompileOnceAndReuseTheirPipeline)
{
    for (int draw = 0; draw < 2; ++draw)
    {
        device->ImmediateBegin(kPrimitiveQuads);
        for (int i = 0; i < 4; ++i)
            device->ImmediateVertex((float)i, 0, 0);
        device->ImmediateEnd();
    }
    EXPECT_EQ(1, GetFFLibraryCompileCount());
    EXPECT_EQ(1u, device->GetStateCaches().GetPipelineCount());
    EXPECT_EQ(1u, Count("setRenderPipelineState"));
    EXPECT_EQ(2u, Count("drawIndexedPrimitives type=3 count=6"));
    EXPECT_EQ(2u, device->GetFrameStats().drawCalls);
    // The library holds the generated text of the draw's key: immediate draws without a program
    // bind only the position, so the constant colour stands in for the vertex colour.
    FFProgramKey key;
    key.flags = kFFNoVertexColor;
    const MetalProgram* vertex = nullptr;
    const MetalProgram* fragment = nullptr;
    GetFFPrograms(Device(), key, &vertex, &fragment);
    EXPECT_EQ(1, GetFFLibraryCompileCount());
    ASSERT_NE(nullptr, vertex->function);
    EXPECT_EQ(BuildFFProgramSource(key), vertex->function->source());
    EXPECT_EQ(vertex->function->source(), fragment->function->source());
}

TEST_F(GfxDeviceMetalTest, ADrawWithoutAPipelineStateIsDropped)
{
    // A depth texture as colour target: no pipeline can be built for it.
    RenderSurfaceHandle wrong = device->CreateRenderDepthSurface(0, 64, 32, 1, 2, 1, 0);
    static_cast<RenderSurfaceMetal*>(wrong)->isColor = true;
    device->SetRenderTargets(1, &wrong, depth, 0, 0);
    LogCapture log;
    for (int draw = 0; draw < 2; ++draw)
    {
        device->ImmediateBegin(kPrimitiveTriangles);
        for (int i = 0; i < 3; ++i)
            device->ImmediateVertex(0, 0, 0);
        device->ImmediateEnd();
    }
    EXPECT_EQ(1u, log.CountContaining("Metal: Error creating pipeline state"));
    EXPECT_EQ(0u, Count("drawPrimitives"));
    EXPECT_EQ(0u, Count("setRenderPipelineState"));
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls);
}
} // namespace

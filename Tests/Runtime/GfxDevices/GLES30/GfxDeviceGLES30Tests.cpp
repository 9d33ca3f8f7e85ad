/*
 * Exercises the OpenGL ES 3 device through whole draws: pooled and ring-buffered mesh data,
 * frame-start clears, uniform blocks and recovery from a recreated context. Scenes and meshes come
 * from the shared fixture, and results are checked in the target's pixels, the device's counters
 * and GL's own state. Buffer reuse follows frames: a draw stamps its buffers with the pool's
 * current frame and EndFrame advances it, so the number and place of EndFrame calls matter. The
 * context tests share s_Recreated, which is raised just around HandleInvalidState.
 */
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"

#include <cmath>

#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevices/GLES/GLES2VBO.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};

// The shell callback has no parameter for test data, so the answer travels through this variable.
// It must go back to false after use, or a later query would report another recreated context.
bool s_Recreated = false;
void QueryRecreatedContext(bool* usable, bool* recreated)
{
    *usable = true;
    *recreated = s_Recreated;
}
} // namespace

TEST_F(GLES30Device, IsTheOpenGLES3RendererWithPooledMeshBuffers)
{
    EXPECT_EQ(int(kGfxRendererOpenGLES30), device->GetRenderer());
    VBO* quad = Quad(0, kRed);
    GLES3VBO* pooled = dynamic_cast<GLES3VBO*>(quad);
    ASSERT_NE(nullptr, pooled);
    ASSERT_NE(nullptr, pooled->GetStreamBuffer(0, 0));
    EXPECT_EQ(unsigned(kBufferStaticVertices), pooled->GetStreamBuffer(0, 0)->GetKind());
    // Both buffers are counted: four vertices, plus six two-byte indices, which add 12 bytes.
    EXPECT_EQ(int(4 * sizeof(Vertex) + 6 * sizeof(uint16_t)), pooled->GetRuntimeMemorySize());
}

// The OpenGL ES 2.0 device's scenes, drawn by both devices into the same framebuffer: the pixels
// must be the same, bit for bit.
TEST_F(GLES30Device, DrawsTheSamePixelsAsTheOpenGLES2Device)
{
    struct Scene
    {
        const char* name;
        // A pointer to a fixture method, so each scene runs on the current fixture object and
        // draws with whichever device SwitchTo has installed.
        void (GLES30Device::*draw)();
    };
    const Scene scenes[] = {
        {"vertex-coloured triangle", &GLES30Device::DrawTriangleScene},
        {"lit quad", &GLES30Device::DrawLitScene},
        {"fogged quad", &GLES30Device::DrawFogScene},
        {"quads topology, two streams", &GLES30Device::DrawTwoStreamQuadsScene},
        {"scissored quad", &GLES30Device::DrawScissorScene},
        {"texture matrix", &GLES30Device::DrawTextureMatrixScene},
    };
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        SwitchTo(CreateGLES20Device);
        (this->*scene.draw)();
        // Read before the second SwitchTo, since the next device draws into the same framebuffer.
        const std::vector<uint32_t> gles2 = ReadAll();
        SwitchTo(CreateGLES30Device);
        (this->*scene.draw)();
        const std::vector<uint32_t> gles3 = ReadAll();
        EXPECT_EQ(gles2, gles3);
        // Two blank images would also be equal. Comparing with an image filled with the scene's
        // own first pixel rules that out.
        EXPECT_NE(gles3, std::vector<uint32_t>(gles3.size(), gles3[0])) << "the scene drew something";
    }
}

TEST_F(GLES30Device, EndFrameAdvancesThePoolSoDrawnBuffersComeBack)
{
    VBO* quad = Quad(0, kRed);
    Draw(*quad);
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::GetPool();
    // Taken after the draw and before EndFrame, so it is the frame stamped on the quad's buffers.
    // If it is 5, the first EndFrame moves the pool to 6 and the upload leaves two buffers
    // pending; the second moves it to 7 and they are released.
    const uint32_t frame = pool.GetFrame();
    device->BeginFrame();
    device->EndFrame();
    EXPECT_EQ(frame + 1, pool.GetFrame());
    const DataBufferGLES30* vertices = static_cast<GLES3VBO*>(quad)->GetStreamBuffer(0, 0);
    EXPECT_EQ(frame, vertices->GetUsedFrame()) << "the draw marked its buffers";
    // Re-uploading releases the drawn buffers: they wait in the pool until two frames have ended.
    Upload(*quad,
           {{{-1, -1, 0}, {0, 0, 0, 255}, {0, 0, 1}},
            {{1, -1, 0}, {0, 0, 0, 255}, {0, 0, 1}},
            {{-1, 1, 0}, {0, 0, 0, 255}, {0, 0, 1}},
            {{1, 1, 0}, {0, 0, 0, 255}, {0, 0, 1}}},
           {0, 1, 2, 2, 1, 3});
    EXPECT_EQ(2u, pool.GetPendingCount()) << "vertices and indices";
    device->EndFrame();
    EXPECT_EQ(0u, pool.GetPendingCount());
}

TEST_F(GLES30Device, BeginFrameClearsTheBackBuffer)
{
    // White first, so the black found later must come from BeginFrame.
    ClearTo(1, 1, 1);
    device->BeginFrame();
    EXPECT_EQ(0xFF000000u, target->Pixel(3, 3)) << "cleared to opaque black at the start of the frame";
    device->EndFrame();
}

// The last frame's draws may leave colour or depth writes off; the next frame still starts on a whole
// clear, and GL keeps the masks the device's cache holds.
TEST_F(GLES30Device, BeginFrameClearsWhateverWriteMasksTheLastFrameLeft)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    DepthStateDesc writing;
    writing.depthFunc = kFuncLess;
    DepthStateDesc reading;
    reading.depthWrite = 0;
    BlendStateDesc noColour;
    // Turns off writing for all colour channels; glClear obeys this mask, just as it obeys the
    // depth mask.
    noColour.renderTargetWriteMask = 0;

    // Depth writes left off: a draw behind the last frame's nearer one still lands.
    device->BeginFrame();
    device->SetDepthState(device->CreateDepthState(writing));
    Draw(*Quad(0.0f, kRed));
    device->SetDepthState(device->CreateDepthState(reading));
    // Drawn with depth writes off, so the frame ends in that state. The 0.5 left by the first quad
    // stays in the depth buffer.
    Draw(*Quad(0.0f, kRed));
    device->EndFrame();
    device->BeginFrame();
    // Starts as GL_TRUE so that a query that wrote nothing would fail the check.
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_FALSE(depthMask) << "the depth mask the cache holds is given back";
    device->SetDepthState(device->CreateDepthState(writing));
    // z 0.5 gives depth 0.75. Against the old 0.5 the less-than test would reject it, so white
    // appears only if BeginFrame cleared depth although depth writes were off.
    Draw(*Quad(0.5f, white));
    EXPECT_EQ(0xFFFFFFFFu, target->Pixel(8, 8)) << "the depth buffer holds the far value again";
    device->EndFrame();

    // Colour writes left off: the frame still starts opaque black.
    ClearTo(1, 1, 1);
    device->SetBlendState(device->CreateBlendState(noColour), 0.0f);
    device->BeginFrame();
    // The back buffer was white and colour writes were off, so black means the clear opened the
    // mask for itself; the query below checks that it was closed again.
    EXPECT_EQ(0xFF000000u, target->Pixel(3, 3));
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    EXPECT_FALSE(colourMask[0] || colourMask[1] || colourMask[2] || colourMask[3]);
    device->EndFrame();
}

TEST_F(GLES30Device, AfterTheFrameStartClearATestThatCannotFailIsDrawnOff)
{
    DepthStateDesc reading;
    // Needed for the shortcut: in GL, disabling the depth test also stops depth writes, so a draw
    // that writes depth could not be treated this way.
    reading.depthWrite = 0;
    device->BeginFrame();
    device->SetDepthState(device->CreateDepthState(reading));
    Draw(*Quad(0, kRed));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the depth buffer holds the far value only";
    EXPECT_EQ(0xFF0000FFu, target->Pixel(8, 8));
    device->EndFrame();
}

TEST_F(GLES30Device, LockedStreamsMoveAlongTheRingWhileTheGPUReadsThem)
{
    VBO* quad = Quad(0, kRed, kStreamModeWriteDiscard);
    GLES3VBO* vbo = static_cast<GLES3VBO*>(quad);
    // Puts slot 0 in use. No frame ends during the test, so each lock must move on: the first to
    // slot 1, and after that slot is drawn, the second to slot 2.
    Draw(*quad);
    for (int expectedSlot : {1, 2})
    {
        StreamLock lock{};
        ASSERT_TRUE(quad->LockStream(lock, 0));
        ASSERT_NE(nullptr, lock.data);
        EXPECT_EQ(4u, lock.vertexCount);
        EXPECT_EQ(sizeof(Vertex), lock.stride);
        Vertex* vertices = reinterpret_cast<Vertex*>(lock.data);
        const Vertex green[4] = {{{-1, -1, 0}, {0, 255, 0, 255}, {0, 0, 1}},
                                 {{1, -1, 0}, {0, 255, 0, 255}, {0, 0, 1}},
                                 {{-1, 1, 0}, {0, 255, 0, 255}, {0, 0, 1}},
                                 {{1, 1, 0}, {0, 255, 0, 255}, {0, 0, 1}}};
        // All four vertices are written whole, positions included, because the lock hands out a
        // different buffer from the one just drawn.
        std::copy(green, green + 4, vertices);
        quad->UnlockStream(0);
        EXPECT_EQ(expectedSlot, vbo->GetCurrentSlot(0)) << "the drawn buffer is left to the GPU";
        EXPECT_EQ(unsigned(kBufferDynamicVertices), vbo->GetStreamBuffer(0, expectedSlot)->GetKind());
        Draw(*quad);
        ExpectColor(target->Pixel(8, 8), 0, 255, 0, 0);
    }
}

TEST_F(GLES30Device, RecreatedContextRebuildsEveryBufferFromItsCopy)
{
    LightTheScene();
    VBO* quad = Quad(0, kWhite);
    ClearTo(0, 0, 0);
    Draw(*quad);
    // The reference colour, taken before the context is reported as recreated. Lights, clear and
    // draw are repeated afterwards, so the two values can be compared exactly.
    const uint32_t before = target->Pixel(8, 8);

    GLESShellServices shell;
    shell.queryContext = QueryRecreatedContext;
    SetGLESShellServices(shell);
    s_Recreated = true;
    ASSERT_TRUE(device->HandleInvalidState());
    s_Recreated = false;
    // Checked before drawing again: the vertices and indices are not uploaded a second time by the
    // test.
    EXPECT_FALSE(quad->IsBufferLost()) << "rebuilt from the CPU copy, without the owner";
    LightTheScene();
    ClearTo(0, 0, 0);
    Draw(*quad);
    EXPECT_EQ(before, target->Pixel(8, 8));
}

TEST_F(GLES30Device, ARefusedMappingFallsBackToTheCopyUploadedAtUnlock)
{
    VBO* quad = Quad(0, kRed, kStreamModeWritePersist);
    Draw(*quad);
    device->EndFrame();
    device->EndFrame(); // the GPU is done with the buffer: locking keeps it
    StreamLock first{}, second{};
    // Maps the buffer and leaves it mapped, which sets up the refusal for the next lock.
    ASSERT_TRUE(quad->LockStream(first, 0));
    // The buffer is mapped already: the driver refuses a second mapping.
    ASSERT_TRUE(quad->LockStream(second, 0));
    ASSERT_NE(nullptr, second.data);
    // Different addresses show that the second lock returned the CPU copy, not the mapping.
    EXPECT_NE(first.data, second.data);
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError()) << "the refusal is not left for the next caller";
    Vertex* vertices = reinterpret_cast<Vertex*>(second.data);
    // Only red and blue change, so positions, normals and alpha must already be in the copy. Each
    // vertex goes from (255, 0, 0) to (0, 0, 255), and a blue quad shows that the unlock uploaded
    // it.
    for (int i = 0; i < 4; ++i)
        vertices[i].color[0] = 0, vertices[i].color[2] = 255;
    quad->UnlockStream(0);
    Draw(*quad);
    ExpectColor(target->Pixel(8, 8), 0, 0, 255, 0);
}

TEST_F(GLES30Device, CustomIndexedQuadsAreDrawnAsTriangles)
{
    ClearTo(0, 0, 0);
    VBO* quad = Quad(0, kRed);
    // Follows the outline of the quad: lower left, lower right, upper right, upper left. In the
    // order 0, 1, 2, 3 the outline would cross itself.
    const uint16_t corners[4] = {0, 1, 3, 2};
    quad->DrawWithIndices(bindings, corners, 4, kPrimitiveQuads, 0, 4, 4);
    // One triangle of the pair cannot cover all four corners, so a missing half shows up here.
    for (int x : {1, 14})
        for (int y : {1, 14})
            ExpectColor(target->Pixel(x, y), 255, 0, 0, 0);
    // OpenGL ES has no quad primitive, so four indices become two triangles, and those are what is
    // counted.
    EXPECT_EQ(2u, device->GetFrameStats().primitives);
}

TEST_F(GLES30Device, EachUniformBlockAndSizeGetsOneZeroedBufferThatOutlivesALostContext)
{
    const int block = GetPropertyID("TestBlockA");
    device->SetConstantBufferInfo(block, 64);
    device->SetConstantBufferInfo(block, 64);
    // The key is the block together with its size: (A, 64), (A, 128) and (B, 64) give three
    // buffers, while the repeated (A, 64) adds none.
    device->SetConstantBufferInfo(block, 128);
    device->SetConstantBufferInfo(GetPropertyID("TestBlockB"), 64);
    const ConstantBuffersGLES& buffers = Device3().GetConstantBuffers();
    ASSERT_EQ(3u, buffers.Count()) << "a pair already registered is ignored";
    const GLuint first = buffers.GetBuffer(0);
    GLint size = 0;
    // The size query works on the buffer bound to the target, hence the bind before it and the
    // unbind after.
    glBindBuffer(GL_UNIFORM_BUFFER, first);
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    EXPECT_EQ(64, size);
    {
        LogCapture log;
        device->SetConstantBufferInfo(block, 0);
        EXPECT_EQ(1u, log.Count()) << "an empty block is refused";
    }
    EXPECT_EQ(3u, buffers.Count());

    GLESShellServices shell;
    shell.queryContext = QueryRecreatedContext;
    SetGLESShellServices(shell);
    s_Recreated = true;
    ASSERT_TRUE(device->HandleInvalidState());
    s_Recreated = false;
    ASSERT_EQ(3u, buffers.Count());
    // The context is only reported as recreated, so the old buffer still exists and GL cannot hand
    // out its name again. That makes the comparison reliable.
    EXPECT_NE(first, buffers.GetBuffer(0)) << "a new buffer for the new context";
    EXPECT_TRUE(buffers.IsDirty(0)) << "filled from the CPU copy at the next upload";
    EXPECT_EQ(GL_TRUE, glIsBuffer(first)) << "the gone name is not deleted: it may be another's now";
    // Puts default services back, so that later context queries no longer reach this test's
    // callback.
    SetGLESShellServices(GLESShellServices());
}

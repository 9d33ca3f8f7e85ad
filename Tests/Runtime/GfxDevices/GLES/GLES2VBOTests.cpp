/*
 * Draws a small two-quad mesh through GLES2VBO on a real GL context and checks both the pixels
 * read back and the counters of a recording device. The fixture links a pass-through program,
 * builds the vertices and describes them in a layout that points into its own vector. Upload then
 * sets the stream mode, sends vertices and sends indices, in that order, and the tests draw with
 * DrawRange. The stream mode decides whether the mesh lives in GL buffers or client memory and
 * whether a CPU copy survives, which in turn decides what can be locked or rebuilt after a context
 * loss.
 */
#include "Runtime/GfxDevices/GLES/GLES2VBO.h"

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"
#include "Tests/Support/GLES/LinkedTestProgram.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Positions pass through untransformed, so the mesh coordinates are already clip space. The
// attribute is a vec4 fed with three floats; GL fills the missing w with 1.
const char* const kVertexText = R"(
attribute highp vec4 _glesVertex;
attribute lowp vec4 _glesColor;
varying lowp vec4 color;
void main() { gl_Position = _glesVertex; color = _glesColor; }
)";
const char* const kFragmentText = "varying lowp vec4 color; void main() { gl_FragColor = color; }";

struct Vertex
{
    float position[3];
    uint8_t color[4];
};

// Two green quads side by side covering the lower half of the target, in one stream.
class VBOFixture : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the GL
        // calls below would run with no context.
        if (IsSkipped())
            return;
        m_Program = LinkTestProgram(kVertexText, kFragmentText);
        ASSERT_NE(0u, m_Program);
        UseProgramCached(state, m_Program);
        DisableAllVertexAttribArrays(state);
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);

        const float xs[3] = {-1, 0, 1};
        for (int i = 0; i < 3; ++i)
        {
            // Each pass adds a bottom vertex and then one at mid height, so even indices lie on
            // the lower edge and odd ones on y = 0. The left quad is 0, 2, 3, 1 and the right one
            // 2, 4, 5, 3.
            vertices.push_back({{xs[i], -1, 0}, {0, 255, 0, 255}});
            vertices.push_back({{xs[i], 0, 0}, {0, 255, 0, 255}});
        }
        std::memset(&layout, 0, sizeof(layout));
        layout.channels[kShaderChannelVertex] = {0, offsetof(Vertex, position), kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = {0, offsetof(Vertex, color), kChannelFormatColor, 4};
        layout.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
        layout.streams[0].stride = sizeof(Vertex);
        // The layout borrows the vector's storage. A test that grows the vector has to set this
        // pointer again before it uploads.
        layout.data = reinterpret_cast<const uint8_t*>(vertices.data());
        layout.dataSize = int32_t(vertices.size() * sizeof(Vertex));
        layout.vertexCount = uint32_t(vertices.size());
    }
    void TearDown() override
    {
        // The program is still 0 when SetUp was skipped or linking failed, and then no GL call is
        // made here.
        if (m_Program != 0)
        {
            DisableAllVertexAttribArrays(state);
            // GL only flags a program for deletion while it is current, so it is unbound first.
            glUseProgram(0);
            glDeleteProgram(m_Program);
        }
        GLESTest::TearDown();
    }
    void Upload(GLES2VBO& vbo, VBOStreamMode mode, const std::vector<uint16_t>& indices)
    {
        vbo.SetStreamMode(0, mode);
        vbo.UploadVertices(layout);
        vbo.UploadIndices({indices.data(), int32_t(indices.size()), 0});
    }
    static void ClearBlue()
    {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    RecordingGfxDevice device;
    DeviceStateGLES20 state;
    VertexChannelBindings bindings;
    VertexBufferData layout;
    std::vector<Vertex> vertices;
    GLuint m_Program = 0;
};

// Pixels are compared as 32-bit words with red in the lowest byte: 0xFF00FF00 is alpha 255, blue
// 0, green 255, red 0.
const uint32_t kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u;
} // namespace

TEST_F(VBOFixture, QuadsDrawAsTrianglesAfterTheOwnerFreedItsIndices)
{
    ReadbackTarget target(16, 16);
    ASSERT_TRUE(target.Complete());
    GLES2VBO vbo(device, state);
    {
        // The owner's array is gone before the draw; the buffer must not read it.
        std::vector<uint16_t> quads = {0, 2, 3, 1, 2, 4, 5, 3, 0, 0};
        Upload(vbo, kStreamModeNoAccess, quads);
        EXPECT_FALSE(vbo.NeedsIndexSourceData());
        // Freed memory often keeps its old contents, so the indices are overwritten first. A
        // buffer still pointing here would then draw with 65535 and not pass by luck.
        std::fill(quads.begin(), quads.end(), uint16_t(0xFFFF));
    }
    ClearBlue();
    // Ten indices: the remainder of two after the two quads is dropped.
    vbo.DrawRange(bindings, 0, 10, kPrimitiveQuads, 0, 6);
    EXPECT_EQ(kGreen, target.Pixel(2, 2));
    EXPECT_EQ(kGreen, target.Pixel(13, 5));
    EXPECT_EQ(kBlue, target.Pixel(8, 13));
    EXPECT_EQ(1u, device.GetFrameStats().drawCalls);
    EXPECT_EQ(4u, device.GetFrameStats().primitives);
}

TEST_F(VBOFixture, StaticMeshDropsItsCopyAndCannotBeLockedWithoutMapping)
{
    // Both ways of mapping are turned off before the buffer object exists. The fixture resets the
    // capabilities in SetUp and TearDown, so the change does not reach other tests.
    GetGraphicsCapsGLES().canMapBuffer = GetGraphicsCapsGLES().canMapBufferRange = false;
    GLES2VBO vbo(device, state);
    Upload(vbo, kStreamModeNoAccess, {0, 1, 2});
    EXPECT_TRUE(vbo.UsesVertexBuffer());
    EXPECT_NE(0u, vbo.GetVertexBufferName(0));
    EXPECT_EQ(nullptr, vbo.GetBufferedData());
    EXPECT_FALSE(vbo.NeedsVertexSourceData());
    StreamLock lock{};
    // With no CPU copy and no mapping there is no memory to hand out, so the lock has to fail.
    EXPECT_FALSE(vbo.LockStream(lock, 0));
    EXPECT_EQ(1u, device.GetFrameStats().vertexUploads);
    EXPECT_EQ(1u, device.GetFrameStats().indexUploads);
    // Three 16-bit indices make six bytes.
    EXPECT_EQ(6u, device.GetFrameStats().indexUploadBytes);
}

TEST_F(VBOFixture, DynamicStreamsCycleThreeBuffersUntilTheModeChanges)
{
    // Large enough to live in GL buffers.
    while (vertices.size() * sizeof(Vertex) <= 1024)
        vertices.push_back(vertices.back());
    // Growing the vector may have moved its storage, so the pointer is taken again. The loop stops
    // at 65 vertices of 16 bytes, 1,040 bytes, because 64 vertices are exactly 1,024 and still
    // meet its condition.
    layout.data = reinterpret_cast<const uint8_t*>(vertices.data());
    layout.vertexCount = uint32_t(vertices.size());
    GLES2VBO vbo(device, state);
    Upload(vbo, kStreamModeWriteDiscard, {0, 1, 2});
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(0u, vbo.GetVertexBufferName(i));
    StreamLock lock{};
    // One lock and unlock is enough to move the current buffer from index 0 to index 1.
    ASSERT_TRUE(vbo.LockStream(lock, 0));
    vbo.UnlockStream(0);
    EXPECT_EQ(1, vbo.GetCurrentVertexBuffer());

    // Uploading again in another mode has to give up the two spare buffers of the cycle and keep a
    // single one.
    Upload(vbo, kStreamModeWritePersist, {0, 1, 2});
    EXPECT_NE(0u, vbo.GetVertexBufferName(0));
    EXPECT_EQ(0u, vbo.GetVertexBufferName(1));
    EXPECT_EQ(0u, vbo.GetVertexBufferName(2));
    EXPECT_NE(nullptr, vbo.GetBufferedData()) << "writable streams keep their copy";
}

TEST_F(VBOFixture, SmallDynamicMeshDrawsFromClientMemory)
{
    ReadbackTarget target(16, 16);
    GLES2VBO vbo(device, state);
    // Vertices and indices choose their storage separately: the stream mode covers the 96 vertex
    // bytes, and this flag lets the indices stay in client memory too.
    vbo.SetIndicesDynamic(true);
    Upload(vbo, kStreamModeWriteDiscard, {0, 2, 1, 2, 3, 1});
    EXPECT_FALSE(vbo.UsesVertexBuffer());
    EXPECT_FALSE(vbo.UsesIndexBuffer());
    EXPECT_EQ(0u, vbo.GetVertexBufferName(0));
    vbo.ReleaseSourceData(); // refused: the draw reads the copy
    ClearBlue();
    // Only the left quad is indexed, so pixel (13, 5) in the right half keeps the blue of the
    // clear.
    vbo.DrawRange(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(kGreen, target.Pixel(2, 2));
    EXPECT_EQ(kBlue, target.Pixel(13, 5));
}

TEST_F(VBOFixture, IndexRangeBeyondTheUploadIsRefused)
{
    GLES2VBO vbo(device, state);
    Upload(vbo, kStreamModeNoAccess, {0, 1, 2});
    LogCapture log;
    // Starting at index 2 and taking three would read indices 2 to 4, but only 0 to 2 were
    // uploaded. The whole draw is refused, not shortened.
    vbo.DrawRange(bindings, 2, 3, kPrimitiveTriangles, 0, 3);
    EXPECT_TRUE(log.Contains("outside the 3 uploaded indices"));
    EXPECT_EQ(0u, device.GetFrameStats().drawCalls);
}

TEST_F(VBOFixture, LostBuffersAreRebuiltFromWhatIsStillHeld)
{
    ReadbackTarget target(16, 16);
    for (const VBOStreamMode mode : {kStreamModeNoAccess, kStreamModeWritePersist})
    {
        SCOPED_TRACE(int(mode));
        GLES2VBO vbo(device, state);
        Upload(vbo, mode, {0, 2, 1, 2, 3, 1});
        vbo.MarkBuffersLost();
        EXPECT_TRUE(vbo.IsBufferLost());
        EXPECT_TRUE(vbo.IsIndexBufferLost());

        vbo.RecreateBuffers();
        EXPECT_FALSE(vbo.IsIndexBufferLost()) << "indices are always kept";
        // A static stream kept no copy: the owner has to upload again.
        EXPECT_EQ(mode == kStreamModeNoAccess, vbo.IsBufferLost());
        // Both passes share one recording device, so the counters restart here and the draw call
        // expected below belongs to this pass alone.
        device.GetFrameStats().ResetCounters();
        ClearBlue();
        // In the static pass the vertices are still lost, so this draw must be dropped and leave
        // the blue clear. In the persistent pass it must draw as before the loss.
        vbo.DrawRange(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(mode == kStreamModeNoAccess ? 0u : 1u, device.GetFrameStats().drawCalls);
        EXPECT_EQ(mode == kStreamModeNoAccess ? kBlue : kGreen, target.Pixel(2, 2));
    }
}

TEST_F(VBOFixture, GLBuffersAreTrackedUntilDeletedOrLost)
{
    // Other allocations may already be registered, so the checks compare against this starting
    // total and not against zero.
    const size_t before = GetRegisteredExternalAllocationTotal();
    {
        GLES2VBO vbo(device, state);
        Upload(vbo, kStreamModeWritePersist, {0, 1, 2});
        // Six vertices of 16 bytes and three 16-bit indices: 96 + 6 = 102 bytes on top of the
        // starting total.
        EXPECT_EQ(before + size_t(layout.dataSize) + 6, GetRegisteredExternalAllocationTotal());
        vbo.MarkBuffersLost();
        EXPECT_EQ(before, GetRegisteredExternalAllocationTotal()) << "lost buffers hold nothing";
        // The persistent mode kept its vertex copy, so both buffers come back without a new upload
        // and are counted again.
        vbo.RecreateBuffers();
        EXPECT_EQ(before + size_t(layout.dataSize) + 6, GetRegisteredExternalAllocationTotal());
    }
    EXPECT_EQ(before, GetRegisteredExternalAllocationTotal());
}

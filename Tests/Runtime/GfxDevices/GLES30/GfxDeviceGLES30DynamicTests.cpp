// The OpenGL ES 3.0 device's per-frame geometry: dynamic chunks and begin/vertex/end runs.
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"

#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES30/DynamicGLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/ImmediateModeGLES3.h"
#include "Tests/Runtime/GfxDevices/GLES/GLCallCounter.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// Colours as Pixel returns them, 0xAABBGGRR.
const uint32_t kOpaqueGreen = 0xFF00FF00u, kOpaqueBlack = 0xFF000000u;
const uint32_t kPositionColor = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

// The tests write chunk memory through this struct, so it has to match the layout the device gives
// to these two channels: 12 bytes of position and 4 of colour.
struct ChunkVertex
{
    float position[3];
    uint8_t color[4];
};
static_assert(sizeof(ChunkVertex) == 16, "the default layout of position and colour");

struct Point
{
    float x, y;
};
// In this order the quad index pattern and the index list below both cover the whole target.
const Point kCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
// Two triangles that share the diagonal from corner 0 to corner 2.
const uint16_t kSquare[6] = {0, 1, 2, 2, 3, 0};

// A file-level flag, because the shell's callback is a plain function with no argument to carry
// test data. It is true only while LoseContext runs.
bool s_Recreated = false;
void QueryRecreatedContext(bool* usable, bool* recreated)
{
    *usable = true;
    *recreated = s_Recreated;
}
} // namespace

// Draws green geometry over the whole target through the device's two per-frame paths, dynamic
// chunks and immediate runs. The helpers assert inside themselves, and a fatal failure there
// returns from the helper but not from the test that called it.
class GLES30Dynamic : public GLES30Device
{
  protected:
    DynamicGLES3VBO& Dynamic() { return static_cast<DynamicGLES3VBO&>(device->GetDynamicVBO()); }

    // A green chunk over the whole target: the corners repeated, the square's indices repeated.
    void DrawChunk(int mode, uint32_t vertices, uint32_t indices)
    {
        void* vertexMemory = nullptr;
        uint16_t* indexMemory = nullptr;
        // The order is fixed: acquire, write, commit, draw. The memory may be a mapped GL buffer,
        // so nothing may be written to it after the commit.
        ASSERT_TRUE(Dynamic().AcquireChunk(kPositionColor, vertices, indices, mode, &vertexMemory, &indexMemory));
        ASSERT_NE(nullptr, vertexMemory);
        ChunkVertex* v = static_cast<ChunkVertex*>(vertexMemory);
        for (uint32_t i = 0; i < vertices; ++i)
            v[i] = {{kCorners[i % 4].x, kCorners[i % 4].y, 0}, {0, 255, 0, 255}};
        // Modes without indices, such as kDrawQuads, may come with an index count that is not used
        // here.
        if (DynamicVBO::ModeUsesIndices(mode) && indices != 0)
        {
            ASSERT_NE(nullptr, indexMemory);
            for (uint32_t i = 0; i < indices; ++i)
                indexMemory[i] = kSquare[i % 6];
        }
        Dynamic().CommitChunk(vertices, indices);
        Dynamic().DrawLastChunk(bindings);
    }

    // Quads of four corners each cover the whole target. As triangles, the corners 0 1 2 cover the
    // half above the diagonal and 3 0 1 the half to the lower left, so tests pick pixels that lie
    // inside those.
    void DrawImmediate(GfxPrimitiveType mode, uint32_t vertices)
    {
        device->ImmediateColor(0, 1, 0, 1);
        device->ImmediateBegin(mode);
        for (uint32_t i = 0; i < vertices; ++i)
            device->ImmediateVertex(kCorners[i % 4].x, kCorners[i % 4].y, 0);
        device->ImmediateEnd();
    }

    // Acts out a lost context: the real one stays alive, but the shell reports it as recreated,
    // which makes the device drop everything it holds. Afterwards the default services are put
    // back.
    void LoseContext()
    {
        GLESShellServices shell;
        shell.queryContext = QueryRecreatedContext;
        SetGLESShellServices(shell);
        s_Recreated = true;
        ASSERT_TRUE(device->HandleInvalidState());
        s_Recreated = false;
        SetGLESShellServices(GLESShellServices());
    }

    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::GetPool();
};

TEST_F(GLES30Dynamic, ChunksOfAKilobyteGoToPooledBuffersAndSmallerOnesStayInCPUMemory)
{
    struct PlacementCase
    {
        bool mapping;
        uint32_t vertices, indices; // 16-byte vertices, 2-byte indices
        int vertexKind, indexKind;  // -1: CPU memory
    };
    // Vertices and indices are placed separately, so one chunk can have one part in a pooled
    // buffer and the other in CPU memory. The size is compared after rounding up: 63 vertices
    // reach 1,024 bytes, while the 960 bytes of 60 vertices do not.
    const PlacementCase cases[] = {
        {true, 100, 6, kBufferDynamicVertices, -1},                       // 1,600 and 12 bytes
        {true, 60, 600, -1, kBufferDynamicIndices},                       // 960 and 1,200 bytes
        {true, 63, 6, kBufferDynamicVertices, -1},                        // 1,008 bytes round up to 1,024
        {false, 100, 600, kBufferDynamicVertices, kBufferDynamicIndices}, // uploaded when committed
        {false, 60, 6, -1, -1},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vertices << " vertices, " << c.indices << " indices, mapping "
                                        << c.mapping);
        // Without mapping, the chunk is written to CPU memory first and large parts go to a pooled
        // buffer at the commit; the end result has to be the same.
        GetGraphicsCapsGLES30().useMapBufferRange = c.mapping;
        ClearTo(0, 0, 0);
        device->GetFrameStats().ResetCounters();
        DrawChunk(kDrawIndexedTriangles, c.vertices, c.indices);
        EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8));
        EXPECT_EQ(1u, device->GetFrameStats().drawCalls);
        EXPECT_EQ(c.indices / 3, device->GetFrameStats().primitives);
        EXPECT_GT(device->GetFrameStats().drawTime, 0) << "the draw's ticks are counted";
        // A null buffer means that this part was drawn from CPU memory.
        const DataBufferGLES30* vertices = Dynamic().GetVertexBuffer();
        const DataBufferGLES30* indices = Dynamic().GetIndexBuffer();
        ASSERT_EQ(c.vertexKind >= 0, vertices != nullptr);
        ASSERT_EQ(c.indexKind >= 0, indices != nullptr);
        if (vertices != nullptr)
        {
            EXPECT_EQ(unsigned(c.vertexKind), vertices->GetKind());
            EXPECT_EQ(pool.GetFrame(), vertices->GetUsedFrame()) << "the draw keeps it from reuse for two frames";
        }
        if (indices != nullptr)
        {
            EXPECT_EQ(unsigned(c.indexKind), indices->GetKind());
        }
        EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
    }
}

TEST_F(GLES30Dynamic, EachModeDrawsAndCountsItsPrimitives)
{
    struct ModeCase
    {
        int mode;
        uint32_t vertices, indices, primitives;
    };
    // Quads count as two triangles each, so 8 vertices give 4 primitives. Six indices are 2
    // triangles or 3 lines. A strip of one index gives 0: subtracting 2 from an unsigned 1 without
    // a check would wrap to a huge count.
    const ModeCase cases[] = {
        {kDrawIndexedTriangles, 4, 6, 2},     {kDrawTriangleStrip, 4, 0, 2}, {kDrawQuads, 8, 0, 4},
        {kDrawIndexedTriangleStrip, 4, 1, 0}, {kDrawIndexedLines, 4, 6, 3},  {kDrawIndexedPoints, 4, 5, 5},
        {kDrawIndexedQuads, 4, 6, 2},
    };
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(c.mode);
        device->GetFrameStats().ResetCounters();
        DrawChunk(c.mode, c.vertices, c.indices);
        EXPECT_EQ(1u, device->GetFrameStats().drawCalls);
        EXPECT_EQ(c.primitives, device->GetFrameStats().primitives);
        EXPECT_EQ(c.vertices, device->GetFrameStats().vertices);
    }
    ClearTo(0, 0, 0);
    DrawChunk(kDrawQuads, 8, 0);
    EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8)) << "quads through the shared index buffer";

    // The quad indices grow to the largest quad chunk and are reused for smaller ones.
    const DataBufferGLES30* quads = Dynamic().GetQuadIndexBuffer();
    ASSERT_NE(nullptr, quads);
    EXPECT_EQ(unsigned(kBufferStaticIndices), quads->GetKind());
    // 8 vertices are 2 quads of 6 indices at 2 bytes each, 24 bytes; the 400 vertices below are
    // 100 quads and need 1,200.
    EXPECT_EQ(24, quads->GetSize());
    DrawChunk(kDrawQuads, 400, 0);
    // Asked for again, because growing may have replaced the buffer that `quads` points to.
    const DataBufferGLES30* grown = Dynamic().GetQuadIndexBuffer();
    EXPECT_EQ(1200, grown->GetSize());
    DrawChunk(kDrawQuads, 8, 0);
    EXPECT_EQ(grown, Dynamic().GetQuadIndexBuffer());
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());

    // Nothing written, nothing drawn.
    device->GetFrameStats().ResetCounters();
    DrawChunk(kDrawIndexedTriangles, 0, 0);
    // Four vertices without an index draw nothing either, since this mode takes its count from the
    // indices.
    DrawChunk(kDrawIndexedTriangles, 4, 0);
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls);
}

TEST_F(GLES30Dynamic, ARefusedMappingWritesIntoCPUMemoryAndStillDraws)
{
    DrawChunk(kDrawIndexedTriangles, 100, 6);
    const DataBufferGLES30* first = Dynamic().GetVertexBuffer();
    ASSERT_NE(nullptr, first);
    // The GL name is kept because the record belongs to the pool once the next chunk is acquired.
    const GLuint name = first->GetName();
    // Its 64 bytes of vertices stay in CPU memory, so this chunk takes no vertex buffer from the
    // pool.
    DrawChunk(kDrawIndexedTriangles, 4, 6); // hands the first buffer back to the pool
    // Two frame ends move the drawn buffer from the pending to the free list, where the next
    // request of 1,600 bytes finds it.
    device->EndFrame();
    device->EndFrame();
    // Mapped by someone else, the free buffer cannot be mapped again for the next chunk.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // GL refuses to map a buffer that is already mapped: the call returns null and sets an error.
    ASSERT_NE(nullptr, glMapBufferRange(GL_ARRAY_BUFFER, 0, 64, GL_MAP_WRITE_BIT));
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    void* vertexMemory = nullptr;
    uint16_t* indexMemory = nullptr;
    ASSERT_TRUE(Dynamic().AcquireChunk(kPositionColor, 100, 6, kDrawIndexedTriangles, &vertexMemory, &indexMemory));
    ASSERT_NE(nullptr, vertexMemory) << "the chunk is given CPU memory instead";
    EXPECT_EQ(nullptr, Dynamic().GetVertexBuffer());
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError()) << "the refusal is not left for the next caller";
    // Unmapped before the commit, since GL allows neither glBufferSubData nor drawing on a buffer
    // mapped this way.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    ChunkVertex* v = static_cast<ChunkVertex*>(vertexMemory);
    // Written by hand instead of through DrawChunk, because the checks above have to come between
    // acquiring and committing.
    for (int i = 0; i < 100; ++i)
        v[i] = {{kCorners[i % 4].x, kCorners[i % 4].y, 0}, {0, 255, 0, 255}};
    std::copy(kSquare, kSquare + 6, indexMemory);
    Dynamic().CommitChunk(100, 6);
    ClearTo(0, 0, 0);
    Dynamic().DrawLastChunk(bindings);
    EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8));
    ASSERT_NE(nullptr, Dynamic().GetVertexBuffer()) << "1,600 bytes are uploaded into a pooled buffer";
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
}

TEST_F(GLES30Dynamic, WarmFramesMakeNoBuffers)
{
    // Taken at the start of frame 3 and compared after frame 5, so three full frames have to get
    // by on recycled buffers.
    GLCallCounts warm{};
    for (int frame = 0; frame < 6; ++frame)
    {
        SCOPED_TRACE(frame);
        // A released buffer comes back two frames on: from the third frame on all are recycled.
        if (frame == 3)
            warm = GetGLCallCounts();
        device->BeginFrame();
        for (int mode : {kDrawIndexedTriangles, kDrawTriangleStrip, kDrawQuads, kDrawIndexedLines})
            for (uint32_t vertices : {4u, 200u})
                DrawChunk(mode, vertices, 600);
        ClearTo(0, 0, 0);
        DrawImmediate(kPrimitiveQuads, 8); // 3,296 bytes: through a pooled buffer
        EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8));
        device->EndFrame();
    }
    const GLCallCounts now = GetGLCallCounts();
    EXPECT_EQ(warm.generatedNames, now.generatedNames);
    // Equal upload counts show that recycled buffers also keep their storage instead of having it
    // specified again.
    EXPECT_EQ(warm.dataUploads, now.dataUploads);
}

TEST_F(GLES30Dynamic, ALostContextForgetsTheHeldBuffersWithoutPoolingThem)
{
    // 100 vertices are 1,600 bytes, enough for a pooled buffer, and the quad mode adds the chunk
    // path's index buffer. The immediate run fills a quad index buffer of its own.
    DrawChunk(kDrawQuads, 100, 0);
    DrawImmediate(kPrimitiveQuads, 8);
    ASSERT_NE(nullptr, Dynamic().GetVertexBuffer());
    ASSERT_NE(nullptr, Device3().GetImmediate3().GetQuadIndexBuffer());
    LoseContext();
    EXPECT_EQ(nullptr, Dynamic().GetVertexBuffer());
    EXPECT_EQ(nullptr, Dynamic().GetQuadIndexBuffer());
    EXPECT_EQ(nullptr, Device3().GetImmediate3().GetQuadIndexBuffer());
    EXPECT_EQ(0u, pool.GetPendingCount()) << "a gone name must never be handed out again";
    // The free lists have to be empty as well, or a later request could be given a name from the
    // lost context.
    for (uint32_t kind = 0; kind < kBufferKindCountGLES30; ++kind)
        EXPECT_EQ(0u, pool.GetFreeCount(kind)) << kind;

    // Both paths have to rebuild what they dropped, the quad index buffers included.
    for (GfxPrimitiveType mode : {kPrimitiveQuads, kPrimitiveTriangles})
    {
        ClearTo(0, 0, 0);
        DrawChunk(mode == kPrimitiveQuads ? kDrawQuads : kDrawIndexedTriangles, 100, 6);
        EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8)) << "chunk " << int(mode);
        // Cleared again, so that green can only come from the immediate run and not from the chunk
        // before it.
        ClearTo(0, 0, 0);
        DrawImmediate(mode, mode == kPrimitiveQuads ? 8 : 6);
        EXPECT_EQ(kOpaqueGreen, target->Pixel(3, 3)) << "immediate " << int(mode);
    }
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
}

using GLES30Immediate = GLES30Dynamic;

TEST_F(GLES30Immediate, RunsOf2048BytesAndMoreDrawFromAPooledBuffer)
{
    struct RunCase
    {
        GfxPrimitiveType mode;
        uint32_t vertices; // of 412 bytes
        uint32_t primitives;
        bool pooled;
    };
    // 4 vertices are 1,648 bytes and stay below the limit; 6 are 2,472 and 8 are 3,296, which go
    // to a pooled buffer.
    const RunCase cases[] = {
        {kPrimitiveTriangles, 3, 1, false}, {kPrimitiveTriangles, 6, 2, true}, {kPrimitiveTriangleStrip, 4, 2, false},
        {kPrimitiveQuads, 4, 2, false},     {kPrimitiveQuads, 8, 4, true},     {kPrimitiveLines, 2, 1, false},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mode) << ", " << c.vertices << " vertices");
        ClearTo(0, 0, 0);
        device->GetFrameStats().ResetCounters();
        const size_t pending = pool.GetPendingCount();
        DrawImmediate(c.mode, c.vertices);
        // The two line vertices run along the left edge of the target, where no fixed pixel is
        // sure to be covered.
        if (c.mode != kPrimitiveLines)
        {
            // Three vertices fill only the half above the diagonal, and (1, 3) lies in it, so one
            // pixel serves all the filled modes.
            EXPECT_EQ(kOpaqueGreen, target->Pixel(1, 3));
        }
        EXPECT_EQ(1u, device->GetFrameStats().drawCalls);
        EXPECT_EQ(c.primitives, device->GetFrameStats().primitives);
        // The buffer is released right after the draw, so it shows up on the pending list at once.
        EXPECT_EQ(pending + (c.pooled ? 1 : 0), pool.GetPendingCount()) << "a drawn pooled run waits out the GPU";
        EXPECT_EQ(0u, Device3().GetImmediate3().GetVertexCount());
    }
    const DataBufferGLES30* quads = Device3().GetImmediate3().GetQuadIndexBuffer();
    ASSERT_NE(nullptr, quads);
    EXPECT_EQ(unsigned(kBufferStaticIndices), quads->GetKind());
    // The index buffer is made at full size even though these runs had at most two quads: 512 × 6
    // indices × 2 bytes are 6,144 bytes.
    EXPECT_EQ(int(ImmediateModeGLES3::kQuadIndexBytes), quads->GetSize()) << "512 quads";

    device->GetFrameStats().ResetCounters();
    device->ImmediateBegin(kPrimitiveTriangles);
    device->ImmediateEnd();
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls) << "an empty run draws nothing";
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
}

TEST_F(GLES30Immediate, LongQuadRunsSplitAndDrawEveryQuad)
{
    ClearTo(0, 0, 0);
    device->GetFrameStats().ResetCounters();
    DrawImmediate(kPrimitiveQuads, 2400);
    // 2,044 vertices are 511 quads and the remaining 356 are 89, together 600 quads or 1,200
    // triangles. The split falls on a multiple of four, so no quad is cut in two.
    EXPECT_EQ(2u, device->GetFrameStats().drawCalls) << "split after 2,044 vertices";
    EXPECT_EQ(1200u, device->GetFrameStats().primitives);
    EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8));
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
}

TEST_F(GLES30Immediate, TexCoordAllReachesTheCapabilityLimitAndUnknownUnitsAreRefused)
{
    // With a limit of 12 the units 0 to 11 are written, and unit 12 keeps its zeros.
    GetGraphicsCaps().maxTexCoords = 12;
    device->ImmediateTexCoordAll(1, 2, 3);
    // A reference to the live vertex, so the checks below see later changes without fetching it
    // again.
    const ImmediateVertexGLES3& current = Device3().GetImmediate3().GetCurrent();
    EXPECT_EQ(3.0f, current.texCoords[11][2]);
    EXPECT_EQ(0.0f, current.texCoords[12][0]);

    LogCapture log;
    // Unit 8 was reached by the call for all units but is refused when named alone, and its
    // earlier value of 1 stays.
    device->ImmediateTexCoord(8, 9, 9, 9);
    EXPECT_TRUE(log.Contains("Invalid unit for texcoord")) << log.All();
    EXPECT_EQ(1.0f, current.texCoords[8][0]);

    const float half[4] = {0.5f, 2, -1, 1};
    device->SetColor(half);
    // 0.5 × 255 is 127.5 and is cut to 127, not rounded; 2 and -1 are clamped to 255 and 0.
    EXPECT_EQ(127, current.color[0]) << "the device colour is the immediate colour";
    EXPECT_EQ(255, current.color[1]);
    EXPECT_EQ(0, current.color[2]);
}

// The OpenGL ES 2.0 device's begin/vertex/end drawing and its dynamic chunk buffer.
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"

#include <vector>

#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLES/ImmediateModeGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/TextureStage.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES/GLCallCounter.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
using GLES20Immediate = GLES20Device;

struct Point
{
    float x, y;
};

// The words hold red in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque red and
// 0xFF00FF00 opaque green.
const uint32_t kOpaqueRed = 0xFF0000FFu, kOpaqueGreen = 0xFF00FF00u, kOpaqueBlack = 0xFF000000u;

// The device-space centre of pixel (x, y) of the 16×16 target.
float Centre(int pixel)
{
    // Eight pixels span one unit of device space. Pixel 4 gives 4.5 / 8 - 1 = -0.4375, the middle
    // of its row, so a line drawn there does not fall on the border between two rows.
    return (float(pixel) + 0.5f) / 8.0f - 1.0f;
}
} // namespace

TEST_F(GLES20Immediate, CurrentValuesClampAndRejectUnknownUnits)
{
    // Out-of-range channels are clamped, 1.5 to 255 and -0.2 to 0. The 0.5 becomes 127.5 and is
    // cut to 127, not rounded up.
    device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    // This is a reference to the live values, so the later calls in this test show up through it
    // without fetching it again.
    const ImmediateVertexGLES2& current = device->GetImmediate().GetCurrent();
    EXPECT_EQ(255, current.color[0]);
    EXPECT_EQ(0, current.color[1]);
    EXPECT_EQ(127, current.color[2]);
    EXPECT_EQ(255, current.color[3]);
    const float green[4] = {0, 1, 0, 1};
    device->SetColor(green);
    EXPECT_EQ(255, current.color[1]) << "the device colour is the immediate colour too";

    // All units first get (1, 2, 3), then unit 7 alone is changed. Unit 8 is one past the last
    // valid unit, so its call must log and leave the others as they were, which units 0, 6 and 7
    // confirm.
    device->ImmediateTexCoordAll(1, 2, 3);
    device->ImmediateTexCoord(7, 4, 5, 6);
    LogCapture log;
    device->ImmediateTexCoord(8, 9, 9, 9);
    EXPECT_TRUE(log.Contains("Invalid unit for texcoord")) << log.All();
    EXPECT_EQ(1.0f, current.texCoords[0][0]);
    EXPECT_EQ(4.0f, current.texCoords[7][0]);
    EXPECT_EQ(3.0f, current.texCoords[6][2]);

    device->ImmediateBegin(kPrimitiveTriangles);
    device->ImmediateEnd();
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls) << "an empty run draws nothing";
}

TEST_F(GLES20Immediate, EachModeDrawsItsPrimitivesAndCountsThem)
{
    struct ModeCase
    {
        GfxPrimitiveType mode;
        std::vector<Point> vertices;
        // A negative darkX means there is no dark pixel to check, as for the strip, which covers
        // the whole target.
        int litX, litY, darkX, darkY; // a pixel drawn and one left alone
        uint32_t primitives;
    };
    const float row4 = Centre(4);
    const ModeCase cases[] = {
        {kPrimitiveTriangles, {{-1, -1}, {1, -1}, {-1, 1}}, 1, 1, 14, 14, 1},
        {kPrimitiveTriangleStrip, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, 14, 14, -1, -1, 2},
        // Six vertices: one whole quad over the lower half; the half quad draws nothing.
        {kPrimitiveQuads, {{-1, -1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 0}, {-1, 1}}, 8, 2, 8, 12, 2},
        {kPrimitiveLines, {{-1, row4}, {1, row4}}, 8, 4, 8, 8, 1},
    };
    for (const ModeCase& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        ClearTo(0, 0, 0);
        // The counters are compared with exact values for one case, so they start from zero in
        // each pass.
        device->GetFrameStats().ResetCounters();
        device->ImmediateColor(0, 1, 0, 1);
        device->ImmediateBegin(c.mode);
        for (const Point& p : c.vertices)
            device->ImmediateVertex(p.x, p.y, 0);
        device->ImmediateEnd();
        EXPECT_EQ(kOpaqueGreen, target->Pixel(c.litX, c.litY));
        if (c.darkX >= 0)
        {
            EXPECT_EQ(kOpaqueBlack, target->Pixel(c.darkX, c.darkY));
        }
        EXPECT_EQ(1u, device->GetFrameStats().drawCalls);
        EXPECT_EQ(c.primitives, device->GetFrameStats().primitives);
        // Vertices are counted as submitted: the quad case reports six, although the last two
        // belong to no whole quad and only two triangles are drawn.
        EXPECT_EQ(uint32_t(c.vertices.size()), device->GetFrameStats().vertices);
        EXPECT_EQ(0u, device->GetImmediate().GetVertexCount()) << "the run is emptied";
    }
    // The quad case above needed indices to draw quads as triangles, so their buffer exists from
    // then on.
    EXPECT_NE(0u, device->GetImmediate().GetQuadIndexBuffer());

    // Modes without a GL form draw and count nothing.
    device->GetFrameStats().ResetCounters();
    // Two vertices would be enough for a line strip, so the missing draw call comes from the mode
    // and not from a run that is too short.
    for (GfxPrimitiveType mode : {kPrimitiveLineStrip, kPrimitivePoints})
    {
        device->ImmediateBegin(mode);
        device->ImmediateVertex(0, 0, 0);
        device->ImmediateVertex(1, 1, 0);
        device->ImmediateEnd();
    }
    EXPECT_EQ(0u, device->GetFrameStats().drawCalls);

    // A recreated context loses the quad indices; the next quad run makes them again.
    device->ReloadResources();
    EXPECT_EQ(0u, device->GetImmediate().GetQuadIndexBuffer());
    ClearTo(0, 0, 0);
    device->ImmediateBegin(kPrimitiveQuads);
    for (const Point& p : std::vector<Point>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
        device->ImmediateVertex(p.x, p.y, 0);
    device->ImmediateEnd();
    // This pixel lies in the upper half, which the earlier quad case left dark, so green here can
    // only come from the quad drawn after the reload.
    EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 12));
}

TEST_F(GLES20Immediate, LongTriangleRunsSplitAfterAWholeTriangleAndDrawEveryOne)
{
    // 700 triangles; all but 681 (the last of the first run) and 682 (the first of the second)
    // have no area. 681 is red over the lower left, 682 green over the upper right.
    ClearTo(0, 0, 0);
    device->ImmediateBegin(kPrimitiveTriangles);
    for (int triangle = 0; triangle < 700; ++triangle)
    {
        if (triangle == 681 || triangle == 682)
        {
            // The sign mirrors one triangle into the other. With s = 1 the corners are (-1, -1),
            // (1, -1), (-1, 1), the lower left half; with s = -1 they are (1, 1), (-1, 1), (1,
            // -1), the upper right half.
            const float s = triangle == 681 ? 1.0f : -1.0f;
            device->ImmediateColor(triangle == 681 ? 1.0f : 0.0f, triangle == 682 ? 1.0f : 0.0f, 0, 1);
            device->ImmediateVertex(-s, -s, 0);
            device->ImmediateVertex(s, -s, 0);
            device->ImmediateVertex(-s, s, 0);
        }
        else
        {
            for (int v = 0; v < 3; ++v)
                device->ImmediateVertex(0, 0, 0);
        }
        if (triangle == 681)
        {
            // Triangles 0 to 681 make 682 × 3 = 2,046 vertices. The full run is not drawn when its
            // last vertex arrives but when the next one does, so there is no draw call yet.
            EXPECT_EQ(2046u, device->GetImmediate().GetVertexCount()) << "2,046 vertices are still one run";
            EXPECT_EQ(0u, device->GetFrameStats().drawCalls);
        }
        if (triangle == 682)
        {
            EXPECT_EQ(3u, device->GetImmediate().GetVertexCount()) << "the next vertex started a new run";
        }
    }
    device->ImmediateEnd();
    EXPECT_EQ(kOpaqueRed, target->Pixel(2, 2));
    EXPECT_EQ(kOpaqueGreen, target->Pixel(13, 13));
    // The runs hold 682 and 18 triangles, and together they must report all 700.
    EXPECT_EQ(2u, device->GetFrameStats().drawCalls);
    EXPECT_EQ(700u, device->GetFrameStats().primitives);
    EXPECT_EQ(2100u, device->GetFrameStats().vertices);
}

TEST_F(GLES20Immediate, LongStripsCarryTheirLastTwoVerticesIntoTheNextRun)
{
    // Every vertex sits at the lower-left corner but 2043 and 2044: only the triangles
    // (2042, 2043, 2044) and (2043, 2044, 2045), which straddle the split at 2,044, have area.
    ClearTo(0, 0, 0);
    // The first run holds vertices 0 to 2043 and the second starts again with 2042 and 2043. Since
    // 2042 is even, the alternating winding of the strip carries on unchanged. Without the two
    // repeated vertices, both visible triangles would be lost.
    device->ImmediateColor(0, 1, 0, 1);
    device->ImmediateBegin(kPrimitiveTriangleStrip);
    const int count = 2100;
    for (int v = 0; v < count; ++v)
    {
        if (v == 2043)
            device->ImmediateVertex(1, -1, 0);
        else if (v == 2044)
            device->ImmediateVertex(-1, 1, 0);
        else
            device->ImmediateVertex(-1, -1, 0);
    }
    device->ImmediateEnd();
    EXPECT_EQ(kOpaqueGreen, target->Pixel(3, 3));
    EXPECT_EQ(kOpaqueBlack, target->Pixel(14, 14));
    EXPECT_EQ(2u, device->GetFrameStats().drawCalls);
    // The runs draw 2,042 and 56 triangles, 2,098 in all. The repeated vertices must not add to
    // that count.
    EXPECT_EQ(uint32_t(count - 2), device->GetFrameStats().primitives) << "as one strip of all the vertices";
}

TEST_F(GLES20Immediate, DynamicChunksAndImmediateRunsMakeNoBuffersOnceWarm)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    // The struct is written straight into the chunk, so its members have to match the channels in
    // the mask: three position floats, then four colour bytes, 16 bytes in all.
    struct ChunkVertex
    {
        float position[3];
        uint8_t color[4];
    };
    const Point corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const GLCallCounts start = GetGLCallCounts();
    GLCallCounts warm{};
    void* firstVertices = nullptr;
    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE(frame);
        // Frame 0 may create what it needs. The counts taken here, before frame 1 does anything,
        // are the level that the remaining three frames must not exceed.
        if (frame == 1)
            warm = GetGLCallCounts();
        device->BeginFrame();
        for (int mode : {kDrawIndexedTriangles, kDrawTriangleStrip, kDrawQuads, kDrawIndexedLines})
        {
            void* vertices = nullptr;
            uint16_t* indices = nullptr;
            ASSERT_TRUE(dynamic.AcquireChunk(mask, 4, 6, mode, &vertices, &indices));
            if (frame == 0 && firstVertices == nullptr)
                firstVertices = vertices;
            // The pointer from the first chunk is compared across modes and frames alike, so the
            // memory may neither move nor grow for chunks of this size.
            EXPECT_EQ(firstVertices, vertices) << "the client memory is reused as it is";
            ChunkVertex* v = static_cast<ChunkVertex*>(vertices);
            for (int i = 0; i < 4; ++i)
                v[i] = {{corners[i].x, corners[i].y, 0}, {0, 255, 0, 255}};
            // As triangles the list covers the target with (0, 1, 2) and (2, 3, 0). As lines it
            // gives the left edge, a point and the bottom edge, which is why the centre pixel is
            // not checked for that mode.
            const uint16_t list[6] = {0, 1, 2, 2, 3, 0};
            if (indices != nullptr)
                std::copy(list, list + 6, indices);
            dynamic.CommitChunk(4, DynamicVBO::ModeUsesIndices(mode) ? 6 : 0);
            ClearTo(0, 0, 0);
            dynamic.DrawLastChunk(bindings);
            if (mode != kDrawIndexedLines)
            {
                // The strip leaves a wedge at the bottom uncovered, since these corners run round
                // the square and not in zigzag order. Pixel (8, 8) lies inside its second triangle
                // and is green in all three modes.
                EXPECT_EQ(kOpaqueGreen, target->Pixel(8, 8)) << mode;
            }
        }
        // Immediate quads keep an index buffer apart from the dynamic chunks, so the loop has to
        // warm up both.
        device->ImmediateBegin(kPrimitiveQuads);
        for (const Point& p : corners)
            device->ImmediateVertex(p.x, p.y, 0);
        device->ImmediateEnd();
        device->EndFrame();
    }
    EXPECT_EQ(start.generatedNames + 2, warm.generatedNames) << "the first frame made the two quad index buffers";
    const GLCallCounts now = GetGLCallCounts();
    EXPECT_EQ(warm.generatedNames, now.generatedNames);
    EXPECT_EQ(warm.dataUploads, now.dataUploads);
}

TEST_F(GLES20Immediate, TextureCoordinatesReachTheTexturedStage)
{
    // Red on the left, green on the right, sampled by a stage that replaces the vertex colour.
    const TextureID texture = device->CreateTextureID();
    GetGLTextureNameMap().Erase(texture); // the map outlives earlier tests' devices
    // Two RGBA texels in one row: the first red, the second green.
    const uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    device->UploadTexture2D(texture, 2, texels, 8, 2, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    ShaderKit::TextureStage stage;
    TextureCombinersHandle combiners = device->CreateTextureCombiners(1, &stage, nullptr, false, true);
    ASSERT_NE(nullptr, combiners);
    TexEnvData env{};
    env.textureID = texture;
    env.flags = 2 | kTexEnvIdentityMatrix;
    const float colors[1][4] = {{0, 0, 0, 0}};
    device->SetTextureCombinersThreadable(combiners, &env, colors);

    ClearTo(0, 0, 0);
    // The vertex colour is blue, a colour the texture does not hold, so a stage that let it
    // through would show up in both pixels.
    device->ImmediateColor(0, 0, 1, 1);
    device->ImmediateBegin(kPrimitiveQuads);
    const Point corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Point& p : corners)
    {
        // Maps -1..1 to 0..1. The coordinate has to be set before the vertex, because the vertex
        // call takes the current values with it.
        device->ImmediateTexCoord(0, (p.x + 1) / 2, (p.y + 1) / 2, 0);
        device->ImmediateVertex(p.x, p.y, 0);
    }
    device->ImmediateEnd();
    // The centre of pixel 2 is at u = 2.5 / 16, about 0.16, in the left texel; that of pixel 13 is
    // at about 0.84, in the right one.
    EXPECT_EQ(kOpaqueRed, target->Pixel(2, 8));
    EXPECT_EQ(kOpaqueGreen, target->Pixel(13, 8));
    device->DeleteTextureCombiners(combiners);
    device->DeleteTexture(texture);
}

/*
 * Draws one interleaved triangle through DrawBuffersGLES2 and checks the pixels, the frame
 * statistics and which attribute arrays GL has enabled afterwards; a last test checks how
 * topologies map to GL modes. The fixture links a program, makes it current through the state
 * cache, binds three channels and describes the vertex stream. Tests then alter the layout, the
 * device or the buffer and call Draw. The `state` member carries the mask of enabled arrays from
 * one Draw to the next, so a test that draws twice sees only the difference applied.
 */
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"

#include <cstring>

#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"
#include "Tests/Support/GLES/LinkedTestProgram.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// The normal is multiplied by zero so that the shader names all three attributes while the output
// stays the vertex colour.
const char* const kVertexText = R"(
attribute highp vec4 _glesVertex;
attribute lowp vec4 _glesColor;
attribute highp vec3 _glesNormal;
varying lowp vec4 color;
void main()
{
    gl_Position = _glesVertex;
    color = _glesColor + vec4(_glesNormal * 0.0, 0.0);
}
)";
const char* const kFragmentText = R"(
varying lowp vec4 color;
void main() { gl_FragColor = color; }
)";

// Position (3 floats), colour (4 bytes), normal (3 floats) interleaved in one stream.
struct Vertex
{
    // The offsets are 0, 12 and 16 and the stride is 28 bytes, with no padding between the
    // members.
    float position[3];
    uint8_t color[4];
    float normal[3];
};

// A device whose texture unit 0 generates coordinates from normals (a sphere map).
class SphereMapDevice : public RecordingGfxDevice
{
  public:
    // The answer for one unit and the answer for the device have to agree: unit 0 needs normals,
    // so the device as a whole does too.
    bool IsNormalRequiredForTexGenUnit(int unit) const override { return unit == 0; }
    bool IsNormalRequiredForTexGen() const override { return true; }
};

class VertexAttributes : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        // A skip in the base only returns from the base's SetUp, so it is tested again before GL
        // is touched.
        if (IsSkipped())
            return;
        m_Program = LinkTestProgram(kVertexText, kFragmentText);
        ASSERT_NE(0u, m_Program);
        UseProgramCached(state, m_Program);
        // Starts with no array enabled, so that the checks see only what Draw turned on.
        DisableAllVertexAttribArrays(state);

        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);
        bindings.Bind(kShaderChannelNormal, 3);

        // A triangle over the lower-left half of the target, red at every corner.
        const Vertex corners[3] = {{{-1, -1, 0}, {255, 0, 0, 255}, {0, 0, 1}},
                                   {{1, -1, 0}, {255, 0, 0, 255}, {0, 0, 1}},
                                   {{-1, 1, 0}, {255, 0, 0, 255}, {0, 0, 1}}};
        std::memcpy(m_Vertices, corners, sizeof(corners));
        // Channels and streams not filled in below stay zero and describe no data.
        std::memset(&layout, 0, sizeof(layout));
        layout.channels[kShaderChannelVertex] = {0, offsetof(Vertex, position), kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = {0, offsetof(Vertex, color), kChannelFormatColor, 4};
        layout.channels[kShaderChannelNormal] = {0, offsetof(Vertex, normal), kChannelFormatFloat, 3};
        layout.streams[0].channelMask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelNormal);
        layout.streams[0].stride = sizeof(Vertex);
        // Points at the member copy, because `corners` ends with SetUp while Draw reads the data
        // later.
        layout.data = reinterpret_cast<const uint8_t*>(m_Vertices);
        layout.vertexCount = 3;
    }
    void TearDown() override
    {
        // The program is still 0 after a skip or a failed link, and then there is nothing to undo.
        if (m_Program != 0)
        {
            DisableAllVertexAttribArrays(state);
            glUseProgram(0);
            glDeleteProgram(m_Program);
        }
        GLESTest::TearDown();
    }

    // With vertexBuffer 0 the vertices are read from layout.data in client memory; otherwise the
    // channel offsets count from the start of that GL buffer. The indices come from client memory
    // in both cases.
    void Draw(GfxDevice& device, GLuint vertexBuffer = 0)
    {
        DrawBuffersGLES2(device, state, layout, vertexBuffer, 0, bindings, kIndices, 3, kPrimitiveTriangles, 3);
    }
    // Asks GL itself rather than the mask in `state`, so a test can tell when the two differ.
    static bool AttributeEnabled(GLuint attribute)
    {
        GLint enabled = 0;
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }

    static constexpr uint16_t kIndices[3] = {0, 1, 2};
    DeviceStateGLES20 state;
    VertexChannelBindings bindings;
    VertexBufferData layout;
    Vertex m_Vertices[3];
    GLuint m_Program = 0;
};
// Before C++17 a static constexpr array needs this definition once its address is taken, as Draw
// does by passing it on.
constexpr uint16_t VertexAttributes::kIndices[3];
} // namespace

TEST_F(VertexAttributes, TriangleFromClientMemoryOrGLBufferReadsBack)
{
    for (const bool inGLBuffer : {false, true})
    {
        SCOPED_TRACE(inGLBuffer ? "GL buffer" : "client memory");
        ReadbackTarget target(16, 16);
        ASSERT_TRUE(target.Complete());
        GLuint buffer = 0;
        if (inGLBuffer)
        {
            glGenBuffers(1, &buffer);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, sizeof(m_Vertices), m_Vertices, GL_STATIC_DRAW);
        }
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        RecordingGfxDevice device;
        Draw(device, buffer);
        // Pixels read as 0xAABBGGRR. The slanted edge is x + y = 0: the centre of pixel 2 lies at
        // -0.69 on both axes, inside, and that of pixel 14 at 0.81, outside.
        EXPECT_EQ(0xFF0000FFu, target.Pixel(2, 2)) << "inside the triangle";
        EXPECT_EQ(0xFFFF0000u, target.Pixel(14, 14)) << "clear colour outside";
        EXPECT_EQ(1u, device.GetFrameStats().drawCalls);
        EXPECT_EQ(1u, device.GetFrameStats().primitives);
        EXPECT_EQ(3u, device.GetFrameStats().vertices);
        EXPECT_TRUE(state.useVertexColor);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // In the client memory pass the name is 0, which glDeleteBuffers ignores.
        glDeleteBuffers(1, &buffer);
    }
}

TEST_F(VertexAttributes, ArraysAreEnabledOnlyOnChange)
{
    ReadbackTarget target(4, 4);
    RecordingGfxDevice device;
    Draw(device);
    // The mask does not count by GL attribute number: bits 1 to 3 stand for the attributes 0 to 2.
    EXPECT_EQ((1u << 1) | (1u << 2) | (1u << 3), state.enabledAttribArrays);
    EXPECT_TRUE(AttributeEnabled(0));
    // Turned off behind the device's back: the same bindings again must not re-enable it.
    glDisableVertexAttribArray(0);
    // The wanted mask equals the cached one, so no enable call is made. Code that switches arrays
    // directly has to keep the mask in step.
    Draw(device);
    EXPECT_FALSE(AttributeEnabled(0));
}

TEST_F(VertexAttributes, ProgramReadingNormalsFromMeshWithoutThemLeavesTheArrayOff)
{
    ReadbackTarget target(4, 4);
    RecordingGfxDevice device;
    Draw(device);
    ASSERT_TRUE(AttributeEnabled(2));
    layout.streams[0].channelMask &= ~(1u << kShaderChannelNormal);
    layout.channels[kShaderChannelNormal] = {};
    Draw(device);
    EXPECT_FALSE(AttributeEnabled(2));
    EXPECT_TRUE(AttributeEnabled(0));
    // The second draw cleared bit 3 along with the array, so cache and GL still agree.
    EXPECT_EQ((1u << 1) | (1u << 2), state.enabledAttribArrays);
}

TEST_F(VertexAttributes, SphereMapUnitReadsTheMeshNormals)
{
    ReadbackTarget target(4, 4);
    SphereMapDevice device;
    Draw(device);
    ASSERT_TRUE(AttributeEnabled(3));
    void* pointer = nullptr;
    glGetVertexAttribPointerv(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    // Client memory is in use, so the pointer is the address of the first normal, 16 bytes into
    // the vertex data.
    EXPECT_EQ(static_cast<const void*>(m_Vertices[0].normal), pointer);
    EXPECT_TRUE(state.enabledAttribArrays & (1u << 5));
}

TEST_F(VertexAttributes, UnknownChannelFormatIsReportedAndNotFed)
{
    ReadbackTarget target(4, 4);
    RecordingGfxDevice device;
    // Only the format is changed; the channel stays in the stream's mask, so the draw still tries
    // to feed it.
    layout.channels[kShaderChannelNormal].format = 9;
    LogCapture log;
    Draw(device);
    EXPECT_TRUE(log.Contains("Vertex channel has invalid type for GLES"));
    EXPECT_FALSE(AttributeEnabled(2));
}

// OpenGL ES has no quad primitive, so quads are drawn as indexed triangles, two for each quad.
TEST(GLESPrimitiveMode, QuadsDrawAsTriangles)
{
    const struct
    {
        int topology;
        GLenum mode;
    } cases[] = {{kPrimitiveTriangles, GL_TRIANGLES},  {kPrimitiveTriangleStrip, GL_TRIANGLE_STRIP},
                 {kPrimitiveQuads, GL_TRIANGLES},      {kPrimitiveLines, GL_LINES},
                 {kPrimitiveLineStrip, GL_LINE_STRIP}, {kPrimitivePoints, GL_POINTS}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mode, GetGLESPrimitiveMode(c.topology)) << c.topology;
}

/*
 * Follows uniform values from the engine's parameter tables into GL and reads them back from the
 * linked program. Reflection at build time gives each uniform a type and a shape, Apply takes
 * values for them from a byte stream, and a per-program cache drops sets that change nothing. The
 * fixture makes its program current, which direct glUniform calls and cache sets depend on. The
 * fog arithmetic is tested without a context.
 */
#include "Runtime/GfxDevices/GLES/GlslUniforms.h"

#include <cstring>
#include <memory>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
// Covers a vector, a one-element array, two matrix sizes and an integer. The shader reads each of
// them, since a linker may drop unused uniforms and their parameters would then be missing.
const char* const kUniforms = R"(
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp vec4 _Offset;
uniform highp vec4 single[1];
uniform highp mat4 _Matrix;
uniform highp mat3 _Rotation;
void main() { gl_Position = _Matrix * _glesVertex + _Offset + single[0] + vec4(_Rotation[0], 0.0); }
#endif
#ifdef FRAGMENT
uniform int _Count;
void main() { gl_FragColor = vec4(float(_Count)); }
#endif
)";

// Appends the floats' raw bytes in native order. memcpy avoids treating the byte buffer as an
// array of floats.
void AppendFloats(std::vector<uint8_t>& stream, std::initializer_list<float> values)
{
    for (float v : values)
    {
        uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        stream.insert(stream.end(), bytes, bytes + 4);
    }
}
} // namespace

class GlslUniforms : public GLESProgramTest
{
  protected:
    void SetUp() override
    {
        GLESProgramTest::SetUp();
        // A skip in the base set-up does not stop this function, so it has to return before
        // building a program.
        if (IsSkipped())
            return;
        program.reset(new GlslGpuProgramGLES(state, kUniforms, params, bindings, "Uniforms"));
        ASSERT_TRUE(program->IsSupported());
        gl = program->GetProgram(0);
        glUseProgram(gl);
    }
    GLint Location(const char* name) { return glGetUniformLocation(gl, name); }

    std::unique_ptr<GlslGpuProgramGLES> program;
    GLuint gl = 0;
};

TEST_F(GlslUniforms, ParametersCarryTheirKindAndWidth)
{
    const GpuProgramParameters::ValueParameter* count = params.FindParam(GetPropertyID("_Count"));
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(1, count->type);
    EXPECT_EQ(1, count->columns);
    const GpuProgramParameters::ValueParameter* rotation = params.FindParam(GetPropertyID("_Rotation"));
    ASSERT_NE(nullptr, rotation);
    EXPECT_EQ(3, rotation->rows);
    EXPECT_NE(nullptr, params.FindParam(GetPropertyID("single0"))); // "[0]" of a one-element array becomes "0"
    EXPECT_EQ(nullptr, params.FindParam(GetPropertyID("single")));
}

TEST_F(GlslUniforms, RedundantSetIssuesNoGLCall)
{
    UniformValueCache& cache = program->GetUniformCache(0);
    const GLint offset = Location("_Offset");
    const float a[4] = {1, 2, 3, 4};
    EXPECT_TRUE(cache.Set(0, offset, a, 4));
    // Changed behind the cache's back: a set the cache filters must leave GL's value alone.
    glUniform4f(offset, 9, 9, 9, 9);
    EXPECT_FALSE(cache.Set(0, offset, a, 4));
    GLfloat value[4];
    glGetUniformfv(gl, offset, value);
    EXPECT_EQ(9.0f, value[0]);
    // Differs from the first value in the last component alone, so the cache has to compare all
    // four.
    const float b[4] = {1, 2, 3, 5};
    EXPECT_TRUE(cache.Set(0, offset, b, 4));
    glGetUniformfv(gl, offset, value);
    EXPECT_EQ(5.0f, value[3]);

    const float truncated[4] = {2.9f, 0, 0, 0};
    // The leading 1 matches the type that the _Count parameter carries. The float 2.9 is cut to 2,
    // not rounded to 3.
    EXPECT_TRUE(cache.Set(1, Location("_Count"), truncated, 1));
    GLint count = 0;
    glGetUniformiv(gl, Location("_Count"), &count);
    EXPECT_EQ(2, count);
    // GL refuses a float upload to an int uniform with an error, so a clean state shows that an
    // integer call was used.
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(GlslUniforms, StreamValuesReachTheProgram)
{
    std::vector<uint8_t> bytes;
    // Parameters in discovery order take their values from the stream in that order.
    for (const GpuProgramParameters::ValueParameter& p : program->GetParams(0).GetValueParams())
    {
        // A vector or scalar takes four floats from the stream whatever its width, so _Count reads
        // 3 and skips the other three.
        if (p.rows == 1)
            AppendFloats(bytes, {p.nameID == GetPropertyID("_Offset") ? 0.5f : 3.0f, 0, 0, 1});
        else
        {
            // A matrix is preceded by its number of floats. Even the 3x3 one is stored as 16, and
            // leaving some unread would shift the values that follow.
            const int32_t count = 16;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&count),
                         reinterpret_cast<const uint8_t*>(&count) + 4);
            AppendFloats(bytes, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1});
        }
    }
    GlslValueStream stream(bytes);
    EXPECT_EQ(0, program->Apply(state, GfxFogParams(), nullptr, &stream));
    GLfloat offset[4], matrix[16], rotation[9];
    GLint count = 0;
    glGetUniformfv(gl, Location("_Offset"), offset);
    glGetUniformfv(gl, Location("_Matrix"), matrix);
    glGetUniformfv(gl, Location("_Rotation"), rotation);
    glGetUniformiv(gl, Location("_Count"), &count);
    EXPECT_EQ(0.5f, offset[0]);
    // Columns are stored one after another, so element 12 starts the fourth column, which holds 7,
    // 8, 9.
    EXPECT_EQ(7.0f, matrix[12]);
    // Element 4 is the middle of the 3x3 and comes from element 5 of the 4x4. Copying the first
    // nine floats straight across would give 0 here.
    EXPECT_EQ(2.0f, rotation[4]); // the upper-left 3x3
    EXPECT_EQ(0.0f, rotation[2]);
    EXPECT_EQ(3, count);
}

TEST(GlslFogParams, LinearTermsOnlyForARealRange)
{
    GfxFogParams fog;
    fog.fogDensity = 1;
    fog.fogStart = 0;
    fog.fogEnd = 10;
    float params[4];
    ComputeGlslFogParams(fog, 1, params);
    // The range is 10 - 0, which gives -1 / 10 = -0.1 and 10 / 10 = 1.
    EXPECT_FLOAT_EQ(-0.1f, params[2]);
    EXPECT_FLOAT_EQ(1.0f, params[3]);
    ComputeGlslFogParams(fog, 2, params);
    EXPECT_FLOAT_EQ(1.442695f, params[1]);
    // Mode 2 has to write zeros here, as the array still holds -0.1 and 1 from the linear call.
    EXPECT_EQ(0.0f, params[2]);
    EXPECT_EQ(0.0f, params[3]);
}

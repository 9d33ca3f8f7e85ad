/*
 * Builds GLSL ES programs from text on a live GL context and checks what construction leaves
 * behind: the linked program, the parameter tables, the vertex channel bindings and the log. The
 * constructor does the compiling, linking and reflection, filling the params and bindings passed
 * to it, so a test sets limits and log captures up before it builds. Fog variants come later, from
 * GetFogVariant or Apply, and 0 stands for the base program. The binary cache tests build the same
 * source repeatedly, so that a later build can find the file an earlier one stored.
 */
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"

#include <fstream>
#include <set>
#include <sys/stat.h>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
// Both stages share one text, with common uniforms ahead of the sections. The inner #if in the
// fragment part means that the first #endif after FRAGMENT does not close the section, so the
// extraction has to count nesting. Of the four light colours the shader reads just elements 0 and
// 3.
const char* const kSectioned = R"(
uniform highp vec4 _Color;
uniform highp vec4 norvo_LightColor[4];
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
#if 1
uniform sampler2D _MainTex;
#endif
varying highp vec2 uv;
void main()
{
    gl_FragColor = texture2D(_MainTex, uv) * _Color + norvo_LightColor[0] + norvo_LightColor[3];
}
#endif
)";

// The body must not declare _glesVertex again, as the wrapper does so. The fragment stage has no
// uniforms, so parameters and errors found in these programs stem from the vertex body.
std::string VertexOnlyProgram(const std::string& vertexBody)
{
    return "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\n" + vertexBody +
           "\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
}
} // namespace

using GlslProgram = GLESProgramTest;

TEST_F(GlslProgram, SectionedShaderLinksAndMapsItsUniforms)
{
    GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Sectioned");
    ASSERT_TRUE(program.IsSupported());
    ASSERT_NE(0u, program.GetProgram(0));
    // Array elements are registered under the name with the index appended and the brackets gone:
    // norvo_LightColor[3] becomes norvo_LightColor3.
    for (const char* name : {"_Color", "norvo_LightColor0", "norvo_LightColor3"})
        EXPECT_NE(nullptr, params.FindParam(GetPropertyID(name))) << name;
    // The bare array name must not become a parameter beside its elements.
    EXPECT_EQ(nullptr, params.FindParam(GetPropertyID("norvo_LightColor")));
    // A per-draw matrix is the device's to set: a built-in index, not a value parameter.
    EXPECT_EQ(nullptr, params.FindParam(GetPropertyID("glstate_matrix_mvp")));
    // GL answers -1 for a uniform it cannot find, so another value shows that the matrix's slot
    // was filled.
    EXPECT_NE(-1, params.GetBuiltinIndices().entries[0].gpuIndex);
    // Samplers go to a table of their own, and the single texture here gets the first unit, 0.
    ASSERT_EQ(1u, params.GetTextureParams().size());
    EXPECT_EQ(GetPropertyID("_MainTex"), params.GetTextureParams()[0].nameID);
    EXPECT_EQ(0, params.GetTextureParams()[0].samplerUnit);
    // A linker may number attributes as it likes unless they are bound before linking, so 0 and 3
    // can be relied on because the program chooses them.
    EXPECT_EQ(0, glGetAttribLocation(program.GetProgram(0), "_glesVertex"));
    EXPECT_EQ(3, glGetAttribLocation(program.GetProgram(0), "_glesMultiTexCoord0"));
    // The bindings are indexed by vertex component, not by attribute location: the position has
    // location 0 but component 1, the first texture coordinate location 3 but component 5.
    EXPECT_EQ(kShaderChannelVertex, bindings.sourceForTarget[1]);
    EXPECT_EQ(kShaderChannelTexCoord0, bindings.sourceForTarget[5]);
}

TEST_F(GlslProgram, EmptyTextIsSupportedWithoutAProgram)
{
    GlslGpuProgramGLES program(state, "", params, bindings, "Empty");
    // Support does not imply a GL program: empty text counts as supported while its program name
    // is 0, and Apply has to cope with that.
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(0u, program.GetProgram(0));
    EXPECT_EQ(0, program.Apply(state, GfxFogParams(), nullptr, nullptr));
}

TEST_F(GlslProgram, CompileErrorIsReportedAndMarksTheProgramUnsupported)
{
    // The capture has to exist before the constructor runs, because compile errors are logged
    // during construction.
    LogCapture log;
    GlslGpuProgramGLES program(state, VertexOnlyProgram("void main() { gl_Position = nonsense; }"), params, bindings,
                               "Broken");
    EXPECT_FALSE(program.IsSupported());
    EXPECT_TRUE(log.Contains("-------- failed compiling vertex program:"));
    EXPECT_TRUE(log.Contains("-------- GLSL error:"));
    EXPECT_TRUE(log.Contains("Warning: Creation of shader 'Broken' failed."));
}

TEST_F(GlslProgram, TangentIsBoundOnlyWhenNamedTwice)
{
    // The search works on the text, not on GL's active attributes: TANGENT_in is not read by main,
    // and the second mention is just a GLSL comment, yet together they make the two occurrences
    // that bind the tangent.
    const std::string twice = VertexOnlyProgram("attribute vec4 TANGENT_in; // TANGENT\n"
                                                "void main() { gl_Position = _glesVertex; }");
    GlslGpuProgramGLES tangent(state, twice, params, bindings, "Tangent");
    EXPECT_EQ(kShaderChannelTangent, bindings.sourceForTarget[7]);

    // Fresh bindings keep the tangent bound by the first program from being mistaken for a result
    // of the second.
    VertexChannelBindings once;
    GlslGpuProgramGLES none(state, VertexOnlyProgram("// TANGENT\nvoid main() { gl_Position = _glesVertex; }"), params,
                            once, "NoTangent");
    for (int component = 7; component <= 11; ++component)
        EXPECT_NE(kShaderChannelTangent, once.sourceForTarget[component]);
}

TEST_F(GlslProgram, ArraysAboveNinetyNineAreCut)
{
    LogCapture log;
    // Indexing with a value known only at run time keeps the linker from shortening the array to
    // the elements it sees in use.
    GlslGpuProgramGLES program(state,
                               VertexOnlyProgram("uniform highp vec4 big[120];\n"
                                                 "void main() { gl_Position = big[int(_glesVertex.x)]; }"),
                               params, bindings, "Big");
    // Cutting the array is a warning, not a failure. Elements 0 to 98 get parameters, 99 in
    // number, and big99 is the first without one.
    ASSERT_TRUE(program.IsSupported());
    EXPECT_TRUE(log.Contains("GLSL: array sizes larger than 99 not supported"));
    EXPECT_NE(nullptr, params.FindParam(GetPropertyID("big0")));
    EXPECT_NE(nullptr, params.FindParam(GetPropertyID("big98")));
    EXPECT_EQ(nullptr, params.FindParam(GetPropertyID("big99")));
}

TEST_F(GlslProgram, FogVariantsBuildAndGetTheirFogValues)
{
    GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Foggy");
    ASSERT_TRUE(program.IsSupported());
    // Success is reported by returning the requested mode. A variant is a separate GL program with
    // its own parameter table, because uniform locations belong to one linked program.
    for (int mode = 1; mode <= 3; ++mode)
    {
        EXPECT_EQ(mode, program.GetFogVariant(state, mode, bindings)) << mode;
        EXPECT_NE(0u, program.GetProgram(mode));
        EXPECT_NE(program.GetProgram(0), program.GetProgram(mode));
        EXPECT_NE(nullptr, program.GetParams(mode).FindParam(GetPropertyID("_Color")));
    }
    // The density scales the first two values: 2 * 1.2011224 = 2.4022448 and 2 * 1.442695 =
    // 2.88539. With start and end both 10 the range is 0, and dividing by it would put infinities
    // into the last two.
    GfxFogParams fog;
    fog.fogMode = 1;
    fog.fogStart = 10;
    fog.fogEnd = 10; // a degenerate range gives no linear terms
    fog.fogDensity = 2;
    // Apply picks the variant from fogMode and uploads the fog values, so it must run before they
    // are read back.
    ASSERT_EQ(1, program.Apply(state, fog, nullptr, nullptr));
    GLfloat values[4];
    glGetUniformfv(program.GetProgram(1), glGetUniformLocation(program.GetProgram(1), "_norvo_FogParams"), values);
    EXPECT_FLOAT_EQ(2 * 1.2011224f, values[0]);
    EXPECT_FLOAT_EQ(2 * 1.442695f, values[1]);
    EXPECT_EQ(0.0f, values[2]);
    EXPECT_EQ(0.0f, values[3]);
}

TEST_F(GlslProgram, FogVariantThatCannotBePatchedIsNeverRetried)
{
    // Without a gl_Position write there is nowhere to compute the fog factor.
    GlslGpuProgramGLES program(state, VertexOnlyProgram("void main() { }"), params, bindings, "NoPosition");
    // The base program links, which pins the failure below on the fog patching.
    ASSERT_NE(0u, program.GetProgram(0));
    // Capturing starts after construction, so the counts cover the variant requests alone.
    LogCapture log;
    EXPECT_EQ(0, program.GetFogVariant(state, 2, bindings));
    EXPECT_EQ(1u, log.CountContaining("failed to patch fog code into shader"));
    // The failure is remembered: the second request again answers 0, but the message count stays
    // at 1 because no new patch is attempted.
    EXPECT_EQ(0, program.GetFogVariant(state, 2, bindings));
    EXPECT_EQ(1u, log.CountContaining("failed to patch fog code into shader"));
    GfxFogParams fog;
    fog.fogMode = 2;
    // Drawing with fog falls back to the base program instead of failing.
    EXPECT_EQ(0, program.Apply(state, fog, nullptr, nullptr));
}

class GlslBinaryCache : public GLESProgramTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first because the capability flag read next describes the live
        // context.
        GLESProgramTest::SetUp();
        if (!IsSkipped() && !GetGraphicsCapsGLES().hasProgramBinaryCache)
            GTEST_SKIP() << "the driver gives no program binaries";
    }
    // Gives an empty string both when the folder has no file and when it has several, so a
    // non-empty result proves that exactly one was stored.
    std::string OnlyCacheFile()
    {
        std::set<std::string> files;
        GetFolderContents(GetShaderBinaryCacheFolder(), files);
        return files.size() == 1 ? *files.begin() : std::string();
    }
};

TEST_F(GlslBinaryCache, SecondLaunchCompilesNothing)
{
    struct stat folder;
    ASSERT_EQ(0, stat(GetShaderBinaryCacheFolder().c_str(), &folder));
    // Masking with 0777 drops the file type bits that stat also returns. The folder must be open
    // to its owner alone.
    EXPECT_EQ(0700u, folder.st_mode & 0777u);
    {
        // The inner scope destroys the first program before the second is built, so the second has
        // to get its program from the file.
        GlslGpuProgramGLES first(state, kSectioned, params, bindings, "Cached");
        ASSERT_TRUE(first.IsSupported());
        EXPECT_FALSE(first.WasLoadedFromBinaryCache(0));
    }
    ASSERT_FALSE(OnlyCacheFile().empty());
    // New tables show that a program loaded from a binary gets its parameters and channels filled
    // in too, not just a GL name.
    GpuProgramParameters again;
    VertexChannelBindings againBindings;
    GlslGpuProgramGLES second(state, kSectioned, again, againBindings, "Cached");
    ASSERT_TRUE(second.IsSupported());
    EXPECT_TRUE(second.WasLoadedFromBinaryCache(0));
    EXPECT_NE(nullptr, again.FindParam(GetPropertyID("_Color")));
    EXPECT_EQ(kShaderChannelVertex, againBindings.sourceForTarget[1]);
}

TEST_F(GlslBinaryCache, DamagedFilesAreCompiledFromText)
{
    {
        GlslGpuProgramGLES first(state, kSectioned, params, bindings, "Cached");
    }
    const std::string path = OnlyCacheFile();
    ASSERT_FALSE(path.empty());
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(&bytes, path));
    // The second and third cases keep the file's length, so comparing sizes would not catch them.
    // The driver byte and the last byte each have a single bit flipped.
    const std::string damaged[] = {
        bytes.substr(0, bytes.size() - 1),                                     // short
        std::string(bytes).replace(8, 1, 1, char(bytes[8] ^ 0x40)),            // another driver
        bytes.substr(0, bytes.size() - 1) + char(bytes[bytes.size() - 1] ^ 1), // checksum mismatch
        std::string(),                                                         // empty
    };
    for (const std::string& file : damaged)
    {
        // The damage has to be written again in each round, because the program built in the round
        // before stored a good file at the same path.
        ASSERT_TRUE(WriteBytesToFile(file.data(), file.size(), path));
        GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Cached");
        EXPECT_TRUE(program.IsSupported());
        EXPECT_FALSE(program.WasLoadedFromBinaryCache(0));
    }
    // The rebuilt program rewrote a whole file.
    GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Cached");
    EXPECT_TRUE(program.WasLoadedFromBinaryCache(0));
}

TEST_F(GlslProgram, LimitsOfTheDeviceMarkProgramsUnsupported)
{
    {
        // The limit is lowered before the build because the constructor compares it with the
        // samplers found: one texture against zero units.
        GetGraphicsCaps().maxTexUnits = 0;
        LogCapture log;
        GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Sampling");
        EXPECT_FALSE(program.IsSupported());
        EXPECT_NE(0u, program.GetProgram(0)); // linked, yet not usable here
        EXPECT_TRUE(log.Contains("Warning: Shader 'Sampling' exceeds the number of texture image units"));
    }
    {
        // This limit counts textures read by the vertex stage, so the program samples there and
        // not in the fragment stage.
        GetGraphicsCapsGLES().maxVertexTextureUnits = 0;
        LogCapture log;
        GlslGpuProgramGLES program(state,
                                   "#ifdef VERTEX\nuniform sampler2D t;\nattribute vec4 _glesVertex;\n"
                                   "void main() { gl_Position = texture2D(t, _glesVertex.xy); }\n#endif\n"
                                   "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
                                   params, bindings, "VertexSampling");
        EXPECT_FALSE(program.IsSupported());
        EXPECT_TRUE(log.Contains("GLES20: VertexSampling:"));
        EXPECT_TRUE(log.Contains("GLES20: vprog textures are used, but not supported."));
    }
}

TEST_F(GlslProgram, CurrentProgramIsSetOnlyWhenItChanges)
{
    GlslGpuProgramGLES program(state, kSectioned, params, bindings, "Current");
    const GLuint gl = program.GetProgram(0);
    UseProgramCached(state, gl);
    // Changed behind the cache's back: a filtered use must not reach GL.
    glUseProgram(0);
    UseProgramCached(state, gl);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // Still 0, so the repeated use was dropped without a GL call.
    EXPECT_EQ(0, current);

    // With this flag set the filter is bypassed, and the same program name reaches GL again.
    GetGraphicsCapsGLES().rebindProgramOnEveryUse = true;
    UseProgramCached(state, gl);
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLint(gl), current);
}

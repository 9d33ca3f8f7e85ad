/*
 * Follows the fixed-function emulation from device state to pixels. BuildFixedFunctionState
 * condenses a DeviceStateGLES20 and a fog mode into a key, the generator turns the key into vertex
 * and fragment shader text, and FixedFunctionCachesGLES compiles, links and keeps the programs by
 * key. The tests cover key fields, shader text, compilation in the supported language versions,
 * sharing in the caches and finally drawn colours. The table of key cases feeds the first three
 * through KeyOf, while the drawing test has a table of its own with uniforms and expected pixels.
 */
#include <functional>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionCachesGLES.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionShaderGenerator.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionStateGLES.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
// The arguments are the operation, source and operand of the first input, source and operand of
// the second, and the scale. This word means texture times previous, at scale 1.
const unsigned kModulateTexturePrimary =
    MakeCombinerWord(kCombinerModulate, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrevious,
                     kCombinerOperandColor, 1);
const unsigned kReplaceTexture = MakeCombinerWord(kCombinerReplace, kCombinerSourceTexture, kCombinerOperandColor,
                                                  kCombinerSourcePrevious, kCombinerOperandColor, 1);
// lerp(texture, previous, constant.a): three-operand form, source C = constant.
const unsigned kLerpByConstant = MakeCombinerWord(0, kCombinerSourceTexture, kCombinerOperandColor,
                                                  kCombinerSourcePrevious, kCombinerOperandColor, 1) |
                                 kCombinerThreeOperandBit | kCombinerSourceConstant << 8;
const unsigned kMultiplyAdd = MakeCombinerWord(0, kCombinerSourceTexture, kCombinerOperandColor, kCombinerSourcePrimary,
                                               kCombinerOperandOneMinusAlpha, 2) |
                              kCombinerThreeOperandBit | kCombinerSourcePrevious << 8 | 1u << 13;

// Gives the first count units the same combiners and texgen 0. It overwrites earlier values, so a
// case must change single units after this call.
void UseUnits(DeviceStateGLES20& state, int count, unsigned color, unsigned alpha)
{
    state.textureUnitCount = count;
    for (int i = 0; i < count; ++i)
    {
        state.textures[i].colorCombiner = color;
        state.textures[i].alphaCombiner = alpha;
        SetTextureUnitTexGen(state.textures[i], 0);
    }
}

// A named device state plus the fog mode that goes into its key. setUp receives a
// default-constructed state and changes just what the case is about.
struct KeyCase
{
    const char* name;
    std::function<void(DeviceStateGLES20&)> setUp;
    int fogMode;
};

// Tests pick cases by position, for example 6 for the cube mask and 7 for the unit limit, so a new
// case belongs at the end. The compile test runs through the whole table.
const KeyCase kKeyCases[] = {
    {"unlit vertex colour", [](DeviceStateGLES20&) {}, -1},
    {"constant colour, modulated texture, alpha test",
     [](DeviceStateGLES20& s)
     {
         // With the vertex colour off, the shader takes a constant colour. Colour and alpha use
         // the same combiner word, which lets the generator write one rgba statement.
         s.useVertexColor = 0;
         s.alphaFunc = 5;
         UseUnits(s, 1, kModulateTexturePrimary, kModulateTexturePrimary);
     },
     -1},
    {"lit without lights", [](DeviceStateGLES20& s) { s.lightingEnabled = 1; }, -1},
    {"three lights, specular, colour material",
     [](DeviceStateGLES20& s)
     {
         s.lightingEnabled = 1;
         s.specularEnabled = 1;
         s.colorMaterial = 2;
         s.lightCount = 3;
         s.lightTypes[0] = 0, s.lightTypes[1] = 1, s.lightTypes[2] = 2;
     },
     1},
    {"eight lights, emission from colour",
     [](DeviceStateGLES20& s)
     {
         s.lightingEnabled = 1;
         s.colorMaterial = 1;
         // Eight lights of type 2 give 0x22222222 in the key, four bits per light.
         s.lightCount = 8;
         for (int& type : s.lightTypes)
             type = 2;
     },
     2},
    {"cube reflection and sphere map, split combiners",
     [](DeviceStateGLES20& s)
     {
         UseUnits(s, 2,
                  MakeCombinerWord(kCombinerAddSigned, kCombinerSourceTexture, kCombinerOperandColor,
                                   kCombinerSourcePrevious, kCombinerOperandOneMinusColor, 2),
                  kReplaceTexture);
         // Dimension 4 marks a cube texture, which sets the unit's bit in cubeMask.
         s.textures[0].dimension = 4;
         SetTextureUnitTexGen(s.textures[0], 4);
         SetTextureUnitTexGen(s.textures[1], 1);
         s.textures[1].colorCombiner = MakeCombinerWord(kCombinerDot3, kCombinerSourceTexture, kCombinerOperandColor,
                                                        kCombinerSourcePrimary, kCombinerOperandColor, 1);
     },
     3},
    {"object-linear and projected units, never passing",
     [](DeviceStateGLES20& s)
     {
         UseUnits(s, 3, kLerpByConstant, kMultiplyAdd);
         SetTextureUnitTexGen(s.textures[0], 2);
         // Together these two settings give unit 1 both of its bits in textureMatrixBits: 3 << 2 =
         // 0xC.
         s.textures[1].matrixIsIdentity = 0;
         s.textures[1].projected = 1;
         s.textures[2].dimension = 4;
         s.alphaFunc = 1;
     },
     1},
    {"points, eight units, subtract and dot3 into all channels",
     [](DeviceStateGLES20& s)
     {
         s.primitiveType = 5;
         // Asks for ten units, two more than the key takes; unitCount comes out as 8.
         UseUnits(s, 10,
                  MakeCombinerWord(kCombinerSubtract, kCombinerSourceConstant, kCombinerOperandAlpha,
                                   kCombinerSourceTexture, kCombinerOperandOneMinusAlpha, 4),
                  MakeCombinerWord(kCombinerDot3RGBA, kCombinerSourceTexture, kCombinerOperandColor,
                                   kCombinerSourcePrevious, kCombinerOperandColor, 1));
     },
     -1},
};

// The result depends on the global capabilities as well as the case, because
// BuildFixedFunctionState leaves the alpha test out of the key when hasQCOMAlphaTest is set.
FixedFunctionStateGLES KeyOf(const KeyCase& c)
{
    DeviceStateGLES20 state;
    c.setUp(state);
    FixedFunctionStateGLES key;
    BuildFixedFunctionState(state, c.fogMode, key);
    return key;
}
} // namespace

TEST(FixedFunctionState, KeyCondensesTheDeviceState)
{
    DeviceStateGLES20 state;
    state.lightingEnabled = 1;
    state.alphaFunc = 8;
    FixedFunctionStateGLES key;
    BuildFixedFunctionState(state, -1, key);
    EXPECT_EQ(kFFLighting | kFFAllLightsDirectional, key.flags);
    // Unused light slots hold 0xF, which keeps them apart from type 0. With no lights, the eight
    // slots are all unused and the all-directional flag holds by default.
    EXPECT_EQ(0xFFFFFFFFu, key.lightTypes);
    EXPECT_EQ(0, key.alphaTest);
    EXPECT_EQ(0, key.fogMode);

    const FixedFunctionStateGLES eight = KeyOf(kKeyCases[4]);
    EXPECT_EQ(0x22222222u, eight.lightTypes);
    EXPECT_EQ(8, eight.lightCount);
    EXPECT_EQ(kFFLighting | kFFColorEmission, eight.flags);

    const FixedFunctionStateGLES units = KeyOf(kKeyCases[6]);
    EXPECT_EQ(3, units.unitCount);
    EXPECT_EQ(0x4u, unsigned(units.cubeMask));
    EXPECT_EQ(0x1u | 0xCu, units.textureMatrixBits); // unit 0 by its texgen, unit 1 by its matrix
    EXPECT_EQ(1, units.alphaTest);

    const FixedFunctionStateGLES points = KeyOf(kKeyCases[7]);
    EXPECT_EQ(8, points.unitCount);
    EXPECT_TRUE(points.flags & kFFPoints);
    EXPECT_FALSE(points.flags & kFFConstantColor);
}

// The capabilities are reset before the key is built a second time, which also leaves them
// restored for later tests.
TEST(FixedFunctionState, QCOMAlphaTestLeavesTheTestOutOfTheShader)
{
    ResetGraphicsCapsGLES();
    GetGraphicsCapsGLES().hasQCOMAlphaTest = true;
    EXPECT_EQ(0, KeyOf(kKeyCases[1]).alphaTest);
    ResetGraphicsCapsGLES();
    EXPECT_EQ(5, KeyOf(kKeyCases[1]).alphaTest);
}

TEST(FixedFunctionGenerator, TextFollowsTheKey)
{
    const FixedFunctionStateGLES never = KeyOf(kKeyCases[6]);
    const std::string fragment300 = GenerateFixedFunctionFragmentShader(never, 300);
    // GLSL ES 3.00 requires the version directive to come first, hence the check for position 0.
    EXPECT_EQ(0u, fragment300.find("#version 300 es\n"));
    EXPECT_NE(std::string::npos, fragment300.find("texture(u_sampler0"));
    EXPECT_NE(std::string::npos, fragment300.find("out lowp vec4 _glesFragColor;"));
    EXPECT_NE(std::string::npos, fragment300.find("mix("));
    EXPECT_NE(std::string::npos, fragment300.find("        discard;\n"));
    const std::string vertex300 = GenerateFixedFunctionVertexShader(never, 300);
    EXPECT_NE(std::string::npos, vertex300.find("in highp vec4 _glesVertex;"));
    EXPECT_NE(std::string::npos, vertex300.find("out lowp vec4 v_color;"));

    // Always passing: neither a reference uniform nor a test.
    DeviceStateGLES20 state;
    state.alphaFunc = 8;
    FixedFunctionStateGLES always;
    BuildFixedFunctionState(state, -1, always);
    EXPECT_EQ(std::string::npos, GenerateFixedFunctionFragmentShader(always, 200).find("_glesAlphaTestReference"));

    const FixedFunctionStateGLES same = KeyOf(kKeyCases[1]);
    const std::string one = GenerateFixedFunctionFragmentShader(same, 200);
    // Equal colour and alpha words give a single rgba statement; unequal words give separate rgb
    // and a statements, as the split case below shows.
    EXPECT_NE(std::string::npos, one.find("        color = (texture).rgba * (prev).rgba;\n"));
    EXPECT_EQ(std::string::npos, one.find("color.rgb ="));
    const std::string split = GenerateFixedFunctionFragmentShader(KeyOf(kKeyCases[5]), 200);
    // Add-signed with a scale of 2 and one minus the previous colour: a texture value of 0.5 and a
    // previous value of 0.75 give (0.5 + 0.25 - 0.5) * 2 = 0.5.
    EXPECT_NE(std::string::npos,
              split.find("color.rgb = ((texture).rgb + (vec4(1.0) - prev).rgb - vec3(0.5)) * float(2.0);"));
    EXPECT_NE(std::string::npos, split.find("color.a = (texture).a;"));

    // Lit without lights: emission plus ambient, no eye position.
    const std::string unlit = GenerateFixedFunctionVertexShader(KeyOf(kKeyCases[2]), 200);
    EXPECT_NE(std::string::npos,
              unlit.find("vec3 color        = _glesFrontMaterial.emission.rgb + _glesFrontMaterial.ambient.rgb * "
                         "_glesLightModel.ambient.rgb;"));
    EXPECT_EQ(std::string::npos, unlit.find("eyePosition"));
    // Eight lights: four contribute.
    const std::string eight = GenerateFixedFunctionVertexShader(KeyOf(kKeyCases[4]), 200);
    EXPECT_NE(std::string::npos, eight.find("computePointLight(light3,"));
    EXPECT_EQ(std::string::npos, eight.find("light4"));
}

TEST(FixedFunctionGenerator, UnsupportedOperationIsReportedAndReplaced)
{
    DeviceStateGLES20 state;
    // The words are put together by hand with 5 in the operation field, a value the generator has
    // no formula for. It logs the error and writes constant white instead, so the shader still
    // assigns a colour.
    UseUnits(state, 1, 5u << 8 | 1u << 24, 5u << 8 | 1u << 24);
    FixedFunctionStateGLES key;
    BuildFixedFunctionState(state, -1, key);
    LogCapture log;
    const std::string text = GenerateFixedFunctionFragmentShader(key, 200);
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 5"));
    EXPECT_NE(std::string::npos, text.find("color = vec4(1.0);"));
}

class FixedFunctionPrograms : public GLESTest
{
  protected:
    DeviceStateGLES20 state;
};

TEST_F(FixedFunctionPrograms, EveryKeyCompilesAndLinksInBothLanguages)
{
    // The last pass declares the matrices in uniform blocks, as the GLES 3 device does.
    const struct
    {
        int version;
        bool uniformBuffers;
    } languages[] = {{200, false}, {300, false}, {300, true}};
    for (const auto& language : languages)
    {
        // Set before the programs are generated, because it decides whether the matrices are
        // declared in blocks. New caches per pass keep programs of an earlier pass from being
        // found again.
        GetGraphicsCapsGLES().useUniformBuffers = language.uniformBuffers;
        FixedFunctionCachesGLES caches(language.version);
        for (const KeyCase& c : kKeyCases)
        {
            // One capture per key ties a message to the case that caused it. Warnings count as
            // failures too, since the log must stay empty.
            LogCapture log;
            FixedFunctionProgramGLES& program = caches.GetProgram(state, KeyOf(c));
            EXPECT_NE(0u, program.GetProgram()) << c.name << " as " << language.version << "\n" << log.All();
            EXPECT_EQ(0u, log.Count()) << c.name << " as " << language.version << "\n" << log.All();
            if (language.uniformBuffers)
            {
                EXPECT_FALSE(program.GetParams().GetConstantBuffers().empty()) << c.name;
            }
        }
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
}

TEST_F(FixedFunctionPrograms, CachesShareShadersBetweenKeys)
{
    FixedFunctionCachesGLES caches(200);
    DeviceStateGLES20 less = state, greater = state;
    less.alphaFunc = 2;
    greater.alphaFunc = 5;
    FixedFunctionStateGLES a, b;
    BuildFixedFunctionState(less, -1, a);
    BuildFixedFunctionState(greater, -1, b);
    FixedFunctionProgramGLES& first = caches.GetProgram(state, a);
    // Asking again with an equal key returns the same object, so the addresses match.
    EXPECT_EQ(&first, &caches.GetProgram(state, a));
    caches.GetProgram(state, b);
    EXPECT_EQ(2u, caches.ProgramCount());
    EXPECT_EQ(1u, caches.VertexShaderCount()); // the alpha test is fragment-side only
    EXPECT_EQ(2u, caches.FragmentShaderCount());
    caches.Destroy();
    EXPECT_EQ(0u, caches.ProgramCount());
}

namespace
{
// Draws one triangle over the whole target with the program and the given per-vertex colour.
void DrawFullScreen(GLuint program, const float color[4])
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUseProgram(program);
    // Sets the matrix as a plain uniform of the current program. With the matrix in a uniform
    // block the location would be -1, which GL ignores without an error.
    glUniformMatrix4fv(glGetUniformLocation(program, "glstate_matrix_mvp"), 1, GL_FALSE, identity);
    const float positions[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    const float uvs[] = {0, 0, 0, 1, 2, 0, 0, 1, 0, 2, 0, 1};
    const float colors[] = {color[0], color[1], color[2], color[3], color[0], color[1],
                            color[2], color[3], color[0], color[1], color[2], color[3]};
    // Attributes 0, 1 and 3 carry position, colour and texture coordinates. Their pointers refer
    // to local arrays in client memory, so they are disabled again before the function returns.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 0, uvs);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(3);
}
} // namespace

TEST_F(FixedFunctionPrograms, DrawnProgramsShowTheExpectedColours)
{
    ReadbackTarget target(8, 8);
    ASSERT_TRUE(target.Complete());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const uint8_t blue[4] = {0, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blue);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const float red[4] = {1, 0, 0, 1}, half[4] = {0.5f, 0.5f, 0.5f, 1};
    // The expected colours can be worked out by hand: the blue texel (0, 0, 1, 1) times the vertex
    // colour (0.5, 0.5, 0.5, 1) is (0, 0, 0.5, 1), or 0xFF800000. Cases that ignore the vertex
    // colour still pass red, so using it by mistake would show.
    const struct
    {
        const char* name;
        std::function<void(DeviceStateGLES20&)> setUp;
        std::function<void(GLuint)> uniforms;
        const float* vertexColor;
        uint32_t expected; // 0xAABBGGRR
    } cases[] = {
        {"vertex colour", [](DeviceStateGLES20&) {}, [](GLuint) {}, red, 0xFF0000FF},
        {"constant colour", [](DeviceStateGLES20& s) { s.useVertexColor = 0; },
         [](GLuint p) { glUniform4f(glGetUniformLocation(p, "_glesFFColor"), 0, 1, 0, 1); }, red, 0xFF00FF00},
        {"texture times vertex colour",
         [](DeviceStateGLES20& s) { UseUnits(s, 1, kModulateTexturePrimary, kModulateTexturePrimary); }, [](GLuint) {},
         half, 0xFF800000},
        {"alpha test that never passes", [](DeviceStateGLES20& s) { s.alphaFunc = 1; }, [](GLuint) {}, red, 0x00000000},
        {"lit without lights", [](DeviceStateGLES20& s) { s.lightingEnabled = 1; },
         [](GLuint p)
         {
             // Red is ambient 0.5 * 1, green is emission 0.25, and alpha comes from diffuse 0.5:
             // 0x80, 0x40 and 0x80 in 0x80004080.
             glUniform4f(glGetUniformLocation(p, "_glesFrontMaterial.emission"), 0, 0.25f, 0, 1);
             glUniform4f(glGetUniformLocation(p, "_glesFrontMaterial.ambient"), 0.5f, 0, 0, 1);
             glUniform4f(glGetUniformLocation(p, "_glesFrontMaterial.diffuse"), 0, 0, 0, 0.5f);
             glUniform4f(glGetUniformLocation(p, "_glesLightModel.ambient"), 1, 1, 1, 1);
         },
         red, 0x80004080},
    };
    for (int version : {200, 300})
    {
        FixedFunctionCachesGLES caches(version);
        for (const auto& c : cases)
        {
            DeviceStateGLES20 drawState;
            c.setUp(drawState);
            FixedFunctionStateGLES key;
            BuildFixedFunctionState(drawState, -1, key);
            FixedFunctionProgramGLES& program = caches.GetProgram(drawState, key);
            ASSERT_NE(0u, program.GetProgram()) << c.name;
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            // glUniform calls act on the current program, so it is made current before the case
            // sets its uniforms.
            glUseProgram(program.GetProgram());
            c.uniforms(program.GetProgram());
            DrawFullScreen(program.GetProgram(), c.vertexColor);
            const uint32_t pixel = target.Pixel(4, 4);
            // Channels are compared one by one with a tolerance of 2, because 0.5 * 255 = 127.5
            // can round either way.
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(int(c.expected >> (8 * channel) & 0xFF), int(pixel >> (8 * channel) & 0xFF), 2)
                    << c.name << " as " << version << " channel " << channel;
        }
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

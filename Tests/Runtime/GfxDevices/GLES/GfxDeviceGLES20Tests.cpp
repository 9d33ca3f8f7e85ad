/*
 * Drives the OpenGL ES 2.0 device through whole draws and checks the result in three places:
 * pixels of the shell's target, GL's own state or uniforms, and the values the device keeps for
 * shaders. Tests without a supplied program draw through the fixed-function path, where lighting,
 * fog and vertex colour decide the pixel. Tests with one build a GLSL program whose matrices stay
 * in use, set it, draw, and read the uniforms back. Order matters throughout: state is set before
 * the draw that turns it into uniforms, and a view matrix goes in before the world matrix it would
 * reset.
 */
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"

#include <cmath>

#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
// Vertex colours are four bytes in the order red, green, blue, alpha. A pixel read back is one
// 32-bit number with red in the lowest byte, so this colour comes back as 0xFF0000FF.
const uint8_t kRed[4] = {255, 0, 0, 255};

// The shell's answer to "was the context made anew?".
bool s_Recreated = false;
// Reports a usable context and takes the second answer from s_Recreated, so a test can raise the
// flag for a single call and lower it again.
void QueryRecreatedContext(bool* usable, bool* recreated)
{
    *usable = true;
    *recreated = s_Recreated;
}
} // namespace

TEST_F(GLES20Device, ClearsAndDrawsAVertexColouredTriangleIntoTheShellFramebuffer)
{
    device->BeginFrame();
    ClearTo(0, 0, 1);
    // Opaque blue: alpha and blue fill the two high bytes, green and red the two low ones.
    EXPECT_EQ(0xFFFF0000u, target->Pixel(8, 8));

    // Red, green and blue corners over the lower-left half.
    VBO* triangle = Mesh({{{-1, -1, 0}, {255, 0, 0, 255}, {0, 0, 1}},
                          {{1, -1, 0}, {0, 255, 0, 255}, {0, 0, 1}},
                          {{-1, 1, 0}, {0, 0, 255, 255}, {0, 0, 1}}},
                         {0, 1, 2});
    // The numbers are the first index, the index count, the first vertex and the vertex count. The
    // quads further down pass 6 indices over 4 vertices in the same places.
    triangle->DrawRange(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    device->EndFrame();
    // A pixel centre lies slightly inside the triangle's corner, so interpolation mixes in a
    // little of the other two colours. Hence thresholds here, while the clear colour outside the
    // triangle is compared exactly.
    EXPECT_GT(Red(target->Pixel(0, 0)), 200);
    EXPECT_GT(Green(target->Pixel(14, 0)), 200);
    EXPECT_GT(Blue(target->Pixel(0, 14)), 200);
    EXPECT_LT(Red(target->Pixel(0, 14)), 40);
    EXPECT_EQ(0xFFFF0000u, target->Pixel(15, 15)) << "clear colour outside the triangle";
    // The clear does not count as a draw call, and the statistics can still be read after
    // EndFrame.
    EXPECT_EQ(1u, device->GetFrameStats().drawCalls);
}

TEST_F(GLES20Device, LitQuadFollowsTheLightingFormula)
{
    ClearTo(0, 0, 0);
    LightTheScene();
    const uint8_t white[4] = {255, 255, 255, 255};
    // Per channel the sum is 0.05 + 0.8 = 0.85, 0.05 + 0.4 = 0.45 and 0.05 + 0.2 = 0.25, which
    // gives about 217, 115 and 64 as bytes. The white vertex colour would show as 255 if lighting
    // were not applied.
    Draw(*Quad(0, white));
    // emission 0 + ambient 0.2 × scene 0.25 + N·L 0.8 × diffuse (1, 0.5, 0.25) × light 1, within 2/255.
    ExpectColor(target->Pixel(8, 8), int(std::lround(0.85 * 255)), int(std::lround(0.45 * 255)),
                int(std::lround(0.25 * 255)), 2);

    // Switched off: the vertex colour again.
    device->SetFFLighting(false, false, 0);
    // Tolerance 0 below: without lighting the vertex colour must arrive unchanged. There is no
    // clear in between, so this quad also has to cover the lit one at the same depth.
    Draw(*Quad(0, kRed));
    ExpectColor(target->Pixel(8, 8), 255, 0, 0, 0);
}

TEST_F(GLES20Device, FogBlendsTowardsTheFogColourByItsFormula)
{
    // A red quad at clip depth 0.5 in blue fog; the factor f keeps f of the red.
    struct Case
    {
        int mode;
        double kept;
    };
    // Mode 1 is linear: (end - depth) / (end - start) = (1 - 0.5) / 1 = 0.5. Mode 2 is
    // exp(-density × depth) = exp(-0.5), about 0.61. Mode 3 squares the product first: exp(-0.25),
    // about 0.78.
    const Case cases[] = {{1, 0.5}, {2, std::exp(-0.5)}, {3, std::exp(-0.25)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ClearTo(0, 0, 0);
        GfxFogParams fog;
        fog.fogMode = c.mode;
        fog.fogColor[2] = fog.fogColor[3] = 1.0f;
        fog.fogStart = 0.0f;
        fog.fogEnd = 1.0f;
        fog.fogDensity = 1.0f;
        device->EnableFog(fog);
        Draw(*Quad(0.5f, kRed));
        // In mode 2, for example, red is 255 × 0.607, about 155, and blue gets the remaining 100.
        // The tolerance of 3 covers rounding and shader precision.
        ExpectColor(target->Pixel(8, 8), int(std::lround(255 * c.kept)), 0, int(std::lround(255 * (1 - c.kept))), 3);
    }
    // The same quad at the same depth must now be pure red, so fog leaves no trace once it is
    // disabled.
    device->DisableFog();
    Draw(*Quad(0.5f, kRed));
    ExpectColor(target->Pixel(8, 8), 255, 0, 0, 0);
}

TEST_F(GLES20Device, RedundantStateIsFiltered)
{
    // Each state is set, then changed in GL behind the device's back: setting the same state again
    // must issue no call, so GL keeps what was slipped in.
    BlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    const DeviceBlendState* blend = device->CreateBlendState(alpha);
    // Equal descriptions yield the same state object. The depth and raster checks below lean on
    // this kind of equality: they describe the state a second time and expect it to count as
    // unchanged.
    EXPECT_EQ(blend, device->CreateBlendState(alpha));
    device->SetBlendState(blend, 0.0f);
    glDisable(GL_BLEND);
    device->SetBlendState(blend, 0.0f);
    // Blending is still off only because the second set issued nothing; a repeated glEnable would
    // have undone the change made directly in GL.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    DepthStateDesc less;
    less.depthFunc = kFuncLess;
    device->SetDepthState(device->CreateDepthState(less));
    glDisable(GL_DEPTH_TEST);
    device->SetDepthState(device->CreateDepthState(less));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    RasterStateDesc back;
    device->SetRasterState(device->CreateRasterState(back));
    glDisable(GL_CULL_FACE);
    device->SetRasterState(device->CreateRasterState(back));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    // The scissor test is enabled once; the rectangle and the viewport are issued every time.
    device->FlushPendingState();
    device->SetScissorRect(1, 2, 3, 4);
    glDisable(GL_SCISSOR_TEST);
    // Both the switch and the rectangle are altered in GL. After the repeated call the switch must
    // still be off, since it is filtered, but the box must be back at 1, 2, 3, 4, since it is not.
    glScissor(0, 0, 1, 1);
    device->SetScissorRect(1, 2, 3, 4);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // GL returns x, y, width and height, so element 2 is the width: 3 from the device's call
    // instead of the 1 slipped in. The viewport check below reads its width the same way.
    EXPECT_EQ(3, box[2]);
    glViewport(0, 0, 1, 1);
    device->SetViewport(0, 0, kSize, kSize);
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(kSize, box[2]);

    // Invalidation forgets it all: the next sets reach GL again.
    glEnable(GL_SCISSOR_TEST);
    device->InvalidateState();
    device->DisableScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // GL's blend switch is still off from the earlier glDisable, while the device last set this
    // very state. Only a forgotten state lets the same call reach GL and turn blending on.
    device->SetBlendState(blend, 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    device->SetBlendState(device->CreateBlendState(BlendStateDesc()), 0.0f);
}

// Draws a lit quad, simulates a context that was made anew, rebuilds what the owner must rebuild,
// and expects the same pixel. Generated programs need no such help: the next fixed-function draw
// makes them again.
TEST_F(GLES20Device, RecreatedContextRedrawsTheSameImage)
{
    LightTheScene();
    const uint8_t white[4] = {255, 255, 255, 255};
    VBO* quad = Quad(0, white);
    ClearTo(0, 0, 0);
    Draw(*quad);
    const uint32_t before = target->Pixel(8, 8);
    // The single lit draw has generated one program, so the count of 0 further down shows that the
    // cache was really emptied.
    EXPECT_EQ(1u, device->GetFixedFunctionCaches().ProgramCount());

    GLESShellServices shell;
    shell.queryContext = QueryRecreatedContext;
    SetGLESShellServices(shell);
    s_Recreated = true;
    ASSERT_TRUE(device->HandleInvalidState());
    // Lowered at once, so that a later query would not report yet another new context and throw
    // away the buffers uploaded below.
    s_Recreated = false;
    EXPECT_EQ(0u, device->GetFixedFunctionCaches().ProgramCount()) << "generated programs went with the context";
    // The static mesh kept no copy: its owner hears that and uploads again.
    ASSERT_TRUE(quad->IsBufferLost());
    std::vector<Vertex> vertices;
    for (float y : {-1.0f, 1.0f})
        for (float x : {-1.0f, 1.0f})
            vertices.push_back({{x, y, 0}, {255, 255, 255, 255}, {0, 0, 1}});
    // Vertices run left to right, bottom row first, so the triangles 0-1-2 and 2-1-3 share the
    // diagonal and have the same winding. The data goes into the existing VBO object, which keeps
    // the pointer valid.
    Upload(*quad, vertices, {0, 1, 2, 2, 1, 3});

    LightTheScene();
    ClearTo(0, 0, 0);
    // Confirms that the old image is gone; otherwise the final comparison could pass on a leftover
    // pixel without anything being drawn.
    EXPECT_EQ(0xFF000000u, target->Pixel(8, 8));
    Draw(*quad);
    EXPECT_EQ(before, target->Pixel(8, 8));
}

TEST_F(GLES20Device, UnusableContextAnswersFalseAndChangesNothing)
{
    GLESShellServices shell;
    // Claims a new context as well as an unusable one. The unusable answer has to win: the call
    // returns false and the mesh is not told that its buffer was lost, even though recreated is
    // true.
    shell.queryContext = [](bool* usable, bool* recreated)
    {
        *usable = false;
        *recreated = true;
    };
    SetGLESShellServices(shell);
    const uint8_t white[4] = {255, 255, 255, 255};
    VBO* quad = Quad(0, white, kStreamModeWritePersist);
    EXPECT_FALSE(device->HandleInvalidState());
    EXPECT_FALSE(quad->IsBufferLost());
}

namespace
{
// A supplied program that reads the per-draw matrices the device computes.
const char* const kMatrixProgram = R"(
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _Tint;
varying lowp vec4 c;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    // Kept alive (and invisible) so the device has to send them.
    c = _Tint + (_World2Object * _glesVertex + glstate_matrix_modelview0 * _glesVertex) * 1e-9;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 c;
void main() { gl_FragColor = c; }
#endif
)";

// Reads a mat4 as the GL program object currently holds it, so a draw must have sent it first. The
// order is column by column: elements 0, 5 and 10 are the diagonal and 12 to 14 the translation. A
// name that is not an active uniform has no location and leaves the vector at its initial zeros,
// which is why the test shaders keep their matrices in use.
std::vector<float> UniformMatrix(GLuint program, const char* name)
{
    std::vector<float> values(16);
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    return values;
}
} // namespace

TEST_F(GLES20Device, SuppliedProgramGetsItsValuesAndTheDerivedMatrices)
{
    GpuProgramParameters params;
    VertexChannelBindings programBindings;
    // The constructor takes params and programBindings by reference. Draws with this program pass
    // programBindings instead of the fixture's bindings, because the vertex channels have to match
    // the program's own attributes.
    GlslGpuProgramGLES program(device->GetState(), kMatrixProgram, params, programBindings, "Matrices");
    ASSERT_TRUE(program.IsSupported());

    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    const float tint[4] = {0, 1, 0, 1};
    programs[kShaderVertex] = &program;
    parameterSets[kShaderVertex] = &params;
    // The value block is raw bytes and holds only _Tint, the one uniform the device does not
    // compute itself. Only the vertex slot is filled, as the single GLSL text contains both
    // stages.
    values[kShaderVertex] = reinterpret_cast<const uint8_t*>(tint);
    device->SetShadersThreadable(nullptr, programs, parameterSets, values);
    EXPECT_TRUE(device->IsShaderActive(kShaderVertex));
    ClearTo(0, 0, 0);
    VBO* quad = Quad(0, kRed);
    quad->DrawRange(programBindings, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(0xFF00FF00u, target->Pixel(0, 0)) << "the tint from the program's values";

    // A uniform scale of 2 (inverse 0.5) and a translation; the view moves everything by -1 in z.
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 0, 0, 1};
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1, 1};
    device->SetViewMatrix(view);
    // Has to follow SetViewMatrix, which resets the world matrix. Type 1 marks a uniform scale and
    // makes the device use the inverse scale given next.
    device->SetWorldMatrixAndType(world, 1);
    device->SetInverseScale(0.5f);
    quad->DrawRange(programBindings, 0, 6, kPrimitiveTriangles, 0, 4);
    const GLuint gl = program.GetProgram(0);
    // World-to-object inverts the world whose 3×3 part was scaled back to 1: only the translation.
    const std::vector<float> toObject = UniformMatrix(gl, "_World2Object");
    // Scale 2 × 0.5 = 1 leaves a plain move by 3, whose inverse is a move by -3.
    EXPECT_FLOAT_EQ(1.0f, toObject[0]);
    EXPECT_FLOAT_EQ(-3.0f, toObject[12]);
    const std::vector<float> modelView = UniformMatrix(gl, "glstate_matrix_modelview0");
    // The model-view keeps the full world: scale 2, x translation 3, and z translation 0 - 1 = -1
    // from the view.
    EXPECT_FLOAT_EQ(2.0f, modelView[0]);
    EXPECT_FLOAT_EQ(3.0f, modelView[12]);
    EXPECT_FLOAT_EQ(-1.0f, modelView[14]);

    // With any other transform type the world is inverted as it is.
    device->SetWorldMatrixAndType(world, 0);
    quad->DrawRange(programBindings, 0, 6, kPrimitiveTriangles, 0, 4);
    // Type 0 ignores the inverse scale. The true inverse of "scale by 2, then move by 3" has scale
    // 0.5 and translation -3 × 0.5 = -1.5.
    EXPECT_FLOAT_EQ(0.5f, UniformMatrix(gl, "_World2Object")[0]);
    EXPECT_FLOAT_EQ(-1.5f, UniformMatrix(gl, "_World2Object")[12]);

    programs[kShaderVertex] = nullptr;
    device->SetShadersThreadable(nullptr, programs, parameterSets, values);
    EXPECT_FALSE(device->IsShaderActive(kShaderVertex));
}

TEST_F(GLES20Device, ViewAndProjectionFollowTheirOrder)
{
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    const float twice[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    device->SetWorldMatrix(world);
    device->SetViewMatrix(twice);
    // The world's x translation of 5 is gone, so the world-view product below is the view alone,
    // with 2 in its first element.
    EXPECT_FLOAT_EQ(0.0f, device->GetWorldMatrix()[12]) << "a new view resets the world";
    float worldView[16];
    device->GetWorldViewMatrix(worldView);
    EXPECT_FLOAT_EQ(2.0f, worldView[0]);

    // The view-projection product is only made by the next view.
    device->SetProjectionMatrix(twice);
    // This pointer is read again after the next SetViewMatrix without being fetched anew, so it
    // must point at the device's live values and not at a copy.
    const float* viewProjection = device->GetBuiltinParamValues().matrices[kShaderMatViewProj];
    // Still view 2 × the earlier projection 1. The next view multiplies in the new projection: 2 ×
    // 2 = 4.
    EXPECT_FLOAT_EQ(2.0f, viewProjection[0]);
    device->SetViewMatrix(twice);
    EXPECT_FLOAT_EQ(4.0f, viewProjection[0]);
    EXPECT_EQ(twice[0], device->GetProjectionMatrix()[0]);
}

TEST_F(GLES20Device, FogParametersForDegenerateAndNonLinearRanges)
{
    struct Case
    {
        int mode;
        float start, end;
        float z, w;
    };
    // Linear fog from 0 to 4 gives z = -1 / (4 - 0) = -0.25 and w = 4 / (4 - 0) = 1. Equal start
    // and end would divide by zero and give 0 and 0 instead. The exponential mode leaves both at 0
    // whatever the range.
    const Case cases[] = {{1, 2, 2, 0, 0}, {1, 0, 4, -0.25f, 1}, {2, 0, 4, 0, 0}};
    for (const Case& c : cases)
    {
        GfxFogParams fog;
        fog.fogMode = c.mode;
        fog.fogStart = c.start;
        fog.fogEnd = c.end;
        fog.fogDensity = 0.5f;
        device->EnableFog(fog);
        // Called directly, so the fog vector is brought up to date without drawing anything. The
        // first two components follow the density in every case, including the degenerate range.
        device->BeforeDrawCall(false);
        const float* params = device->GetBuiltinParamValues().vectors[kShaderVecFogParams];
        EXPECT_FLOAT_EQ(0.5f * 1.2011224f, params[0]);
        EXPECT_FLOAT_EQ(0.5f * 1.44269502f, params[1]);
        EXPECT_FLOAT_EQ(c.z, params[2]);
        EXPECT_FLOAT_EQ(c.w, params[3]);
    }
}

TEST_F(GLES20Device, MaterialShininessAndLightsAreClampedIntoRange)
{
    const float color[4] = {0.5f, 0.5f, 0.5f, 0.25f};
    device->SetFFLighting(true, false, 0);
    for (const float shininess : {0.5f, 3.0f, std::nanf("")})
    {
        device->SetMaterial(color, color, color, color, shininess);
        device->BeforeDrawCall(false);
        // Shininess is limited to 0..1 and then scaled by 128: 0.5 gives 64, and 3 is cut to 1 and
        // gives 128. NaN also ends at 128, so the clamp must not let it through.
        const float expected = shininess == 0.5f ? 64.0f : 128.0f;
        EXPECT_FLOAT_EQ(expected, device->GetBuiltinParamValues().vectors[kShaderVecFrontMaterialShininess][2]);
    }
    // The ambient alpha is forced to 1 although 0.25 was passed, while the diffuse alpha keeps the
    // material's value.
    EXPECT_FLOAT_EQ(1.0f, device->GetBuiltinParamValues().vectors[kShaderVecFrontMaterialAmbient][3]);
    EXPECT_FLOAT_EQ(0.25f, device->GetBuiltinParamValues().vectors[kShaderVecFrontMaterialDiffuse][3]);

    GfxVertexLight light{};
    light.color[0] = 1;
    device->SetLight(5, light); // beyond the four lights: ignored
    device->DisableLights(9);
    // A request for 9 is limited to the four lights. With 1, the lights from index 1 on are reset:
    // the last one, at offset 3, gets a z of 1 in its position and a black colour, with no draw
    // needed in between.
    EXPECT_EQ(4, device->GetState().lightCount);
    device->DisableLights(1);
    EXPECT_EQ(1, device->GetState().lightCount);
    EXPECT_FLOAT_EQ(1.0f, device->GetBuiltinParamValues().vectors[kShaderVecLightPosition0 + 3][2]);
    EXPECT_FLOAT_EQ(0.0f, device->GetBuiltinParamValues().vectors[kShaderVecLightColor0 + 3][0]);
}

namespace
{
// Passes the position through untransformed, so the world matrix does not move the quad. Both
// texture matrices feed the colour at a negligible scale, which keeps them active uniforms that
// can be read back.
const char* const kTextureMatrixProgram = R"(
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_texture0;
uniform highp mat4 glstate_matrix_texture1;
varying lowp vec4 c;
void main()
{
    gl_Position = _glesVertex;
    c = (glstate_matrix_texture0 * _glesVertex + glstate_matrix_texture1 * _glesVertex) * 1e-9;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 c;
void main() { gl_FragColor = c; }
#endif
)";
} // namespace

TEST_F(GLES20Device, TextureMatricesFollowTheGenerationMode)
{
    GpuProgramParameters params;
    VertexChannelBindings programBindings;
    GlslGpuProgramGLES program(device->GetState(), kTextureMatrixProgram, params, programBindings, "TexGen");
    ASSERT_TRUE(program.IsSupported());
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    parameterSets[kShaderVertex] = &params;
    device->SetShadersThreadable(nullptr, programs, parameterSets, values);

    // A world matrix whose first column has length 2, moved by 3 along x.
    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 0, 0, 1};
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 7, 7, 1};
    device->SetWorldMatrix(world);
    device->SetTexture(kShaderFragment, 0, 0, 0, 2, 0.0f); // one unit in use
    device->SetTextureTransform(0, 2, 4, false, shifted);
    // Unit 1 gets a transform with a translation of 7 but is not among the units in use, so that 7
    // must not reach its matrix.
    device->SetTextureTransform(1, 2, 0, false, shifted);
    VBO* quad = Quad(0, kRed);
    quad->DrawRange(programBindings, 0, 6, kPrimitiveTriangles, 0, 4);
    const GLuint gl = program.GetProgram(0);
    // Rotation of the world-view with its scale divided out, and no translation.
    const std::vector<float> unit0 = UniformMatrix(gl, "glstate_matrix_texture0");
    // The world-view column (2, 0, 0) divided by its length 2 gives 1. Neither the world's
    // translation of 3 nor the 7 of the texture transform may show up in element 12.
    EXPECT_FLOAT_EQ(1.0f, unit0[0]);
    EXPECT_FLOAT_EQ(1.0f, unit0[10]);
    EXPECT_FLOAT_EQ(0.0f, unit0[12]);
    // A unit beyond those in use gets identity, whatever its transform says.
    EXPECT_FLOAT_EQ(0.0f, UniformMatrix(gl, "glstate_matrix_texture1")[12]);

    device->SetTextureTransform(0, 2, 9, false, shifted);
    // Capturing starts after the mode was set and before the draw, because the unknown mode is
    // only reported when the draw works out the matrices.
    LogCapture log;
    quad->DrawRange(programBindings, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_TRUE(log.Contains("Unknown TexGen mode 9"));
    EXPECT_FLOAT_EQ(0.0f, UniformMatrix(gl, "glstate_matrix_texture0")[12]) << "identity after the message";
}

TEST_F(GLES20Device, DestroyingTheProgramInUseFallsBackToTheFixedFunctionPath)
{
    GpuProgramParameters params;
    VertexChannelBindings programBindings;
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* parameterSets[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    // Allocated with new, unlike the programs on the stack in the other tests, because
    // DestroyGpuProgram below disposes of it.
    programs[kShaderVertex] =
        new GlslGpuProgramGLES(device->GetState(), kTextureMatrixProgram, params, programBindings, "Destroyed");
    parameterSets[kShaderVertex] = &params;
    device->SetShadersThreadable(nullptr, programs, parameterSets, values);
    ASSERT_TRUE(device->IsShaderActive(kShaderVertex));
    device->DestroyGpuProgram(programs[kShaderVertex]);
    // The device must drop its reference along with the program. If the slot stayed set, the next
    // draw would use a destroyed object instead of the fixed-function path.
    EXPECT_FALSE(device->IsShaderActive(kShaderVertex));
    ClearTo(0, 0, 0);
    Draw(*Quad(0, kRed));
    EXPECT_EQ(0xFF0000FFu, target->Pixel(8, 8));

    LogCapture log;
    // The data pointer is null: the call is expected to log its message and return without reading
    // any pixels.
    device->UploadTexture3D(1, nullptr, 0, 4, 4, 4, 0, 1, 0);
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
}

TEST_F(GLES20Device, ProgramsAreBuiltFromTheirTextWithTheirParametersAndChannels)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = device->CreateGpuProgram(kMatrixProgram, output);
    ASSERT_NE(nullptr, program);
    EXPECT_TRUE(program->IsSupported());
    ASSERT_NE(nullptr, output.GetParams());
    // _Tint is listed as an ordinary parameter to be found by name, whereas the matrix the device
    // computes has a built-in entry. There a gpuIndex of -1 means that the program does not use
    // it.
    EXPECT_NE(nullptr, output.GetParams()->FindParam(GetPropertyID("_Tint")));
    EXPECT_NE(-1, output.GetParams()->GetBuiltinIndices().entries[kShaderInstanceMatMVP].gpuIndex);
    ASSERT_NE(nullptr, output.GetChannels());
    EXPECT_EQ(kShaderChannelVertex, output.GetChannels()->sourceForTarget[1]);
    device->DestroyGpuProgram(program);
}

// A renderer's LOD cross-fade as its shader reads it: z of the per-draw "norvo_Scale", with
// "ENABLE_LOD_FADE" off only for a fade of exactly 0.999, drawn by the forward loop on both devices.
#include "Runtime/Shading/BuiltinPrePassShaderSources.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

namespace
{
// Both stages share one source, split by the VERTEX and FRAGMENT defines. The argument is pasted
// between adjacent string literals, so it must itself be a string literal that holds a vec4
// expression.
#define NORVO_TEST_LOD_FADE_BODY(color)                                                                                \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"                                                \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "uniform highp vec4 norvo_Scale;\n"                                                                                \
    "void main() { gl_FragColor = " color "; }\n"                                                                      \
    "#endif\n"

// Red: the fade, with the keyword on; green: the keyword off.
const char* const kLODFadeShader =
    "Shader \"Test/LODFade\" {\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      Fog { Mode Off }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS("Keywords { \"ENABLE_LOD_FADE\" } Bind \"vertex\" Vertex ",
                                                      NORVO_TEST_LOD_FADE_BODY("vec4(norvo_Scale.z, 0.0, 0.0, 1.0)"))
        NORVO_GLES_SUBPROGRAMS("Bind \"vertex\" Vertex ",
                               NORVO_TEST_LOD_FADE_BODY("vec4(0.0, 1.0, 0.0, 1.0)")) "      }\n"
                                                                                     "    }\n"
                                                                                     "  }\n"
                                                                                     "}\n";

// The device fixture is a template parameter, so both devices draw the same frames against one
// table of expected colours. The base class depends on that parameter, which is why inherited
// members are reached through this->.
template <class DeviceTest> class LODFadeFrame : public ForwardFrameOn<DeviceTest>
{
  protected:
    // The centre pixel after a frame in which culling gave the quad this fade.
    uint32_t DrawWithFade(float fade)
    {
        // Culling finds only what the pending pass has put into the scene, so this comes first.
        Renderer::ProcessPendingList();
        CullResults results;
        this->camera->Cull(results);
        // The fade is written into every record; with exactly one, the pixel read back belongs to
        // the quad.
        EXPECT_EQ(1u, results.renderers.size());
        for (VisibleRenderer& record : results.renderers)
            record.lodFade = fade;
        // Draws from the results just changed; culling again would make new records and lose the
        // fade.
        this->camera->Render(results, Camera::kRenderFlagSetTarget);
        return this->target->Pixel(this->kSize / 2, this->kSize / 2);
    }

    void ExpectTheShaderReadsTheFade()
    {
        MeshRenderer* quad = this->LitQuad(ColorRGBAf(1, 1, 1, 1), 5);
        quad->SetMaterial(Norvo::Material::CreateMaterialFromSource(kLODFadeShader, 0), 0);
        // Red is the fade times 255: 0.5 gives 127.5, read as 128, and 0.25 gives 63.75, read as
        // 64. A fade of 1 keeps the keyword on and shows full red, while 0.999 picks the variant
        // without it and shows green.
        const struct
        {
            float fade;
            int red, green;
        } cases[] = {{0.5f, 128, 0}, {0.25f, 64, 0}, {1.0f, 255, 0}, {0.999f, 0, 255}};
        // One quad goes through all cases in turn, so the last one also needs the keyword to go
        // off after frames that had it on.
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "fade " << c.fade);
            this->ExpectColor(DrawWithFade(c.fade), c.red, c.green, 0, 1);
        }
    }
};

using LODFadeFrameGLES2 = LODFadeFrame<GLES20Device>;
using LODFadeFrameGLES3 = LODFadeFrame<GLES30Device>;
} // namespace

TEST_F(LODFadeFrameGLES2, TheShaderReadsTheCrossFadeAndTheKeywordFollowsIt)
{
    ExpectTheShaderReadsTheFade();
}

TEST_F(LODFadeFrameGLES3, TheShaderReadsTheCrossFadeAndTheKeywordFollowsIt)
{
    ExpectTheShaderReadsTheFade();
}

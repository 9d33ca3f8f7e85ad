// Property blocks through a camera's frame on the OpenGL ES 2.0 and 3.0 devices: a sprite whose
// texture only its renderer's block names, and a one-frame mesh draw with a block, draw with the
// block's texture and colour.
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

#include <string>
#include <vector>

namespace
{
// The texture tinted by _Color, the same GLSL ES 1.00 text for both renderers.
const char* const kTintedGlsl = R"(#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesVertex.xy + 0.5; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform sampler2D _MainTex;
varying highp vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }
#endif
)";

// Wraps the one GLSL text in two SubPrograms, one per prefix, so the same source serves whichever
// of the two GLES devices the typed test runs on. Any colour difference between the devices then
// cannot come from the shader text.
std::string TintedShader()
{
    std::string programs;
    // The prefix has to open the quoted program string on a line of its own: the GLSL begins with
    // #ifdef, and a preprocessor directive must start its line.
    for (const char* prefix : {"!!GLES", "!!GLES3"})
        programs += std::string("SubProgram { Bind \"vertex\" Vertex SetTexture [_MainTex] 2D \"") + prefix + "\n" +
                    kTintedGlsl + "\" }\n";
    return "Shader \"Test/Tinted\" {\n"
           "  Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", 2D) = \"white\" {} }\n"
           "  SubShader { Pass { Cull Off Fog { Mode Off } Program \"vp\" {\n" +
           programs + "} } }\n}\n";
}

// Parameterised on the device so that every test body below runs once per entry in
// PropertyBlockDevices. Because the base class depends on the template argument, inherited members
// need this-> in the tests.
template <class DeviceTest> class PropertyBlockFrame : public ForwardFrameOn<DeviceTest>
{
  protected:
    // An 8 x 8 texture of one colour, uploaded to the test's device.
    static Texture2D* SolidTexture(ColorRGBA32 color)
    {
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1, 0));
        // 64 is 8 * 8, the full top level; the count passed to SetPixels32 must change together
        // with the size given to InitTexture.
        std::vector<ColorRGBA32> pixels(64, color);
        texture->SetPixels32(0, pixels.data(), 64);
        texture->Apply(false, false);
        return texture;
    }
};

using PropertyBlockDevices = ::testing::Types<GLES20Device, GLES30Device>;
TYPED_TEST_SUITE(PropertyBlockFrame, PropertyBlockDevices);
} // namespace

TYPED_TEST(PropertyBlockFrame, ASpriteDrawsTheTextureOnlyItsRenderersBlockNames)
{
    // The default sprite material samples its own white texture unless the block says otherwise.
    Texture2D* green = this->SolidTexture(ColorRGBA32(0, 200, 0, 255));
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SpriteRect rect;
    rect.width = rect.height = 8; // one unit at 8 pixels per unit: the quad spans -0.5 .. 0.5
    // The pivot (0.5, 0.5) centres the quad on the transform, which is what puts the middle pixel
    // inside it and the corner pixel outside.
    sprite->Initialize(green, rect, Vector2f(0.5f, 0.5f), 8, 0, kSpriteMeshTypeFullRect, Vector4f(0, 0, 0, 0));
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("S", "Transform", "SpriteRenderer", nullptr);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(Vector3f(0, 0, 5));
    SpriteRenderer* renderer = gameObject->QueryComponent<SpriteRenderer>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(
        Norvo::Material::CreateMaterialFromSource(FindBuiltinShaderSource("Sprites-Default.shader"), 0), 0);
    renderer->SetSprite(sprite);
    // The test never sets a block itself, so one found here was made by the renderer. Asserting it
    // first also keeps the next line from dereferencing null.
    ASSERT_NE(nullptr, renderer->GetPropertyBlock());
    // Checked before drawing, so that a wrong texture in the block is told apart from a right one
    // that the frame fails to use.
    ASSERT_EQ(uint32_t(green->GetTextureID()), renderer->GetPropertyBlock()->FindTexture(GetPropertyID("_MainTex")));

    this->RenderFrame();
    // The green can only come from the block, since the material's own texture would give white.
    // The corner pixel lies outside the quad and keeps the blue background.
    this->ExpectColor(this->target->Pixel(8, 8), 0, 200, 0, 3);
    this->ExpectColor(this->target->Pixel(1, 1), 0, 0, 255, 3);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Draws the same quad with the same material in three frames: without a block, with one, and with
// that block changed. Each draw lasts one frame, so it is queued again before every RenderFrame.
TYPED_TEST(PropertyBlockFrame, AOneFrameMeshDrawsWithItsBlocksColourAndTexture)
{
    Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(TintedShader(), 0);
    material->SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 0, 0, 1));
    ::Mesh* quad = this->Quad(0.5f);
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(0, 0, 5));

    // Without a block the material's red over its white texture.
    DrawMeshIntermediate(matrix, quad, PPtr<Norvo::Material>(material), 0, false, false, 0, this->camera);
    this->RenderFrame();
    this->ExpectColor(this->target->Pixel(8, 8), 255, 0, 0, 3);

    Texture2D* grey = this->SolidTexture(ColorRGBA32(128, 128, 128, 255));
    MaterialPropertyBlock block;
    // Cyan shares no channel with the material's red, so a block that was ignored or merely mixed
    // in would show. Grey 128 times (0, 1, 1) gives the 0, 128, 128 expected below.
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(0, 1, 1, 1));
    block.SetTexture(GetPropertyID("_MainTex"), 2, uint32_t(grey->GetTextureID()));
    MeshIntermediateRenderer* withBlock =
        DrawMeshIntermediate(matrix, quad, PPtr<Norvo::Material>(material), 0, false, false, 0, this->camera);
    // The block goes onto the renderer after the draw is queued but before the frame is rendered,
    // which is when it is needed.
    withBlock->SetPropertyBlock(block);
    // Read before the frame and kept as a plain number, so the later comparison does not have to
    // touch this one-frame renderer again.
    const uint32_t hash = withBlock->GetPropertyBlockHash();
    this->RenderFrame();
    this->ExpectColor(this->target->Pixel(8, 8), 0, 128, 128, 3);
    this->ExpectColor(this->target->Pixel(1, 1), 0, 0, 255, 3);

    // One changed value is another hash and another colour.
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 1, 0, 1));
    MeshIntermediateRenderer* changed =
        DrawMeshIntermediate(matrix, quad, PPtr<Norvo::Material>(material), 0, false, false, 0, this->camera);
    changed->SetPropertyBlock(block);
    // The texture is the same in both blocks, so the colour alone must change the hash. On screen,
    // 128 times (1, 1, 0) gives 128, 128, 0.
    EXPECT_NE(hash, changed->GetPropertyBlockHash());
    this->RenderFrame();
    this->ExpectColor(this->target->Pixel(8, 8), 128, 128, 0, 3);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Calls ApplyCustomPropertiesToMaterial directly and reads the material back; no frame is
// rendered. The pass reads _Cutoff and _Color, so those two are the only values that may be
// copied.
TYPED_TEST(PropertyBlockFrame, CustomPropertiesReachTheMaterialOnlyWhereTheSubshaderReadsThem)
{
    Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(
        "Shader \"Test/Fixed\" {\n"
        "  Properties { _Color (\"\", Color) = (1, 1, 1, 1) _Cutoff (\"\", Float) = 0.5 }\n"
        "  SubShader { Pass { AlphaTest Greater [_Cutoff] Color [_Color] } }\n"
        "}\n",
        0);
    Shader& shader = *material->GetShader();
    ::Mesh* quad = this->Quad(0.5f);
    MeshIntermediateRenderer* renderer =
        DrawMeshIntermediate(Matrix4x4f(), quad, PPtr<Norvo::Material>(material), 0, false, false, 0, this->camera);
    renderer->ApplyCustomPropertiesToMaterial(*material, shader, 0); // no block: nothing
    EXPECT_FLOAT_EQ(0.5f, material->GetFloat(GetPropertyID("_Cutoff")));

    MaterialPropertyBlock block;
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    block.SetFloat(GetPropertyID("_Cutoff"), 0.125f);
    // Neither declared in Properties nor read by the pass; applying the block must not add it to
    // the material.
    block.SetFloat(GetPropertyID("_Unread"), 3);
    renderer->SetPropertyBlock(block);
    renderer->ApplyCustomPropertiesToMaterial(*material, shader, 0);
    EXPECT_FLOAT_EQ(0.125f, material->GetFloat(GetPropertyID("_Cutoff")));
    const ColorRGBAf color = material->GetColor(GetPropertyID("_Color"));
    EXPECT_FLOAT_EQ(0.5f, color.g);
    EXPECT_FLOAT_EQ(0.75f, color.b);
    EXPECT_FALSE(material->HasProperty(GetPropertyID("_Unread")));
    // In linear space the block and the material both hold the device value.
    SetActiveColorSpaceQuery([] { return 1; });
    // The query has to be in place before this call, because the colour is converted as it is
    // stored: sRGB 0.5 becomes about 0.214, hence the check below 0.45.
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 1));
    renderer->SetPropertyBlock(block);
    renderer->ApplyCustomPropertiesToMaterial(*material, shader, 0);
    // The query is global, so it is reset before the checks and does not carry over into other
    // tests.
    SetActiveColorSpaceQuery(nullptr);
    // Compares the raw stored vectors. Converting a second time while applying would turn 0.214
    // into about 0.038, far outside the tolerance.
    EXPECT_NEAR(block.FindVector(GetPropertyID("_Color"))[0],
                material->GetProperties()->GetVector(GetPropertyID("_Color"))[0], 1e-4f);
    EXPECT_LT(block.FindVector(GetPropertyID("_Color"))[0], 0.45f) << "stored linear";
    // A subshader the shader does not have changes nothing.
    block.SetFloat(GetPropertyID("_Cutoff"), 0.875f);
    renderer->SetPropertyBlock(block);
    // The shader has one subshader, index 0. With index 3 the block's 0.875 must not arrive, and
    // _Cutoff keeps the 0.125 applied earlier.
    renderer->ApplyCustomPropertiesToMaterial(*material, shader, 3);
    EXPECT_FLOAT_EQ(0.125f, material->GetFloat(GetPropertyID("_Cutoff")));
}

TYPED_TEST(PropertyBlockFrame, ABlockColoursAFixedFunctionPassOfASharedMaterialForItsRendererOnly)
{
    this->settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    const int color = GetPropertyID("_Color");
    MeshRenderer* left = this->LitMesh(this->Quad(0.5f), ColorRGBAf(1, 0, 0, 1), 5);
    MeshRenderer* right = this->LitMesh(this->Quad(0.5f), ColorRGBAf(1, 0, 0, 1), 5);
    Norvo::Material* shared = left->GetMaterial(0).Get();
    // Both renderers now use one material object, so only the block can make them differ.
    right->SetMaterial(shared, 0);
    static_cast<Transform*>(left->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.5f, 0, 5));
    static_cast<Transform*>(right->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.5f, 0, 5));
    MaterialPropertyBlock block;
    block.SetColor(color, ColorRGBAf(0, 0.5f, 0, 1));
    right->SetPropertyBlock(&block);

    this->RenderFrame();
    this->ExpectColor(this->target->Pixel(4, 8), 255, 0, 0, 3);
    // The block's 0.5 green is 127.5 of 255, read back as 128, while the left quad stays red in
    // the same frame.
    this->ExpectColor(this->target->Pixel(12, 8), 0, 128, 0, 3);
    // Applying a block can write into a material, as the test above shows, so after the frame the
    // shared one must still hold its own red.
    const ColorRGBAf kept = shared->GetColor(color);
    EXPECT_FLOAT_EQ(1, kept.r);
    EXPECT_FLOAT_EQ(0, kept.g);
}

TYPED_TEST(PropertyBlockFrame, AFixedFunctionStageTakesItsTextureAndConstantColourFromTheBlockAtDrawTime)
{
    // Drawn outside the render loops: only the device puts the block over the pass it bound.
    Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(
        "Shader \"Test/Stage\" {\n"
        "  Properties { _Color (\"\", Color) = (1, 1, 1, 1) _MainTex (\"\", 2D) = \"white\" {} }\n"
        "  SubShader { Pass { Cull Off ZTest Always Fog { Mode Off }\n"
        "    SetTexture [_MainTex] { ConstantColor [_Color] combine texture * constant } } }\n"
        "}\n",
        0);
    Texture2D* grey = this->SolidTexture(ColorRGBA32(128, 128, 128, 255));
    ::Mesh* quad = this->Quad(0.5f);
    MeshIntermediateRenderer* renderer =
        DrawMeshIntermediate(Matrix4x4f(), quad, PPtr<Norvo::Material>(material), 0, false, false, 0, this->camera);
    MaterialPropertyBlock block;
    block.SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 0, 1, 1));
    block.SetTexture(GetPropertyID("_MainTex"), 2, uint32_t(grey->GetTextureID()));
    renderer->SetPropertyBlock(block);

    Matrix4x4f identity;
    identity.SetIdentity();
    // With identity view and projection the quad's coordinates are clip coordinates, so no camera
    // setup is needed for this draw.
    this->device->SetViewMatrix(identity.m_Data);
    this->device->SetProjectionMatrix(identity.m_Data);
    this->ClearTo(0, 0, 0);
    // The pass must be bound before Render, which takes the channels this returns and draws with
    // the block's values over the bound state. Grey 128 times magenta gives 128, 0, 128.
    const VertexChannelBindings* channels =
        material->SetPass(0, material->GetShader()->GetShaderKitShader()->activeSubShader);
    ASSERT_NE(nullptr, channels);
    renderer->Render(0, *channels);
    this->ExpectColor(this->target->Pixel(8, 8), 128, 0, 128, 3);
    this->ExpectColor(this->target->Pixel(1, 1), 0, 0, 0, 3);

    // The pass bound again draws with the material's own white.
    this->ClearTo(0, 0, 0);
    channels = material->SetPass(0, material->GetShader()->GetShaderKitShader()->activeSubShader);
    // Draws the mesh without going through the renderer, so no block takes part. Had the block's
    // texture or colour stayed in the pass or the material, this pixel would not be full white.
    DrawMeshRaw(*channels, *quad, 0);
    this->ExpectColor(this->target->Pixel(8, 8), 255, 255, 255, 3);
}

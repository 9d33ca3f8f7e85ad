// The sample scenes' generators, run by the scene builder in the data writers' registry: what they
// make of their words, and how a wrong word is reported with its line.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// Adds the generators to the builder, then builds the text under the source name "s", which is why
// the expected messages start with "s:" and a line number. The scene's own name is dropped.
bool Build(SceneBuilder& builder, const std::string& text, std::string& error)
{
    AddSampleSceneGenerators(builder);
    std::string name;
    return BuildSceneFromText(builder, text, "s", name, error);
}

// Finds a built object by the number written after `object` in the text. The result is null when
// the object is of another type than T.
template <class T> T* Made(const SceneBuilder& builder, int localID)
{
    return dynamic_cast<T*>(Object::IDToPointer(builder.GetInstanceID(localID)));
}

TEST(SampleSceneGenerators, MakeBoxesTexturesSpritesShadersAndMaterialValues)
{
    // Declared before the builder, so it is destroyed after it.
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    ASSERT_TRUE(Build(builder, R"(
object 1 Mesh
  make box 2 4 6
object 2 Texture2D
  make fill 32 16 1 0.5 0 1
object 3 Sprite
  make sprite @2 8
object 4 Shader
  make shader "Normal-VertexLit.shader"
object 5 Material
  m_Shader = @4
  make color "_Color" 1 0.75 0.5 1
  make texture "_MainTex" @2
)",
                      error))
        << error;

    ::Mesh* mesh = Made<::Mesh>(builder, 1);
    ASSERT_NE(mesh, nullptr);
    // Six faces with four corners each: corners are not shared between faces, since each face
    // needs its own normal.
    EXPECT_EQ(mesh->GetVertexCount(), 24u);
    // The words give full edge lengths and the box is centred on the origin, so 2 4 6 reaches to
    // 1, 2 and 3.
    const Vector3f max = mesh->GetLocalAABB().GetMax();
    EXPECT_FLOAT_EQ(max.x, 1);
    EXPECT_FLOAT_EQ(max.y, 2);
    EXPECT_FLOAT_EQ(max.z, 3);
    // Every triangle faces outwards and winds clockwise seen from outside: (b - a) x (c - a) points
    // along its vertices' normal, which points away from the centre.
    IndexArray triangles;
    mesh->GetTriangles(triangles);
    // Six faces of two triangles, three indices each.
    ASSERT_EQ(triangles.size(), 36u);
    auto positions = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    auto normals = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f a = positions[triangles[t]], b = positions[triangles[t + 1]], c = positions[triangles[t + 2]];
        const Vector3f normal = normals[triangles[t]];
        EXPECT_GT(Dot(Cross(b - a, c - a), normal), 0) << "triangle " << t / 3;
        // As the centre is the origin, a corner's position serves as the direction away from it.
        // On the face at x = 1 with normal (1, 0, 0) the product is 1; a normal turned inwards
        // would give -1.
        EXPECT_GT(Dot(a, normal), 0) << "triangle " << t / 3;
    }

    Texture2D* texture = Made<Texture2D>(builder, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 32);
    EXPECT_EQ(texture->GetDataHeight(), 16);
    // GetPixels32 writes into the caller's memory, so the buffer needs room for all 512 pixels of
    // level 0.
    std::vector<ColorRGBA32> pixels(32 * 16);
    ASSERT_TRUE(texture->GetPixels32(0, pixels.data()));
    // Any index would do, because the fill is uniform; 200 is column 8 of row 6. Green 0.5 becomes
    // 127.5 of 255 and is expected rounded up to 128.
    EXPECT_EQ(pixels[200].r, 255);
    EXPECT_EQ(pixels[200].g, 128);
    EXPECT_EQ(pixels[200].b, 0);

    Sprite* sprite = Made<Sprite>(builder, 3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRenderData().texture.GetInstanceID(), texture->GetInstanceID());
    // Two triangles forming one rectangle.
    EXPECT_EQ(sprite->GetRenderData().indices.size(), 6u);
    // 32 pixels at 8 per unit make a width of 4, from -2 to 2 around the centre, and vertex 1 lies
    // on the right edge.
    EXPECT_FLOAT_EQ(sprite->GetRenderData().vertices[1].position[0], 2.0f) << "32 pixels at 8 a unit, centred";

    EXPECT_EQ(Made<Shader>(builder, 4)->GetPathName(), "Normal-VertexLit.shader");
    const NorvoPropertySheet& saved = Made<Norvo::Material>(builder, 5)->GetSavedProperties();
    // Checked with an assertion first, because `at` throws when the property is absent.
    ASSERT_EQ(saved.m_Colors.count(GetPropertyID("_Color")), 1u);
    EXPECT_FLOAT_EQ(saved.m_Colors.at(GetPropertyID("_Color")).g, 0.75f);
    ASSERT_EQ(saved.m_TexEnvs.count(GetPropertyID("_MainTex")), 1u);
    EXPECT_EQ(saved.m_TexEnvs.at(GetPropertyID("_MainTex")).m_Texture.GetInstanceID(), texture->GetInstanceID());
}

TEST(SampleSceneGenerators, WrongWordsNameTheirLine)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"object 1 Mesh\n  make box 1 1\n", "s:2: make box: takes 3 words"},
        {"object 1 Mesh\n  make box 1 x 1\n", "s:2: make box: 'x' is not a number"},
        {"object 1 Texture2D\n  make box 1 1 1\n", "s:2: make box: makes a Mesh, not a Texture2D"},
        {"object 1 Texture2D\n  make fill 0 4 1 1 1 1\n", "s:2: make fill: a size is a whole number from 1 to 1024"},
        {"object 1 Texture2D\n  make fill 2.5 4 1 1 1 1\n", "s:2: make fill: a size is a whole number from 1 to 1024"},
        {"object 1 Shader\n  make shader \"Nowhere.shader\"\n",
         "s:2: make shader: takes the name of one of the engine's built-in shaders"},
        {"object 1 Material\n  make color _Color 1 1 1 1\n",
         "s:2: make color: takes a quoted property name, then r g b a"},
        {"object 1 Mesh\nobject 2 Sprite\n  make sprite @1 8\n",
         "s:3: make sprite: takes an @id of a Texture2D of the scene, then the pixels per unit"},
        {"object 1 Texture2D\n  make fill 4 4 1 1 1 1\nobject 2 Sprite\n  make sprite @1 0\n",
         "s:4: make sprite: the pixels per unit are above 0"},
        {"object 1 Material\n  make texture \"_MainTex\" @9\n",
         "s:2: make texture: takes a quoted property name, then an @id of a texture of the scene"},
    };
    for (const auto& c : cases)
    {
        // A new builder for each case, because the texts reuse the same object numbers and Build
        // adds the generators every time.
        SceneBuilder builder;
        std::string error;
        EXPECT_FALSE(Build(builder, c.text, error)) << c.text;
        // Compares the whole message, so a change of wording in a generator has to be repeated in
        // the table.
        EXPECT_EQ(error, c.error);
    }
}
} // namespace

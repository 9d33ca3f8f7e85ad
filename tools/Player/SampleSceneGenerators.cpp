/*
 * Builds the contents of sample scene objects (meshes, shaders, material values, textures, sprites
 * and, where compiled in, animation curves and heightmaps) from the words of their "make" lines.
 * AddSampleSceneGenerators registers each function under its word; the function then receives the
 * object and the words, checks the class, parses the words through Numbers and only then writes to
 * the object. A refusal is a false return with the reason in error. The functions here keep no
 * state between calls; MakeTexture and MakeSprite reach other objects of the scene through the
 * builder. RegisterSampleDataClasses registers the classes these objects belong to.
 */
#include "tools/Player/SampleSceneGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#ifdef NORVO_SAMPLE_HAS_ANIMATION
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#endif
#ifdef NORVO_SAMPLE_HAS_ANIMATOR
#include "Runtime/Animator/AnimationModule.h"
#include "tools/SceneBuilder/SceneAnimatorGenerators.h"
#endif
#if NORVO_SAMPLE_HAS_NETWORKING
#include "tools/Player/SampleNetworkPrefabs.h"
#endif
#ifdef NORVO_SAMPLE_HAS_TERRAIN
#include "Runtime/TerrainSystem/TerrainData.h"
#include "tools/Player/SampleTerrainGenerators.h"
#endif
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "tools/Player/SampleArrayFill.h"
#include "tools/Player/SampleBitmapFont.h"
#include "tools/Player/SampleColourGrid.h"
#include "tools/Player/SampleEffectShaders.h"
#include "tools/Player/SampleNoiseTexture.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// The generator's words from `first` on as numbers, exactly `count` of them.
bool Numbers(const SceneSourceField& make, size_t first, size_t count, std::vector<float>& numbers, std::string& error)
{
    // The count in the message includes the words before first: MakeColor asks for 4 numbers from
    // word 1 on, so its message says 5 words. Callers may index numbers up to count - 1 once this
    // has returned true.
    if (make.values.size() != first + count)
    {
        error = "takes " + std::to_string(first + count) + " words";
        return false;
    }
    numbers.clear();
    for (size_t i = first; i < make.values.size(); ++i)
    {
        char* end = nullptr;
        const float value = std::strtof(make.values[i].c_str(), &end);
        // An empty or non-numeric word leaves end at the start, and trailing text as in "3x"
        // leaves *end set. A quoted word is refused even when it reads as a number.
        if (make.quoted[i] || end == make.values[i].c_str() || *end)
        {
            error = "'" + make.values[i] + "' is not a number";
            return false;
        }
        numbers.push_back(value);
    }
    return true;
}

// The class or one derived from it (a procedural material is a material too).
bool IsClass(const Object& object, int classID, const char* name, std::string& error)
{
    if (Object::IsDerivedFromClassID(object.GetClassID(), classID))
        return true;
    error = std::string("makes a ") + name + ", not a " + object.GetClassName();
    return false;
}

bool PositiveSize(float value, int limit, std::string& error)
{
    // The range is tested before the cast, because converting a float that does not fit in an int
    // is undefined. The last test refuses fractions such as 2.5, and a NaN fails the first
    // comparison.
    if (value >= 1 && value <= float(limit) && value == float(int(value)))
        return true;
    error = "a size is a whole number from 1 to " + std::to_string(limit);
    return false;
}

bool MakeBox(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> size;
    // The short circuit reports a wrong class before the words are looked at, so error holds the
    // first reason only.
    if (!IsClass(object, ::Mesh::kClassID, "Mesh", error) || !Numbers(make, 0, 3, size, error))
        return false;
    const Vector3f half(size[0] / 2, size[1] / 2, size[2] / 2);
    // Per face: the outward normal and the two edge directions u, v with u x v = -normal, so that
    // corners (-u -v, +u -v, -u +v, +u +v) under the indices below wind clockwise seen from outside.
    const Vector3f faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    for (const auto& face : faces)
    {
        // Faces share no vertices: each adds four of its own, 24 in all, because a corner needs a
        // different normal and UV on each of the three faces that meet there. base shifts the
        // face's indices to its own four.
        const uint32_t base = uint32_t(positions.size());
        for (int corner = 0; corner < 4; ++corner)
        {
            // Bit 0 of corner picks the side along u, bit 1 the side along v. For a box of 2 4 6
            // the first face's corner 0 is (-1, -1, -1), scaled by half to (-1, -2, -3) with UV
            // (0, 0); its corner 3 is (1, 2, -3) with UV (1, 1).
            const float su = (corner & 1) ? 1.0f : -1.0f, sv = (corner & 2) ? 1.0f : -1.0f;
            const Vector3f p = face[0] + face[1] * su + face[2] * sv;
            positions.push_back(Vector3f(p.x * half.x, p.y * half.y, p.z * half.z));
            normals.push_back(face[0]);
            uvs.push_back(Vector2f((su + 1) / 2, (sv + 1) / 2));
        }
        // Two triangles that share the diagonal between corners 1 and 2. Their order sets the
        // winding, so swapping two indices would turn the face inwards.
        for (uint32_t index : {0u, 2u, 1u, 2u, 3u, 1u})
            indices.push_back(base + index);
    }
    ::Mesh& mesh = static_cast<::Mesh&>(object);
    // The positions, normals and UVs were pushed together and have equal counts, and the indices
    // refer to those positions. The bounds are recalculated last, from the finished mesh.
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
    mesh.RecalculateBounds();
    return true;
}

// "grid width depth columns rows": a flat sheet of columns x rows squares in the local XZ plane, centred
// on the origin and facing up (+Y), with UVs across it; wound like the box's faces.
bool MakeGrid(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> words;
    if (!IsClass(object, ::Mesh::kClassID, "Mesh", error) || !Numbers(make, 0, 4, words, error))
        return false;
    // Written as negations so that a NaN is refused along with zero and negative sizes.
    if (!(words[0] > 0) || !(words[1] > 0))
        return (error = "the width and depth are greater than 0"), false;
    if (!PositiveSize(words[2], 256, error) || !PositiveSize(words[3], 256, error))
        return false;
    const int columns = int(words[2]), rows = int(words[3]);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    // The loops run up to and including the last row and column, since a line of n squares has n +
    // 1 vertices along it; PositiveSize has made sure that neither divisor below is 0.
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
        {
            // u and v run from 0 to 1, and taking off 0.5 centres the sheet: with width 10 and 4
            // columns, column 1 has u = 0.25 and x = -2.5.
            const float u = float(column) / float(columns), v = float(row) / float(rows);
            positions.push_back(Vector3f((u - 0.5f) * words[0], 0, (v - 0.5f) * words[1]));
            normals.push_back(Vector3f(0, 1, 0));
            uvs.push_back(Vector2f(u, v));
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            // A row holds columns + 1 vertices, so c2 and c3 lie one row further along Z than c0
            // and c1. With 2 columns, the square at row 1, column 0 has c0 = 3, c1 = 4, c2 = 6 and
            // c3 = 7, giving the triangles 3 6 4 and 6 7 4.
            const uint32_t c0 = uint32_t(row * (columns + 1) + column), c1 = c0 + 1;
            const uint32_t c2 = c0 + uint32_t(columns + 1), c3 = c2 + 1;
            for (uint32_t index : {c0, c2, c1, c2, c3, c1})
                indices.push_back(index);
        }
    ::Mesh& mesh = static_cast<::Mesh&>(object);
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0, kTopologyTriangles, 0);
    mesh.RecalculateBounds();
    return true;
}

bool MakeShader(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, Shader::kClassID, "Shader", error))
        return false;
    // A wrong word count and an unknown name both end as a null source, so one message serves for
    // both.
    const char* source = make.values.size() == 1 ? FindBuiltinShaderSource(make.values[0].c_str()) : nullptr;
    if (!source)
    {
        error = "takes the name of one of the engine's built-in shaders";
        return false;
    }
    // Without a device no subshader counts as supported here; the player parses the text again.
    Shader& shader = static_cast<Shader&>(object);
    shader.SetPathName(make.values[0]);
    shader.SetScript(source);
    return true;
}

// Material values are stored as the material saves them: the shader cannot be parsed here, so names
// are not checked against its properties (a value the shader lacks stays unused).
bool MakeColor(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> rgba;
    if (!IsClass(object, Norvo::Material::kClassID, "Material", error))
        return false;
    // Tests for an empty list before quoted[0] is read. Numbers then refuses quotes on the four
    // values, so only the property name may carry them.
    if (make.values.empty() || !make.quoted[0])
        return (error = "takes a quoted property name, then r g b a"), false;
    if (!Numbers(make, 1, 4, rgba, error))
        return false;
    // The property is keyed by the id of its name and its entry is made when absent. The four
    // values are stored as given, without clamping to 0..1.
    static_cast<Norvo::Material&>(object).GetSavedProperties().GetOrAddColor(GetPropertyID(make.values[0].c_str())) =
        ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

bool MakeTexture(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (!IsClass(object, Norvo::Material::kClassID, "Material", error))
        return false;
    // The reference is looked up only when the words have the right shape; otherwise texture stays
    // null and the check below refuses it.
    Object* texture = make.values.size() == 2 && make.quoted[0] ? builder.FindReference(make.values[1]) : nullptr;
    // Accepts any class derived from the texture class, not just Texture2D; the static_cast to
    // Texture below depends on this check.
    if (!texture || !Object::IsDerivedFromClassID(texture->GetClassID(), ClassID::kTexture))
        return (error = "takes a quoted property name, then an @id of a texture of the scene"), false;
    // Only the texture of the entry is set here; its other fields keep what they hold.
    static_cast<Norvo::Material&>(object)
        .GetSavedProperties()
        .GetOrAddTexEnv(GetPropertyID(make.values[0].c_str()))
        .m_Texture = static_cast<Texture*>(texture);
    return true;
}

bool MakeFill(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> words;
    const int kLargest = 1024;
    // The order matters: words[0] and words[1] may be read only after Numbers has filled the list
    // with its six values, width height r g b a.
    if (!IsClass(object, ClassID::kTexture2D, "Texture2D", error) || !Numbers(make, 0, 6, words, error) ||
        !PositiveSize(words[0], kLargest, error) || !PositiveSize(words[1], kLargest, error))
        return false;
    const int width = int(words[0]), height = int(words[1]);
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0))
        return (error = "the texture cannot be made"), false;
    // Clamps first, so that the cast to a byte cannot wrap, then rounds to the nearest level: 0.5
    // gives 127.5 + 0.5 = 128.
    auto byte = [](float value) { return uint8_t(value <= 0 ? 0 : value >= 1 ? 255 : int(value * 255 + 0.5f)); };
    const ColorRGBA32 color(byte(words[2]), byte(words[3]), byte(words[4]), byte(words[5]));
    const std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height), color);
    texture.SetPixels32(0, pixels.data(), int(pixels.size()));
    return true;
}

// A texture sheet of cols x rows tiles, each a disc of the colour on a clear ground, the discs
// shrinking from the first tile (row-major from the top) to the last: a puff that thins out as it ages.
bool MakeSheet(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> words;
    const int kLargest = 1024;
    // The seven words are width, height, columns, rows, then r g b. There is no alpha word: a disc
    // is opaque and the ground is clear.
    if (!IsClass(object, ClassID::kTexture2D, "Texture2D", error) || !Numbers(make, 0, 7, words, error) ||
        !PositiveSize(words[0], kLargest, error) || !PositiveSize(words[1], kLargest, error) ||
        !PositiveSize(words[2], 16, error) || !PositiveSize(words[3], 16, error))
        return false;
    const int width = int(words[0]), height = int(words[1]), cols = int(words[2]), rows = int(words[3]);
    // A remainder would leave pixels beyond the last tile: with width 10 and 3 columns a tile is 3
    // wide, and x = 9 would fall in a fourth column.
    if (width % cols != 0 || height % rows != 0)
        return (error = "the tiles divide the texture evenly"), false;
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0))
        return (error = "the texture cannot be made"), false;
    auto byte = [](float value) { return uint8_t(value <= 0 ? 0 : value >= 1 ? 255 : int(value * 255 + 0.5f)); };
    const ColorRGBA32 ink(byte(words[4]), byte(words[5]), byte(words[6]), 255);
    const int tileWidth = width / cols, tileHeight = height / rows, count = cols * rows;
    // The clear ground carries the disc's colour with alpha 0, so that filtering across a disc's
    // edge fades the alpha without mixing in another colour.
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height), ColorRGBA32(ink.r, ink.g, ink.b, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Pixel rows run from the bottom of the texture; tiles are counted from its top.
            const int tile = ((height - 1 - y) / tileHeight) * cols + x / tileWidth;
            // The pixel's centre as an offset from the tile's middle, in fractions of the tile,
            // within -0.5..0.5: in a tile 4 wide, x = 0 gives 0.5 / 4 - 0.5 = -0.375. As both axes
            // are fractions, a tile that is not square gets an ellipse.
            const float u = (float(x % tileWidth) + 0.5f) / float(tileWidth) - 0.5f;
            const float v = (float(y % tileHeight) + 0.5f) / float(tileHeight) - 0.5f;
            // The radius falls linearly with the tile number from 0.45 towards half of that: of 4
            // tiles the first has 0.45 and the last 0.45 * (1 - 0.5 * 0.75) = 0.28125. Below 0.5,
            // it keeps the disc clear of the neighbouring tiles.
            const float radius = 0.45f * (1.0f - 0.5f * float(tile) / float(count));
            if (u * u + v * v <= radius * radius)
                pixels[size_t(y) * size_t(width) + size_t(x)] = ink;
        }
    texture.SetPixels32(0, pixels.data(), int(pixels.size()));
    return true;
}

bool MakeSprite(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    std::vector<float> pixelsPerUnit;
    if (!IsClass(object, ClassID::kSprite, "Sprite", error))
        return false;
    Object* target = make.values.empty() ? nullptr : builder.FindReference(make.values[0]);
    // Needs exactly a Texture2D, with no derived class allowed, unlike MakeTexture; the cast below
    // relies on it.
    if (!target || target->GetClassID() != ClassID::kTexture2D)
        return (error = "takes an @id of a Texture2D of the scene, then the pixels per unit"), false;
    // The pixels per unit, then optionally the border in pixels (left, bottom, right, top).
    const size_t numbers = make.values.size() == 6 ? 5 : 1;
    // Six words mean the reference, the pixels per unit and four border values. Any other count is
    // held to two words, so a border of three numbers is refused here. The message replaces the
    // one from Numbers, which would not mention the optional border.
    if (!Numbers(make, 1, numbers, pixelsPerUnit, error))
        return (error = "takes an @id of a Texture2D, the pixels per unit and optionally four border pixels"), false;
    if (!(pixelsPerUnit[0] > 0))
        return (error = "the pixels per unit are above 0"), false;
    Texture2D& texture = static_cast<Texture2D&>(*target);
    SpriteRect rect;
    // The size is read at this moment, so a texture that gets its size from a generator has to be
    // made before its sprite.
    rect.width = float(texture.GetDataWidth());
    rect.height = float(texture.GetDataHeight());
    Vector4f border(0, 0, 0, 0);
    if (numbers == 5)
    {
        border = Vector4f(pixelsPerUnit[1], pixelsPerUnit[2], pixelsPerUnit[3], pixelsPerUnit[4]);
        // Opposite borders may meet but not overlap: on a texture 64 wide, a left and right of 32
        // and 32 pass, while 32 and 33 are refused.
        if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
            border.y + border.w > rect.height)
            return (error = "the border lies within the texture"), false;
    }
    // The sprite covers the whole texture, and its pivot, given as a fraction of the rect, is in
    // the middle.
    static_cast<Sprite&>(object).Initialize(&texture, rect, Vector2f(0.5f, 0.5f), pixelsPerUnit[0], 0,
                                            kSpriteMeshTypeFullRect, border);
    return true;
}
#ifdef NORVO_SAMPLE_HAS_ANIMATION
// "path" classID "attribute" then time value pairs: straight lines between the keys.
bool MakeCurve(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!IsClass(object, ClassID::kAnimationClip, "AnimationClip", error))
        return false;
    // Three leading words, then two words a pair. The test for 7 words below therefore asks for at
    // least two keys, and the remainder test refuses a time without a value.
    const size_t pairs = make.values.size() >= 3 ? (make.values.size() - 3) / 2 : 0;
    std::vector<float> words;
    if (make.values.size() < 7 || !make.quoted[0] || !make.quoted[2] || (make.values.size() - 3) % 2 != 0)
        return (error = "takes a quoted path, a class id, a quoted attribute, then two or more time value pairs"),
               false;
    std::vector<float> classID;
    // Numbers insists on an exact word count, so the class id and the keys are each copied into a
    // field of their own and parsed separately.
    SceneSourceField idWord = make;
    idWord.values.assign(1, make.values[1]);
    idWord.quoted.assign(1, false);
    if (!Numbers(idWord, 0, 1, classID, error))
        return false;
    SceneSourceField keyWords = make;
    // values and quoted are parallel lists, so the same three leading words are dropped from both;
    // otherwise Numbers would read the quote marks of the wrong words.
    keyWords.values.erase(keyWords.values.begin(), keyWords.values.begin() + 3);
    keyWords.quoted.erase(keyWords.quoted.begin(), keyWords.quoted.begin() + 3);
    if (!Numbers(keyWords, 0, pairs * 2, words, error))
        return false;
    AnimationCurve curve;
    for (size_t i = 0; i < pairs; ++i)
        curve.AddKey(Keyframe(words[i * 2], words[i * 2 + 1]));
    for (int i = 0; i + 1 < curve.GetKeyCount(); ++i)
    {
        // Two keys at the same time are refused here, before the division below would divide by
        // zero.
        const float dt = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        if (!(dt > 0))
            return (error = "the key times rise"), false;
        const float slope = (curve.GetKey(i + 1).value - curve.GetKey(i).value) / dt;
        // A segment is straight when both of its ends have its slope. Keys (0, 0), (2, 1) and (3,
        // 5) give slopes 0.5 and 4, so the middle key gets inSlope 0.5 and outSlope 4, a corner.
        // The first key's inSlope and the last key's outSlope keep what Keyframe gave them.
        curve.GetKey(i).outSlope = slope;
        curve.GetKey(i + 1).inSlope = slope;
    }
    // The clip is touched only here, once all keys have passed, so a refused curve leaves it
    // unchanged.
    static_cast<AnimationClip&>(object).SetCurve(make.values[0], int(classID[0]), MonoScriptReference(), make.values[2],
                                                 &curve);
    return true;
}
#endif

#ifdef NORVO_SAMPLE_HAS_TERRAIN
// "heightmap resolution width height depth": a round hill filling the map, highest (the full height)
// in its middle and falling as a cosine to the ground at the circle touching the map's edges.
bool MakeHeightmap(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    std::vector<float> words;
    if (!IsClass(object, TerrainData::kClassID, "TerrainData", error) || !Numbers(make, 0, 4, words, error) ||
        !PositiveSize(words[0], Heightmap::kMaxResolution, error))
        return false;
    if (!(words[1] > 0 && words[2] > 0 && words[3] > 0))
        return (error = "the sizes are above 0"), false;
    Heightmap& heightmap = static_cast<TerrainData&>(object).GetHeightmap();
    heightmap.SetResolution(int(words[0]));
    heightmap.SetSize(Vector3f(words[1], words[2], words[3]));
    // Read back from the heightmap and not taken from the words, so that the array and the loops
    // match the resolution it really has.
    const int side = heightmap.GetWidth();
    std::vector<float> heights(size_t(side) * side);
    const float middle = (side - 1) / 2.0f;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
        {
            // The distance from the middle, as a fraction of the distance to an edge. The corners
            // lie further out and are held at 1, or the cosine would rise again there: with side
            // 33 the middle is 16 and corner (0, 0) gives about 1.41, cut to 1.
            const float r = std::min(std::hypot(x - middle, z - middle) / middle, 1.0f);
            // Maps r to a fraction of the full height: r = 0 gives 1, r = 0.5 gives 0.5 and r = 1
            // gives 0. The slope is level at the top and at the foot, so the hill meets the ground
            // without a crease.
            heights[size_t(z) * side + x] = 0.5f * (1 + std::cos(r * float(M_PI)));
        }
    heightmap.SetHeights(0, 0, side, side, heights.data(), false);
    return true;
}
#endif
} // namespace

void AddSampleSceneGenerators(SceneBuilder& builder)
{
#if NORVO_SAMPLE_HAS_NETWORKING
    // This switch is tested by its value and the others by being defined: setting it to 0 turns
    // the generator off, while an animation or terrain switch defined as 0 still counts as on.
    AddSampleNetworkPrefabGenerator(builder);
#endif
    builder.AddGenerator("box", &MakeBox);
    builder.AddGenerator("grid", &MakeGrid);
    builder.AddGenerator("shader", &MakeShader);
    AddSampleEffectShaderGenerator(builder);
    builder.AddGenerator("color", &MakeColor);
    builder.AddGenerator("texture", &MakeTexture);
    builder.AddGenerator("fill", &MakeFill);
    AddSampleNoiseTextureGenerator(builder);
    builder.AddGenerator("sprite", &MakeSprite);
    builder.AddGenerator("colourgrid", &MakeColourGrid);
    builder.AddGenerator("bitmapfont", &MakeBitmapFont);
    builder.AddGenerator("sheet", &MakeSheet);
#ifdef NORVO_SAMPLE_HAS_ANIMATION
    // Generators of features that are not compiled in are not registered here, so scene sources
    // can use "curve" or "heightmap" only in builds with the matching switch.
    builder.AddGenerator("curve", &MakeCurve);
#endif
    builder.AddGenerator("fillarray", &MakeFillArray);
#ifdef NORVO_SAMPLE_HAS_TERRAIN
    builder.AddGenerator("heightmap", &MakeHeightmap);
    AddSampleTerrainGenerators(builder);
#endif
#ifdef NORVO_SAMPLE_HAS_ANIMATOR
    AddSceneAnimatorGenerators(builder);
#endif
}

void RegisterSampleDataClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterMeshRenderingClasses();
    RegisterRenderersClasses();
#if defined(NORVO_SAMPLE_HAS_ANIMATOR)
    // The two animation calls are alternatives: when both switches are defined, only this one
    // runs.
    RegisterAnimationClasses(0);
#elif defined(NORVO_SAMPLE_HAS_ANIMATION)
    RegisterLegacyAnimationClasses();
#endif
}

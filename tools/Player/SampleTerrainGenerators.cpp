#include "tools/Player/SampleTerrainGenerators.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/GLTextureSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/Player/SampleTerrainShaders.h"
#include "tools/Player/SampleTreeGenerators.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// "alphamap side": an alphamap of two layers, side x side, its west half (x below side / 2) all layer
// 0 and its east half all layer 1.
bool MakeAlphamap(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!Object::IsDerivedFromClassID(object.GetClassID(), ClassID::kTexture2D))
        return (error = "makes only a Texture2D"), false;
    const int side = make.values.size() == 1 ? std::atoi(make.values[0].c_str()) : 0;
    if (side < SplatDatabase::kMinResolution || side > SplatDatabase::kMaxResolution)
        return (error = "takes the alphamap's side, 16 to 2048"), false;
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(side, side, kTexFormatARGB32, kTexInitMipMap, 1, 0))
        return (error = "the texture cannot be made"), false;
    // Stored as the format keeps it: alpha, red, green, blue; red is layer 0, green layer 1.
    uint8_t* bytes = texture.GetRawImageData();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            uint8_t* argb = bytes + (static_cast<size_t>(y) * side + x) * 4;
            argb[0] = 0;
            argb[1] = x < side / 2 ? 255 : 0;
            argb[2] = x < side / 2 ? 0 : 255;
            argb[3] = 0;
        }
    texture.RebuildMipMap();
    texture.SetWrapMode(kTexWrapClamp);
    return true;
}

// "checker side r g b r g b": a texture of side x side texels, a checker of 2 x 2 squares in the two
// colours (0..1 each): a splat layer whose tiles show close up and average out in the base map.
bool MakeChecker(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (!Object::IsDerivedFromClassID(object.GetClassID(), ClassID::kTexture2D))
        return (error = "makes only a Texture2D"), false;
    if (make.values.size() != 7)
        return (error = "takes the side and two colours of three numbers each"), false;
    const int side = std::atoi(make.values[0].c_str());
    if (side < 2 || side > 256 || side % 2 != 0)
        return (error = "the side is even, 2 to 256"), false;
    auto byte = [&](size_t i)
    {
        const float value = std::strtof(make.values[i].c_str(), nullptr);
        return uint8_t(value <= 0 ? 0 : value >= 1 ? 255 : int(value * 255 + 0.5f));
    };
    const ColorRGBA32 first(byte(1), byte(2), byte(3), 255), second(byte(4), byte(5), byte(6), 255);
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(side, side, kTexFormatRGBA32, kTexInitMipMap, 1, 0))
        return (error = "the texture cannot be made"), false;
    std::vector<ColorRGBA32> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<size_t>(y) * side + x] = ((x < side / 2) == (y < side / 2)) ? first : second;
    texture.SetPixels32(0, pixels.data(), static_cast<int>(pixels.size()));
    texture.RebuildMipMap();
    return true;
}

// "terrainshader name": one of the sample's terrain splat shaders (SampleTerrainShaders.h), for a
// terrain's material template; the player parses it again, with the shader list to find its
// dependencies in.
bool MakeTerrainShader(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != Shader::kClassID)
        return (error = "makes only a Shader"), false;
    for (int i = 0; make.values.size() == 1 && i < kSampleTerrainShaderCount; ++i)
        if (make.values[0] == kSampleTerrainShaders[i].name)
        {
            Shader& shader = static_cast<Shader&>(object);
            shader.SetPathName(kSampleTerrainShaders[i].name);
            shader.SetScript(kSampleTerrainShaders[i].source);
            return true;
        }
    return (error = "takes the quoted name of one of the sample's terrain shaders"), false;
}

// "splats @alphamap tileSize baseMapResolution @layer0 @layer1 …": the layers' textures, each tiled every
// tileSize metres, blended by the alphamap (four layers to an alphamap; one alphamap here), whose side
// becomes the data's alphamap resolution; the base map gets the given side.
bool MakeSplats(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (object.GetClassID() != TerrainData::kClassID)
        return (error = "makes only a TerrainData"), false;
    const char* usage =
        "takes an @id of an alphamap, a tile size, a base-map resolution and @ids of one to four layer textures";
    if (make.values.size() < 4 || make.values.size() > 7)
        return (error = usage), false;
    Object* alphamap = builder.FindReference(make.values[0]);
    const float tileSize = std::strtof(make.values[1].c_str(), nullptr);
    const int baseMapResolution = std::atoi(make.values[2].c_str());
    if (!alphamap || alphamap->GetClassID() != ClassID::kTexture2D || !(tileSize > 0) ||
        baseMapResolution < SplatDatabase::kMinResolution || baseMapResolution > SplatDatabase::kMaxResolution)
        return (error = usage), false;
    std::vector<SplatPrototype> layers;
    for (size_t i = 3; i < make.values.size(); ++i)
    {
        Object* texture = builder.FindReference(make.values[i]);
        if (!texture || texture->GetClassID() != ClassID::kTexture2D)
            return (error = usage), false;
        SplatPrototype layer;
        layer.texture.SetInstanceID(texture->GetInstanceID());
        layer.tileSize = Vector2f(tileSize, tileSize);
        layers.push_back(layer);
    }
    SplatDatabase& splats = static_cast<TerrainData&>(object).GetSplatDatabase();
    // The resolution first, while no alphamap is listed to be reset by it.
    splats.GetAlphaTextures().clear();
    splats.SetBaseMapResolution(baseMapResolution);
    splats.SetAlphamapResolution(static_cast<Texture2D*>(alphamap)->GetDataWidth());
    splats.GetAlphaTextures().assign(1, PPtr<Texture2D>());
    splats.GetAlphaTextures()[0].SetInstanceID(alphamap->GetInstanceID());
    splats.GetSplatPrototypes() = layers;
    return true;
}
} // namespace

void AddSampleTerrainGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("alphamap", &MakeAlphamap);
    builder.AddGenerator("splats", &MakeSplats);
    builder.AddGenerator("checker", &MakeChecker);
    builder.AddGenerator("terrainshader", &MakeTerrainShader);
    AddSampleTreeGenerators(builder);
}

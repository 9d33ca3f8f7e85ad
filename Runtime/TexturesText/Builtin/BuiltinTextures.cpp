/*
 * Builds a fixed set of small textures in one pass by writing their bytes on the CPU, then
 * publishes them in two ways: as default texture IDs per dimension and as named shader properties.
 * The pointers sit in one file-wide record that the getters read back as it stands, so a reset
 * makes them return null again. Volume textures are made only when the graphics caps report
 * support, and the publishing code allows for their absence. Publishing comes last because it
 * reads the finished record.
 */
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Memory/MemoryLabels.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextureTexels.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/Texture3D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
const int kBuiltinHideFlags = 13;

// Plain pointers without ownership: replacing the record forgets the textures but destroys none of
// them.
struct Builtins
{
    bool initialized = false;
    Texture2D *white = nullptr, *black = nullptr, *red = nullptr, *grey = nullptr, *bump = nullptr;
    Texture2D *greyRamp = nullptr, *randomRotation = nullptr, *attenuation = nullptr, *halo = nullptr;
    Texture2D* neutral2D = nullptr;
    Texture3D* neutral3D = nullptr;
    Cubemap* neutralCube = nullptr;
    Texture3D* ditherMask = nullptr;
};
Builtins gBuiltins;

template <class T> T* CreateFromCode()
{
    // Every texture in the record is created through this function, so they all start from
    // defaults and carry the same hide flags.
    T* texture = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetHideFlags(kBuiltinHideFlags);
    return texture;
}

// Fills every texel row by row; `texel` writes the bytes of one texel at (x, y).
template <class Fill> Texture2D* BuildTexture(int width, int height, TextureFormat format, bool mipmap, Fill texel)
{
    Texture2D* texture = CreateFromCode<Texture2D>();
    texture->InitTexture(width, height, format, mipmap ? kTexInitMipMap : 0, 1, 0);
    texture->GetSettings().m_Aniso = 0;
    uint8_t* data = texture->GetRawImageData();
    // The offset used below takes rows as packed without padding: in a 256-wide RGBA32 texture, x
    // = 3, y = 1 starts at byte (256 + 3) × 4 = 1036.
    const int bytes = GetBytesFromTextureFormat(format);
    // The row-by-row order matters to a fill that keeps state: the random rotation texture draws
    // one angle per texel in this sequence.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texel(data + (y * width + x) * bytes, x, y);
    if (mipmap)
        texture->UpdateImageData();
    else
        texture->UpdateImageDataDontTouchMipmap();
    return texture;
}

Texture2D* BuildSolid(int size, bool mipmap, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return BuildTexture(size, size, kTexFormatRGBA32, mipmap,
                        [=](uint8_t* p, int, int)
                        {
                            p[0] = r;
                            p[1] = g;
                            p[2] = b;
                            p[3] = a;
                        });
}

void ClampAndApply(Texture* texture)
{
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    texture->ApplySettings();
}

void BindProperties()
{
    // The hook is optional. Without it the textures still exist and the getters still work; only
    // the names stay unbound.
    const auto bind = GetTexturesTextServices().bindBuiltinTexture;
    if (!bind)
        return;
    // Several names share one texture: both spellings of grey, and black for the lightmap names.
    // Where volume textures are unsupported, _DitherMaskLOD is passed on with a null texture.
    const struct
    {
        const char* name;
        Texture* texture;
    } bindings[] = {
        {"white", gBuiltins.white},
        {"black", gBuiltins.black},
        {"red", gBuiltins.red},
        {"gray", gBuiltins.grey},
        {"grey", gBuiltins.grey},
        {"grayscaleRamp", gBuiltins.greyRamp},
        {"greyscaleRamp", gBuiltins.greyRamp},
        {"bump", gBuiltins.bump},
        {"lightmap", gBuiltins.black},
        {"norvo_Lightmap", gBuiltins.black},
        {"norvo_LightmapInd", gBuiltins.black},
        {"norvo_LightmapThird", gBuiltins.black},
        {"_DitherMaskLOD", gBuiltins.ditherMask},
        {"norvo_RandomRotation16", gBuiltins.randomRotation},
    };
    for (const auto& binding : bindings)
        bind(binding.name, binding.texture);
}
} // namespace

void InitializeBuiltinTextures()
{
    if (gBuiltins.initialized)
        return;
    // Set before the first texture is built, so a call arriving during the build returns at once
    // instead of starting a second set.
    gBuiltins.initialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();

    // Read as a normal by v × 2 - 1, 0x7F gives about -0.004 and 0xFF gives 1, so the vector
    // points almost exactly along z.
    gBuiltins.bump = BuildSolid(4, false, 0x7F, 0x7F, 0xFF, 0x7F);
    gBuiltins.white = BuildSolid(4, false, 0xFF, 0xFF, 0xFF, 0xFF);
    gBuiltins.black = BuildSolid(4, false, 0, 0, 0, 0);
    // Captured by reference below, so the state moves on from texel to texel; a new object here
    // restarts from the same seeds for each build.
    BuiltinTexels::RandomRotationSequence angles;
    gBuiltins.randomRotation = BuildTexture(16, 16, kTexFormatRGBA32, false,
                                            [&](uint8_t* p, int, int)
                                            {
                                                // The texel holds a 2 × 2 rotation matrix as cos,
                                                // -sin, sin, cos. Angle 0 gives 255, 128, 128, 255,
                                                // because 0 maps to floor(127.5 + 0.5).
                                                const float a = angles.NextAngle();
                                                p[0] = BuiltinTexels::SignedUnitToByte(std::cos(a));
                                                p[1] = BuiltinTexels::SignedUnitToByte(-std::sin(a));
                                                p[2] = BuiltinTexels::SignedUnitToByte(std::sin(a));
                                                p[3] = BuiltinTexels::SignedUnitToByte(std::cos(a));
                                            });
    // Alpha is 0 here, as it is for black, and this is the only 2D texture of the set built with
    // mipmaps.
    gBuiltins.red = BuildSolid(4, true, 0xFF, 0, 0, 0);
    gBuiltins.grey = BuildSolid(4, false, 0x7F, 0x7F, 0x7F, 0x7F);
    // The width of 256 lets x serve directly as the byte value, alpha included: column 0 is all 0
    // and column 255 all 255.
    gBuiltins.greyRamp =
        BuildTexture(256, 2, kTexFormatRGBA32, false, [](uint8_t* p, int x, int) { std::memset(p, x, 4); });
    // With clamping, filtering at one end of the ramp does not blend in the texel from the other
    // end, which would mix 0 with 255.
    ClampAndApply(gBuiltins.greyRamp);
    gBuiltins.halo = BuildTexture(64, 64, kTexFormatAlpha8, false,
                                  [](uint8_t* p, int x, int y) { p[0] = BuiltinTexels::HaloFalloff(x, y); });
    ClampAndApply(gBuiltins.halo);
    // The 16-bit format keeps far more steps of the steep curve: x = 512 gives 1 / 13.5, stored as
    // 4854 of 65535 but only as 19 of 255 in the fallback.
    if (caps.supportsTextureFormat[kTexFormatLuminanceAlpha16])
        gBuiltins.attenuation = BuildTexture(1024, 1, kTexFormatLuminanceAlpha16, false,
                                             [](uint8_t* p, int x, int)
                                             {
                                                 const uint32_t v = BuiltinTexels::AttenuationTexel(x, 65535);
                                                 // Low byte first: 4854 is 0x12F6, so p[0] gets 0xF6
                                                 // and p[1] gets 0x12.
                                                 p[0] = static_cast<uint8_t>(v & 0xFF);
                                                 p[1] = static_cast<uint8_t>(v >> 8);
                                             });
    else
        gBuiltins.attenuation = BuildTexture(1024, 1, kTexFormatAlpha8, false,
                                             [](uint8_t* p, int x, int)
                                             { p[0] = static_cast<uint8_t>(BuiltinTexels::AttenuationTexel(x, 255)); });
    ClampAndApply(gBuiltins.attenuation);
    gBuiltins.neutral2D = BuildSolid(16, false, 0x80, 0x80, 0x80, 0x80);

    if (caps.has3DTexture)
    {
        gBuiltins.neutral3D = CreateFromCode<Texture3D>();
        gBuiltins.neutral3D->InitTexture(1, 1, 1, kTexFormatRGBA32, false);
        // One RGBA32 texel makes up the whole volume, hence four bytes; a larger size needs a
        // larger fill.
        std::memset(gBuiltins.neutral3D->GetRawData(), 0x80, 4);
        gBuiltins.neutral3D->Apply(false);
    }
    gBuiltins.neutralCube = CreateFromCode<Cubemap>();
    gBuiltins.neutralCube->InitTexture(1, 1, kTexFormatRGBA32, 0, 6, 0);
    // Four bytes for the single texel of each of the six faces.
    std::memset(gBuiltins.neutralCube->GetRawImageData(), 0x80, 4 * 6);
    gBuiltins.neutralCube->UpdateImageDataDontTouchMipmap();
    ClampAndApply(gBuiltins.neutralCube);
    if (caps.has3DTexture)
    {
        Texture3D* dither = CreateFromCode<Texture3D>();
        dither->InitTexture(4, 4, 16, kTexFormatAlpha8, false);
        dither->GetSettings().m_Aniso = 0;
        // Nearest filtering returns the stored 0 or 255 instead of a blend of neighbouring texels
        // or slices.
        dither->GetSettings().m_FilterMode = kTexFilterNearest;
        dither->ApplySettings();
        uint8_t* data = dither->GetRawData();
        // A slice is 4 × 4 = 16 bytes, so j runs over its rows as y × 4 + x.
        for (int slice = 0; slice < 16; ++slice)
            for (int j = 0; j < 16; ++j)
                data[slice * 16 + j] = BuiltinTexels::DitherMask(slice, j);
        dither->Apply(false);
        gBuiltins.ditherMask = dither;
    }

    SetDefaultTextureID(kTexDimension2D, gBuiltins.neutral2D->GetTextureID());
    // Without volume textures the pointer is null, and ID 0 is registered instead.
    SetDefaultTextureID(kTexDimension3D, gBuiltins.neutral3D ? gBuiltins.neutral3D->GetTextureID() : 0);
    SetDefaultTextureID(kTexDimensionCube, gBuiltins.neutralCube->GetTextureID());
    SetDefaultTextureID(5, gBuiltins.neutral2D->GetTextureID());
    BindProperties();
}

void ResetBuiltinTextures()
{
    // This also clears the initialized flag, so the next InitializeBuiltinTextures builds a new
    // set. The default IDs came from these textures and are reset with them.
    gBuiltins = Builtins();
    ResetDefaultTextureIDs();
}

Texture2D* BuiltinTextures::GetWhiteTexture()
{
    return gBuiltins.white;
}
Texture2D* BuiltinTextures::GetBlackTexture()
{
    return gBuiltins.black;
}
Texture2D* BuiltinTextures::GetRedTexture()
{
    return gBuiltins.red;
}
Texture2D* BuiltinTextures::GetGreyTexture()
{
    return gBuiltins.grey;
}
Texture2D* BuiltinTextures::GetBumpTexture()
{
    return gBuiltins.bump;
}
Texture2D* BuiltinTextures::GetGreyRampTexture()
{
    return gBuiltins.greyRamp;
}
Texture2D* BuiltinTextures::GetRandomRotationTexture()
{
    return gBuiltins.randomRotation;
}
Texture2D* BuiltinTextures::GetAttenuationTexture()
{
    return gBuiltins.attenuation;
}
Texture2D* BuiltinTextures::GetHaloFalloffTexture()
{
    return gBuiltins.halo;
}
Texture2D* BuiltinTextures::GetNeutral2DTexture()
{
    return gBuiltins.neutral2D;
}
Texture3D* BuiltinTextures::GetNeutral3DTexture()
{
    return gBuiltins.neutral3D;
}
Cubemap* BuiltinTextures::GetNeutralCubeTexture()
{
    return gBuiltins.neutralCube;
}
Texture3D* BuiltinTextures::GetDitherMaskTexture()
{
    return gBuiltins.ditherMask;
}
int BuiltinTextures::GetBlackTextureID()
{
    // Can be called before initialization, when it answers 0.
    return gBuiltins.black ? gBuiltins.black->GetTextureID() : 0;
}

// The native side of NorvoEngine.Texture, Texture2D, Cubemap, Texture3D and SparseTexture: sampler
// settings, creation from scripts, pixel access, upload, resizing, atlases, reading the render target
// back and encoding. Pixel work is the texture classes'; these functions check what scripts pass.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Bindings/TextureBindingHelpers.h"
#include "Runtime/CameraRendering/Atlas/TextureAtlas.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Cubemap.h"
#include "Runtime/TexturesText/Texture/SparseTexture.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/Texture3D.h"

namespace
{
// Shared by the creators of Texture2D, Cubemap and Texture3D; the sparse texture has its own
// message.
const char kInvalidParameters[] = "Failed to create texture because of invalid parameters.";

// Halves a side once per level and never goes below 1: a side of 100 is 12 at level 3 and 1 at
// level 8. Levels outside 0 to 30 also give 1, which keeps the shift within its defined range.
int TextureMipSize(int size, int mipLevel)
{
    return mipLevel >= 0 && mipLevel < 31 ? std::max(1, size >> mipLevel) : 1;
}

// The stride is the native colour's size, so ColorRGBAf and the managed Color must have the same
// layout. The pixel getters write straight into this memory.
ScriptingArray* NewTextureColorArray(size_t length)
{
    return Scripting::CreateArray(GetMonoManager().GetWellKnown().Color, sizeof(ColorRGBAf), length);
}

// Gives a pointer into the managed array, not a copy. A null array and an empty one both give
// null, as an empty array has no element 0. T has to match the array's element type, which is not
// checked here.
template <class T> T* TextureArrayData(ScriptingArray* array)
{
    return array && Scripting::GetArrayLength(array)
               ? static_cast<T*>(Scripting::GetArrayElementPtr(array, 0, sizeof(T)))
               : nullptr;
}

// Counts a null array as 0, in step with the null pointer from TextureArrayData. The length is
// capped at INT32_MAX because the result is an int and a larger value would not fit.
int TextureArrayLength(ScriptingArray* array)
{
    return array ? static_cast<int>(std::min<size_t>(Scripting::GetArrayLength(array), INT32_MAX)) : 0;
}

// ---- Texture ----

int Texture_get_masterTextureLimit()
{
    return Texture::GetMasterTextureLimit();
}

void Texture_set_masterTextureLimit(int limit)
{
    Texture::SetMasterTextureLimit(limit, true);
}

int Texture_get_anisotropicFiltering()
{
    return Texture::GetAnisotropicFilteringMode();
}

void Texture_set_anisotropicFiltering(int mode)
{
    Texture::SetAnisotropicFilteringMode(mode, false);
}

void Texture_SetGlobalAnisotropicFilteringLimits(int forcedMin, int globalMax)
{
    Texture::SetGlobalAnisotropicFilteringLimits(forcedMin, globalMax);
}

// The getters in this section share one shape: when the native texture is gone,
// ScriptingObjectToObjectOrThrow leaves an exception pending and the function returns a neutral
// value.
int Texture_Internal_GetWidth(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetDataWidth() : 0;
}

int Texture_Internal_GetHeight(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetDataHeight() : 0;
}

int Texture_get_filterMode(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetFilterMode() : 0;
}

// The setters pass their value on unchanged, so any range check is up to the texture class. When
// the native texture is gone they raise and change nothing.
void Texture_set_filterMode(ScriptingObject* self, int mode)
{
    if (Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self))
        texture->SetFilterMode(mode);
}

int Texture_get_anisoLevel(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetAnisoLevel() : 0;
}

void Texture_set_anisoLevel(ScriptingObject* self, int level)
{
    if (Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self))
        texture->SetAnisoLevel(level);
}

int Texture_get_wrapMode(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetWrapMode() : 0;
}

void Texture_set_wrapMode(ScriptingObject* self, int mode)
{
    if (Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self))
        texture->SetWrapMode(mode);
}

float Texture_get_mipMapBias(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetMipBias() : 0.0f;
}

void Texture_set_mipMapBias(ScriptingObject* self, float bias)
{
    if (Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self))
        texture->SetMipMapBias(bias);
}

// The vector is returned through a pointer and is written in both cases, so the managed caller
// never reads an unset value.
void Texture_Internal_GetTexelSize(ScriptingObject* self, Vector2f* size)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    *size = texture ? Vector2f(texture->GetTexelSizeX(), texture->GetTexelSizeY()) : Vector2f(0, 0);
}

void* Texture_GetNativeTexturePtr(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? texture->GetNativeTexturePtr() : nullptr;
}

int Texture_GetNativeTextureID(ScriptingObject* self)
{
    Texture* texture = ScriptingObjectToObjectOrThrow<Texture>(self);
    return texture ? static_cast<int>(texture->GetNativeTextureID()) : 0;
}

// ---- Texture2D ----

int Texture2D_get_mipmapCount(ScriptingObject* self)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    return texture ? texture->CountMipmaps() : 0;
}

// Builds the native texture first and ties it to the wrapper last. Self is not looked up with
// OrThrow as elsewhere, because at this point it has no native object yet.
void Texture2D_Internal_Create(ScriptingObject* self, int width, int height, int format, MonoBoolean mipmap,
                               MonoBoolean linear, intptr_t nativeTex)
{
    Texture2D* texture = NewObjectForScript<Texture2D>();
    // The 1 is the number of images; Cubemap_Internal_Create passes 6 in the same place, one for
    // each face. A true mipmap argument is turned into the kTexInitMipMap flag.
    if (!texture->InitTexture(width, height, static_cast<TextureFormat>(format), mipmap ? kTexInitMipMap : 0, 1,
                              nativeTex))
    {
        // The texture is not yet connected to self, so no wrapper would ever release it. It is
        // therefore destroyed before the exception is raised.
        DestroySingleObject(texture);
        Scripting::RaiseNorvoException(kInvalidParameters);
        return;
    }
    // The stored value is the reverse of the argument: linear gives 0 and not linear gives 1. It
    // is set before ConnectAndAwake, so it is already in place when the texture wakes.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    ConnectAndAwake(self, texture);
}

// Ties the texture's existing id to another native handle, so whatever refers to that id need not
// change. Size and format are not touched here, and without a graphics device nothing happens.
void Texture2D_UpdateExternalTexture(ScriptingObject* self, intptr_t nativeTex)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    if (texture && IsGfxDevice())
        GetGfxDevice().RegisterNativeTexture(texture->GetUnscaledTextureID(), nativeTex);
}

int Texture2D_get_format(ScriptingObject* self)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    return texture ? texture->GetTextureFormat() : 0;
}

// A static property, so there is no self to check. The wrapper is looked up first and made only if
// the built-in texture has none.
ScriptingObject* Texture2D_get_whiteTexture()
{
    return Scripting::GetOrCreateManagedWrapper(BuiltinTextures::GetWhiteTexture());
}

ScriptingObject* Texture2D_get_blackTexture()
{
    return Scripting::GetOrCreateManagedWrapper(BuiltinTextures::GetBlackTexture());
}

// Writes to image 0, the single image of a 2D texture. Nothing here uploads the change; the script
// does that with a separate call to Apply.
void Texture2D_INTERNAL_CALL_SetPixel(ScriptingObject* self, int x, int y, const ColorRGBAf* color)
{
    if (Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self))
        texture->SetPixel(0, x, y, *color);
}

// The white colour is just a filler for the return value: it is returned when the lookup has
// failed and an exception is already pending.
ColorRGBAf Texture2D_GetPixel(ScriptingObject* self, int x, int y)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    return texture ? texture->GetPixel(0, x, y) : ColorRGBAf(1, 1, 1, 1);
}

ColorRGBAf Texture2D_GetPixelBilinear(ScriptingObject* self, float u, float v)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    return texture ? texture->GetPixelBilinear(0, u, v) : ColorRGBAf(1, 1, 1, 1);
}

// The block and the array are not compared here. The array's length goes along with its data so
// that Texture2D can do so, and a null array arrives as length 0 with a null pointer.
void Texture2D_SetPixels(ScriptingObject* self, int x, int y, int blockWidth, int blockHeight, ScriptingArray* colors,
                         int mipLevel)
{
    if (Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self))
        texture->SetPixels(x, y, blockWidth, blockHeight, TextureArrayLength(colors),
                           TextureArrayData<ColorRGBAf>(colors), mipLevel, 0);
}

// The result has blockWidth × blockHeight colours. Sizes are checked before the array is made: a
// negative size, or a block larger than the whole level (its product taken in 64 bits), cannot lie
// inside the texture, so it is refused without asking for memory.
ScriptingArray* Texture2D_GetPixels(ScriptingObject* self, int x, int y, int blockWidth, int blockHeight, int mipLevel)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    if (!texture)
        return nullptr;
    // On a 64 × 64 texture, level 1 holds 32 × 32 = 1024 pixels, so a 64 × 32 block of 2048 is
    // refused.
    const int64_t count = BlockPixelCount(*texture, blockWidth, blockHeight, mipLevel);
    // BlockPixelCount has already logged the error. The script gets an empty array and no
    // exception, unlike the null that goes with an unreadable texture.
    if (count < 0)
        return NewTextureColorArray(0);
    ScriptingArray* array = NewTextureColorArray(static_cast<size_t>(count));
    // A block with a zero side is allowed and gives an empty array. TextureArrayData would be null
    // for it, so the read is skipped.
    if (count > 0)
        texture->GetPixels(x, y, blockWidth, blockHeight, mipLevel, TextureArrayData<ColorRGBAf>(array), 0);
    return array;
}

// Works on a whole level, with no block position or size. A level outside the range is logged and
// leaves the texture as it was.
void Texture2D_SetPixels32(ScriptingObject* self, ScriptingArray* colors, int mipLevel)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    if (!texture)
        return;
    const int mipCount = texture->CountMipmaps();
    // Levels run from 0 to mipCount - 1: a texture with four mipmaps accepts 3 and refuses 4.
    if (mipLevel < 0 || mipLevel >= mipCount)
    {
        NORVO_ERROR(Format("SetPixels32 failed: invalid miplevel, must be between 0 and %d", mipCount).c_str());
        return;
    }
    texture->SetPixels32(mipLevel, TextureArrayData<ColorRGBA32>(colors), TextureArrayLength(colors));
}

// A level outside the range gives null with a logged error, whereas Texture2D_GetPixels answers a
// refused block with an empty array.
ScriptingArray* Texture2D_GetPixels32(ScriptingObject* self, int mipLevel)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    if (!texture)
        return nullptr;
    const int mipCount = texture->CountMipmaps();
    if (mipLevel < 0 || mipLevel >= mipCount)
    {
        NORVO_ERROR(Format("GetPixels32 failed: invalid miplevel, must be between 0 and %d", mipCount).c_str());
        return nullptr;
    }
    // The array must hold the whole level, because GetPixels32 is given no length. A 256 × 128
    // texture at level 2 needs 64 × 32 = 2048 colours. The first factor is widened so the product
    // is taken as size_t.
    const size_t count =
        size_t(TextureMipSize(texture->GetDataWidth(), mipLevel)) * TextureMipSize(texture->GetDataHeight(), mipLevel);
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().Color32, sizeof(ColorRGBA32), count);
    texture->GetPixels32(mipLevel, TextureArrayData<ColorRGBA32>(array));
    return array;
}

// Checks that the texture exists but not that it is readable, since it takes new contents from the
// data instead of handing out the present pixels.
MonoBoolean Texture2D_LoadImage(ScriptingObject* self, ScriptingArray* data)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    if (!texture)
        return false;
    const TextureFormat format = texture->GetTextureFormat();
    // A texture already in a DXT format asks for its new image to be compressed as well. The test
    // relies on the enum order: every format numbered from kTexFormatDXT1 to kTexFormatDXT5
    // counts.
    const bool compress = format >= kTexFormatDXT1 && format <= kTexFormatDXT5;
    return Texture2D::LoadImage(*texture, TextureArrayData<uint8_t>(data), TextureArrayLength(data), compress, false);
}

void Texture2D_LoadRawTextureData(ScriptingObject* self, ScriptingArray* data)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    if (!texture)
        return;
    // The bytes of one complete image times the number of images, so the data has to cover the
    // texture's entire raw storage.
    const size_t size = texture->GetCompleteImageSize() * size_t(texture->GetImageCount());
    // Too little data raises before anything is written, so a refused call leaves the texture
    // intact. Extra bytes at the end are accepted and ignored.
    if (size_t(TextureArrayLength(data)) < size)
    {
        Scripting::RaiseNorvoException("LoadRawTextureData: not enough data provided (will result in overread).");
        return;
    }
    // The bytes go in as they are, without conversion, so they must already be in the texture's
    // own format and layout. A texture without raw storage is skipped.
    if (size > 0 && texture->GetRawImageData())
        std::memcpy(texture->GetRawImageData(), TextureArrayData<uint8_t>(data), size);
}

void Texture2D_Apply(ScriptingObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    if (Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self))
    {
        // Set before Apply, so the mark is already there when Apply acts on makeNoLongerReadable.
        // It is never cleared here when the argument is false.
        if (makeNoLongerReadable)
            texture->SetIsUnreloadable(true);
        texture->Apply(updateMipmaps, makeNoLongerReadable);
    }
}

// Needs the texture to exist but not to be readable, unlike the width-and-height variant below.
// The result is false both when the texture is gone and when the resize is refused.
MonoBoolean Texture2D_Resize(ScriptingObject* self, int width, int height, int format, MonoBoolean hasMipMap)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    return texture && texture->ResizeWithFormat(width, height, static_cast<TextureFormat>(format), hasMipMap);
}

// Keeps the texture's present format and mipmap setting: both are read as arguments, before
// ResizeWithFormat begins to change anything.
MonoBoolean Texture2D_Internal_ResizeWH(ScriptingObject* self, int width, int height)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    return texture && texture->ResizeWithFormat(width, height, texture->GetTextureFormat(), texture->HasMipMap());
}

void Texture2D_INTERNAL_CALL_Compress(ScriptingObject* self, MonoBoolean highQuality)
{
    if (Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(self))
        texture->Compress(highQuality);
}

// Self is the atlas that receives the images. The result holds one rectangle per input at the same
// index, or is null when packing fails.
ScriptingArray* Texture2D_PackTextures(ScriptingObject* self, ScriptingArray* textures, int padding,
                                       int maximumAtlasSize, MonoBoolean makeNoLongerReadable)
{
    Texture2D* atlas = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    if (!atlas)
        return nullptr;
    if (!textures)
    {
        Scripting::RaiseNullArgument();
        return nullptr;
    }
    const size_t count = Scripting::GetArrayLength(textures);
    // Has one slot for every input, null to begin with. Dropping unusable entries instead would
    // shift the rectangles away from the textures they belong to.
    std::vector<Texture2D*> list(count, nullptr);
    for (size_t i = 0; i < count; ++i)
    {
        // The lookup without OrThrow: a null or destroyed entry leaves its slot null and does not
        // stop the whole call.
        Texture2D* texture = ScriptingObjectToObject<Texture2D>(Scripting::GetArrayObjectElement(textures, i));
        // An unreadable input is logged and treated like a missing one, and the remaining textures
        // are still packed.
        if (texture && !texture->IsReadable())
        {
            NORVO_ERROR("Texture atlas needs textures to have Readable flag set!");
            texture = nullptr;
        }
        list[i] = texture;
    }
    // Made before packing because PackTextureAtlas writes the rectangles directly into this
    // managed array. For an empty input the count is 0 and the data pointer null.
    ScriptingArray* rects = Scripting::CreateArray(GetMonoManager().GetWellKnown().Rect, sizeof(Rectf), count);
    const bool packed = PackTextureAtlas(atlas, maximumAtlasSize, static_cast<int>(count), list.data(),
                                         TextureArrayData<Rectf>(rects), padding, true, makeNoLongerReadable);
    // On failure the rectangle array is simply dropped for the garbage collector, and the script
    // sees null without an exception from here.
    return packed ? rects : nullptr;
}

void Texture2D_INTERNAL_CALL_ReadPixels(ScriptingObject* self, const Rectf* source, int destX, int destY,
                                        MonoBoolean recalculateMipMaps)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    if (!texture)
        return;
    // Tested before any pixel is read. When reading is not allowed, a security exception is left
    // pending and the texture keeps its contents.
    if (!Texture::IsScreenReadAllowed())
    {
        Scripting::RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded "
                                          "texture without proper crossdomain.xml authorization");
        return;
    }
    // The device is asked only after IsGfxDevice has confirmed that there is one; without a device
    // no flip is requested.
    const bool flip = IsGfxDevice() && GetGfxDevice().GetInvertProjectionMatrix();
    // The rectangle's floats are cut towards zero, not rounded: an x of 10.9 reads from column 10,
    // and -0.5 becomes 0.
    texture->ReadPixels(0, static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->width),
                        static_cast<int>(source->height), destX, destY, flip, recalculateMipMaps);
}

// Shared by both encoders. The bytes are copied, so the caller's vector may go away afterwards. An
// empty vector gives a zero-length array, and the copy is skipped because there is no element to
// point to.
ScriptingArray* TextureBytesToArray(const std::vector<uint8_t>& bytes)
{
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().System_Byte, 1, bytes.size());
    if (!bytes.empty())
        std::memcpy(TextureArrayData<uint8_t>(array), bytes.data(), bytes.size());
    return array;
}

// Null can mean two things: an exception is pending because the texture is gone or unreadable, or
// the encoder returned false, in which case nothing is raised here.
ScriptingArray* Texture2D_EncodeToPNG(ScriptingObject* self)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    std::vector<uint8_t> bytes;
    return texture && texture->EncodeToPNG(bytes) ? TextureBytesToArray(bytes) : nullptr;
}

ScriptingArray* Texture2D_EncodeToJPG(ScriptingObject* self, int quality)
{
    Texture2D* texture = ReadableTextureOrThrow<Texture2D>(self);
    std::vector<uint8_t> bytes;
    // Quality is forced into 0 to 100, so 150 encodes as 100 and -5 as 0 instead of being refused.
    return texture && texture->EncodeToJPG(bytes, std::clamp(quality, 0, 100)) ? TextureBytesToArray(bytes) : nullptr;
}

// ---- Cubemap ----

void Cubemap_INTERNAL_CALL_SetPixel(ScriptingObject* self, int face, int x, int y, const ColorRGBAf* color)
{
    // The face goes in the first argument, where the Texture2D bindings pass a fixed 0.
    if (Cubemap* cubemap = ReadableTextureOrThrow<Cubemap>(self))
        cubemap->SetPixel(face, x, y, *color);
}

ColorRGBAf Cubemap_GetPixel(ScriptingObject* self, int face, int x, int y)
{
    Cubemap* cubemap = ReadableTextureOrThrow<Cubemap>(self);
    return cubemap ? cubemap->GetPixel(face, x, y) : ColorRGBAf(1, 1, 1, 1);
}

ScriptingArray* Cubemap_GetPixels(ScriptingObject* self, int face, int mipLevel)
{
    Cubemap* cubemap = ReadableTextureOrThrow<Cubemap>(self);
    if (!cubemap)
        return nullptr;
    // Faces are square, so the width alone gives both sides: a 128 cubemap at level 2 has a side
    // of 32, and the array gets 32 × 32 = 1024 colours.
    const int size = TextureMipSize(cubemap->GetDataWidth(), mipLevel);
    ScriptingArray* array = NewTextureColorArray(size_t(size) * size);
    cubemap->GetPixels(0, 0, size, size, mipLevel, TextureArrayData<ColorRGBAf>(array), face);
    return array;
}

// Always writes a whole face at the given level, starting from its corner. The array's length is
// passed on for SetPixels to compare with the size × size colours it expects.
void Cubemap_SetPixels(ScriptingObject* self, ScriptingArray* colors, int face, int mipLevel)
{
    Cubemap* cubemap = ReadableTextureOrThrow<Cubemap>(self);
    if (!cubemap)
        return;
    const int size = TextureMipSize(cubemap->GetDataWidth(), mipLevel);
    cubemap->SetPixels(0, 0, size, size, TextureArrayLength(colors), TextureArrayData<ColorRGBAf>(colors), mipLevel,
                       face);
}

void Cubemap_Apply(ScriptingObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    Cubemap* cubemap = ReadableTextureOrThrow<Cubemap>(self);
    if (!cubemap)
        return;
    // Both marks are made before the upload below, so they are already set when the image data is
    // sent. The readable test above has to come first, because it would refuse a texture that is
    // marked no longer readable.
    if (makeNoLongerReadable)
    {
        cubemap->MarkNoLongerReadable();
        cubemap->SetIsUnreloadable(true);
    }
    // With updateMipmaps false, the smaller levels stay as the script wrote them through
    // SetPixels; the other call is the one that refreshes them.
    if (updateMipmaps)
        cubemap->UpdateImageData();
    else
        cubemap->UpdateImageDataDontTouchMipmap();
}

int Cubemap_get_format(ScriptingObject* self)
{
    Cubemap* cubemap = ScriptingObjectToObjectOrThrow<Cubemap>(self);
    return cubemap ? cubemap->GetTextureFormat() : 0;
}

// One size serves as both width and height, the 6 is the number of faces, and the final 0 means
// that no native texture is supplied. The wrapper is connected only once initialisation has
// succeeded.
void Cubemap_Internal_Create(ScriptingObject* self, int size, int format, MonoBoolean mipmap)
{
    Cubemap* cubemap = NewObjectForScript<Cubemap>();
    if (!cubemap->InitTexture(size, size, static_cast<TextureFormat>(format), mipmap ? kTexInitMipMap : 0, 6, 0))
    {
        Scripting::RaiseNorvoException(kInvalidParameters);
        return;
    }
    ConnectAndAwake(self, cubemap);
}

void Cubemap_SmoothEdges(ScriptingObject* self, int width)
{
    if (Cubemap* cubemap = ScriptingObjectToObjectOrThrow<Cubemap>(self))
        cubemap->SmoothEdges(width);
}

// ---- Texture3D ----

int Texture3D_get_depth(ScriptingObject* self)
{
    Texture3D* texture = ScriptingObjectToObjectOrThrow<Texture3D>(self);
    return texture ? texture->GetDepth() : 0;
}

// The Texture3D bindings check that the native object exists and make no readable test, unlike
// those of Texture2D and Cubemap.
ScriptingArray* Texture3D_GetPixels(ScriptingObject* self, int mipLevel)
{
    Texture3D* texture = ScriptingObjectToObjectOrThrow<Texture3D>(self);
    if (!texture)
        return nullptr;
    // Depth shrinks with the level just as width and height do: 64 × 32 × 16 at level 2 gives 16 ×
    // 8 × 4 = 512 colours. The first factor is widened, so the entire product is computed as
    // size_t.
    const size_t count = size_t(TextureMipSize(texture->GetDataWidth(), mipLevel)) *
                         TextureMipSize(texture->GetDataHeight(), mipLevel) *
                         TextureMipSize(texture->GetDepth(), mipLevel);
    ScriptingArray* array = NewTextureColorArray(count);
    texture->GetPixels(TextureArrayData<ColorRGBAf>(array), mipLevel);
    return array;
}

void Texture3D_SetPixels(ScriptingObject* self, ScriptingArray* colors, int mipLevel)
{
    if (Texture3D* texture = ScriptingObjectToObjectOrThrow<Texture3D>(self))
        texture->SetPixels(TextureArrayLength(colors), TextureArrayData<ColorRGBAf>(colors), mipLevel);
}

void Texture3D_Apply(ScriptingObject* self, MonoBoolean updateMipmaps)
{
    if (Texture3D* texture = ScriptingObjectToObjectOrThrow<Texture3D>(self))
        texture->Apply(updateMipmaps);
}

int Texture3D_get_format(ScriptingObject* self)
{
    Texture3D* texture = ScriptingObjectToObjectOrThrow<Texture3D>(self);
    return texture ? texture->GetFormat() : 0;
}

void Texture3D_Internal_Create(ScriptingObject* self, int width, int height, int depth, int format, MonoBoolean mipmap)
{
    Texture3D* texture = NewObjectForScript<Texture3D>();
    // Texture3D takes the mipmap choice directly, not as the kTexInitMipMap flag used by the 2D
    // and cube creators, and has depth as a third size.
    if (!texture->InitTexture(width, height, depth, static_cast<TextureFormat>(format), mipmap))
    {
        Scripting::RaiseNorvoException(kInvalidParameters);
        return;
    }
    ConnectAndAwake(self, texture);
}

// ---- SparseTexture ----

int SparseTexture_get_tileWidth(ScriptingObject* self)
{
    SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self);
    return texture ? texture->GetTileWidth() : 0;
}

int SparseTexture_get_tileHeight(ScriptingObject* self)
{
    SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self);
    return texture ? texture->GetTileHeight() : 0;
}

// Also returns false when the native object is gone, but then with an exception pending.
MonoBoolean SparseTexture_get_isCreated(ScriptingObject* self)
{
    SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self);
    return texture && texture->IsCreated();
}

void SparseTexture_Internal_Create(ScriptingObject* self, int width, int height, int format, int mipCount,
                                   MonoBoolean linear)
{
    SparseTexture* texture = NewObjectForScript<SparseTexture>();
    if (!texture->Create(width, height, static_cast<TextureFormat>(format), mipCount, linear))
    {
        // The wrapper is not connected yet, so the failed texture has to be released here. It is
        // taken through its awake step first and then destroyed, and the exception is raised last.
        texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        DestroySingleObject(texture);
        Scripting::RaiseNorvoException("Failed to create sparse texture because of invalid parameters.");
        return;
    }
    ConnectAndAwake(self, texture);
}

// The length handed on counts colours, not bytes. UpdateTileRaw below counts bytes, so the same
// tile contents give different numbers in the two calls.
void SparseTexture_UpdateTile(ScriptingObject* self, int tileX, int tileY, int mipLevel, ScriptingArray* data)
{
    if (SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self))
        texture->UpdateTile(tileX, tileY, mipLevel, TextureArrayData<ColorRGBA32>(data), TextureArrayLength(data));
}

void SparseTexture_UpdateTileRaw(ScriptingObject* self, int tileX, int tileY, int mipLevel, ScriptingArray* data)
{
    if (SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self))
        texture->UpdateTileRaw(tileX, tileY, mipLevel, TextureArrayData<uint8_t>(data), TextureArrayLength(data));
}

// Unloading is a raw update with no data. A script that passes null or an empty array to
// UpdateTileRaw ends up making the same call, because TextureArrayData gives null and
// TextureArrayLength 0 for both.
void SparseTexture_UnloadTile(ScriptingObject* self, int tileX, int tileY, int mipLevel)
{
    if (SparseTexture* texture = ScriptingObjectToObjectOrThrow<SparseTexture>(self))
        texture->UpdateTileRaw(tileX, tileY, mipLevel, nullptr, 0);
}

// A new binding needs both a function above and a row here. The text must equal the managed type
// and method name, and since it holds no parameter types, a changed signature has to be matched by
// hand on both sides.
const InternalCall kTextureCalls[] = {
    {"NorvoEngine.Texture::get_masterTextureLimit", NORVO_BINDING(Texture_get_masterTextureLimit)},
    {"NorvoEngine.Texture::set_masterTextureLimit", NORVO_BINDING(Texture_set_masterTextureLimit)},
    {"NorvoEngine.Texture::get_anisotropicFiltering", NORVO_BINDING(Texture_get_anisotropicFiltering)},
    {"NorvoEngine.Texture::set_anisotropicFiltering", NORVO_BINDING(Texture_set_anisotropicFiltering)},
    {"NorvoEngine.Texture::SetGlobalAnisotropicFilteringLimits",
     NORVO_BINDING(Texture_SetGlobalAnisotropicFilteringLimits)},
    {"NorvoEngine.Texture::Internal_GetWidth", NORVO_BINDING(Texture_Internal_GetWidth)},
    {"NorvoEngine.Texture::Internal_GetHeight", NORVO_BINDING(Texture_Internal_GetHeight)},
    {"NorvoEngine.Texture::get_filterMode", NORVO_BINDING(Texture_get_filterMode)},
    {"NorvoEngine.Texture::set_filterMode", NORVO_BINDING(Texture_set_filterMode)},
    {"NorvoEngine.Texture::get_anisoLevel", NORVO_BINDING(Texture_get_anisoLevel)},
    {"NorvoEngine.Texture::set_anisoLevel", NORVO_BINDING(Texture_set_anisoLevel)},
    {"NorvoEngine.Texture::get_wrapMode", NORVO_BINDING(Texture_get_wrapMode)},
    {"NorvoEngine.Texture::set_wrapMode", NORVO_BINDING(Texture_set_wrapMode)},
    {"NorvoEngine.Texture::get_mipMapBias", NORVO_BINDING(Texture_get_mipMapBias)},
    {"NorvoEngine.Texture::set_mipMapBias", NORVO_BINDING(Texture_set_mipMapBias)},
    {"NorvoEngine.Texture::Internal_GetTexelSize", NORVO_BINDING(Texture_Internal_GetTexelSize)},
    {"NorvoEngine.Texture::GetNativeTexturePtr", NORVO_BINDING(Texture_GetNativeTexturePtr)},
    {"NorvoEngine.Texture::GetNativeTextureID", NORVO_BINDING(Texture_GetNativeTextureID)},
    {"NorvoEngine.Texture2D::get_mipmapCount", NORVO_BINDING(Texture2D_get_mipmapCount)},
    {"NorvoEngine.Texture2D::Internal_Create", NORVO_BINDING(Texture2D_Internal_Create)},
    {"NorvoEngine.Texture2D::UpdateExternalTexture", NORVO_BINDING(Texture2D_UpdateExternalTexture)},
    {"NorvoEngine.Texture2D::get_format", NORVO_BINDING(Texture2D_get_format)},
    {"NorvoEngine.Texture2D::get_whiteTexture", NORVO_BINDING(Texture2D_get_whiteTexture)},
    {"NorvoEngine.Texture2D::get_blackTexture", NORVO_BINDING(Texture2D_get_blackTexture)},
    {"NorvoEngine.Texture2D::INTERNAL_CALL_SetPixel", NORVO_BINDING(Texture2D_INTERNAL_CALL_SetPixel)},
    {"NorvoEngine.Texture2D::GetPixel", NORVO_BINDING(Texture2D_GetPixel)},
    {"NorvoEngine.Texture2D::GetPixelBilinear", NORVO_BINDING(Texture2D_GetPixelBilinear)},
    {"NorvoEngine.Texture2D::SetPixels", NORVO_BINDING(Texture2D_SetPixels)},
    {"NorvoEngine.Texture2D::SetPixels32", NORVO_BINDING(Texture2D_SetPixels32)},
    {"NorvoEngine.Texture2D::LoadImage", NORVO_BINDING(Texture2D_LoadImage)},
    {"NorvoEngine.Texture2D::LoadRawTextureData", NORVO_BINDING(Texture2D_LoadRawTextureData)},
    {"NorvoEngine.Texture2D::GetPixels", NORVO_BINDING(Texture2D_GetPixels)},
    {"NorvoEngine.Texture2D::GetPixels32", NORVO_BINDING(Texture2D_GetPixels32)},
    {"NorvoEngine.Texture2D::Apply", NORVO_BINDING(Texture2D_Apply)},
    {"NorvoEngine.Texture2D::Resize", NORVO_BINDING(Texture2D_Resize)},
    {"NorvoEngine.Texture2D::Internal_ResizeWH", NORVO_BINDING(Texture2D_Internal_ResizeWH)},
    {"NorvoEngine.Texture2D::INTERNAL_CALL_Compress", NORVO_BINDING(Texture2D_INTERNAL_CALL_Compress)},
    {"NorvoEngine.Texture2D::PackTextures", NORVO_BINDING(Texture2D_PackTextures)},
    {"NorvoEngine.Texture2D::INTERNAL_CALL_ReadPixels", NORVO_BINDING(Texture2D_INTERNAL_CALL_ReadPixels)},
    {"NorvoEngine.Texture2D::EncodeToPNG", NORVO_BINDING(Texture2D_EncodeToPNG)},
    {"NorvoEngine.Texture2D::EncodeToJPG", NORVO_BINDING(Texture2D_EncodeToJPG)},
    {"NorvoEngine.Cubemap::INTERNAL_CALL_SetPixel", NORVO_BINDING(Cubemap_INTERNAL_CALL_SetPixel)},
    {"NorvoEngine.Cubemap::GetPixel", NORVO_BINDING(Cubemap_GetPixel)},
    {"NorvoEngine.Cubemap::GetPixels", NORVO_BINDING(Cubemap_GetPixels)},
    {"NorvoEngine.Cubemap::SetPixels", NORVO_BINDING(Cubemap_SetPixels)},
    {"NorvoEngine.Cubemap::Apply", NORVO_BINDING(Cubemap_Apply)},
    {"NorvoEngine.Cubemap::get_format", NORVO_BINDING(Cubemap_get_format)},
    {"NorvoEngine.Cubemap::Internal_Create", NORVO_BINDING(Cubemap_Internal_Create)},
    {"NorvoEngine.Cubemap::SmoothEdges", NORVO_BINDING(Cubemap_SmoothEdges)},
    {"NorvoEngine.Texture3D::get_depth", NORVO_BINDING(Texture3D_get_depth)},
    {"NorvoEngine.Texture3D::GetPixels", NORVO_BINDING(Texture3D_GetPixels)},
    {"NorvoEngine.Texture3D::SetPixels", NORVO_BINDING(Texture3D_SetPixels)},
    {"NorvoEngine.Texture3D::Apply", NORVO_BINDING(Texture3D_Apply)},
    {"NorvoEngine.Texture3D::get_format", NORVO_BINDING(Texture3D_get_format)},
    {"NorvoEngine.Texture3D::Internal_Create", NORVO_BINDING(Texture3D_Internal_Create)},
    {"NorvoEngine.SparseTexture::get_tileWidth", NORVO_BINDING(SparseTexture_get_tileWidth)},
    {"NorvoEngine.SparseTexture::get_tileHeight", NORVO_BINDING(SparseTexture_get_tileHeight)},
    {"NorvoEngine.SparseTexture::get_isCreated", NORVO_BINDING(SparseTexture_get_isCreated)},
    {"NorvoEngine.SparseTexture::Internal_Create", NORVO_BINDING(SparseTexture_Internal_Create)},
    {"NorvoEngine.SparseTexture::UpdateTile", NORVO_BINDING(SparseTexture_UpdateTile)},
    {"NorvoEngine.SparseTexture::UpdateTileRaw", NORVO_BINDING(SparseTexture_UpdateTileRaw)},
    {"NorvoEngine.SparseTexture::UnloadTile", NORVO_BINDING(SparseTexture_UnloadTile)},
};
} // namespace

// The table and its functions are private to this file, so this is the one way in. It has to run
// before scripts use any of the texture classes.
void RegisterTextureBindings()
{
    RegisterInternalCalls(kTextureCalls);
}

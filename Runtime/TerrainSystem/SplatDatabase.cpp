/*
 * Keeps a terrain's splat layers, their painted weights and a base map that blends them into one
 * texture. The weights sit in alphamap textures, four layers to a texture in red, green, blue and
 * alpha, so layer 5 is the green of texture 1. Edits to layers or resolutions recompute the base
 * map at once, while loading and SetAlphamaps only mark it dirty for RecalculateBasemapIfDirty.
 * The computation picks a mip level for each layer, gathers the weights into one byte array and
 * sums the layers row by row. It may run without the upload, in which case UploadBasemap has to
 * follow.
 */
#include "Runtime/TerrainSystem/SplatDatabase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/Texture/GLTextureSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

template <class TransferFunction> void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(normalMap);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}

NORVO_INSTANTIATE_SERIALIZE(SplatPrototype)

template <class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    // The same function serves reading, writing, type trees and reference remapping, so a field
    // added here reaches all of them, and the order of these lines is the order of the stored
    // data.
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
    // Runs after both resolutions have been read, since it corrects the members in place.
    if (transfer.IsReading())
        CheckReadResolutions();
}

// The template body is visible only in this file, so a transfer type used elsewhere needs its
// instantiation here or the program does not link.
template void SplatDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void SplatDatabase::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void SplatDatabase::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void SplatDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

namespace
{
constexpr int kHideAndDontSave = 13;
// Red is the first layer's weight, so a new first alphamap shows layer 0 at full strength. Further
// alphamaps start at zero to add nothing on top of it.
const ColorRGBAf kFirstLayerColor(1, 0, 0, 0);
const ColorRGBAf kNoWeightColor(0, 0, 0, 0);

// Resolved with the thread-safe lookup: the base map is also computed on the loading thread.
Texture2D* ResolveTexture(const PPtr<Texture2D>& texture)
{
    Object* object = Object::IDToPointerOrLoadThreadSafe(texture.GetInstanceID());
    // The id may name an object of another class, so the class is tested before the static cast;
    // such an id gives null, like a missing object.
    return object && Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kTexture2D)
               ? static_cast<Texture2D*>(object)
               : nullptr;
}

uint8_t ToByte(float c)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends as 0.
    if (!(c > 0))
        return 0;
    if (c > 1)
        return 255;
    // Adding a half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(c * 255 + 0.5f);
}

// Float to int the way the 16.16 sampler wants it: truncation, the int limits beyond them, NaN as 0.
int TruncateToInt(float f)
{
    if (std::isnan(f))
        return 0;
    // The limit is 2^31 because INT_MAX itself has no exact float. Casting a float outside the int
    // range is undefined, so both ends are caught before the cast.
    if (f >= 2147483648.0f)
        return INT_MAX;
    if (f <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(f);
}

int ClampResolution(int resolution)
{
    return std::min(std::max(resolution, SplatDatabase::kMinResolution), SplatDatabase::kMaxResolution);
}

// One layer's fixed-point walk over its texture's chosen mip level.
struct LayerSampler
{
    std::vector<ColorRGBA32> texels;
    int width = 1;
    uint32_t maskX = 0, maskZ = 0, stepX = 0, stepZ = 0, startX = 0, posZ = 0;
};
} // namespace

SplatDatabase::~SplatDatabase()
{
    if (!m_BaseMap)
        return;
    // A base map computed on the loading thread and never uploaded was never registered.
    // Looked up by id: a registered base map may already be gone when everything is destroyed at once.
    if (m_BaseMapInstanceID != 0)
    {
        if (Object* baseMap = Object::IDToPointer(m_BaseMapInstanceID))
            DestroySingleObject(baseMap);
    }
    else
        DestructAndFreeObject(m_BaseMap);
}

// Null stands for an index out of range as well as for an entry that resolves to no texture, so
// callers need a single test.
Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    if (index < 0 || index >= GetAlphaTextureCount())
        return nullptr;
    return ResolveTexture(m_AlphaTextures[static_cast<size_t>(index)]);
}

// A stored resolution gets the setters' range; a damaged one is said once and clamped.
void SplatDatabase::CheckReadResolutions()
{
    const struct
    {
        // A reference, so the clamped value assigned in the loop lands in the member itself.
        int& value;
        const char* name;
    } resolutions[] = {{m_AlphamapResolution, "alphamap"}, {m_BaseMapResolution, "base map"}};
    for (const auto& r : resolutions)
    {
        const int clamped = ClampResolution(r.value);
        if (clamped == r.value)
            continue;
        NORVO_ERROR_OBJECT(Format("Terrain data '%s': its stored %s resolution %d is outside %d..%d; it is read as %d.",
                                  m_Owner.GetName(), r.name, r.value, kMinResolution, kMaxResolution, clamped),
                           m_Owner.GetInstanceID());
        r.value = clamped;
    }
}

// Gives null when no texture object can be produced, and the callers then store instance id 0. The
// texture comes back resized and filled, but it is not yet in m_AlphaTextures.
Texture2D* SplatDatabase::AllocateAlphamap(const ColorRGBAf& color)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    if (!texture)
        return nullptr;
    texture->ResetToDefaults();
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    texture->ResizeWithFormat(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(kTexWrapClamp);
    FillAlphamap(*texture, color);
    // SetSplatPrototypes calls this before it adds the entry, so there the number is the index the
    // texture is about to get.
    texture->SetName(Format("SplatAlpha %u", static_cast<unsigned>(m_AlphaTextures.size())).c_str());
    return texture;
}

// Writes four bytes a pixel without looking at the format, so the texture must already be ARGB32.
// Both callers resize it to that format first.
void SplatDatabase::FillAlphamap(Texture2D& texture, const ColorRGBAf& color)
{
    ImageReference image;
    if (!texture.GetImageReference(image, 0, 0))
    {
        NORVO_ERROR("Unable to retrieve image reference");
        return;
    }
    // Format 5 stores alpha, red, green, blue.
    const uint8_t argb[4] = {ToByte(color.a), ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        // Rows are fetched one at a time, so the fill does not depend on how far apart they lie in
        // memory.
        uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            std::memcpy(row + x * 4, argb, 4);
    }
    texture.Apply(true, false);
}

void SplatDatabase::AwakeFromLoad(int mode)
{
    if (mode & 2)
        return;
    // A list shorter than the layers need gets empty entries, which the loop below fills.
    const size_t needed = (m_Splats.size() + 3) / 4;
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    // Replaces only the entries that do not resolve. Entries beyond the needed count are left as
    // they are.
    for (size_t i = 0; i < needed; ++i)
        if (!ResolveTexture(m_AlphaTextures[i]))
        {
            Texture2D* texture = AllocateAlphamap(i == 0 ? kFirstLayerColor : kNoWeightColor);
            m_AlphaTextures[i].SetInstanceID(texture ? texture->GetInstanceID() : 0);
        }
    // Nothing is computed during loading; the flag leaves that to a later recalculation.
    m_BaseMapDirty = true;
}

// Weights belong to a layer's position and not to its prototype. The alphamaps that stay keep
// their pixels, so when prototypes are reordered the painted areas pass to whichever layer now has
// that index.
void SplatDatabase::SetSplatPrototypes(const std::vector<SplatPrototype>& prototypes)
{
    const size_t needed = (prototypes.size() + 3) / 4;
    while (m_AlphaTextures.size() < needed)
    {
        Texture2D* texture = AllocateAlphamap(m_AlphaTextures.empty() ? kFirstLayerColor : kNoWeightColor);
        m_AlphaTextures.push_back(PPtr<Texture2D>());
        m_AlphaTextures.back().SetInstanceID(texture ? texture->GetInstanceID() : 0);
    }
    if (m_AlphaTextures.size() > needed)
    {
        // Going from 5 layers to 4 destroys the second alphamap and the weights of layer 4 with
        // it. This has to come before the resize, which drops the references.
        for (size_t i = needed; i < m_AlphaTextures.size(); ++i)
            if (Texture2D* texture = ResolveTexture(m_AlphaTextures[i]))
                DestroySingleObject(texture);
        m_AlphaTextures.resize(needed);
    }
    // Assigned before the recalculation, which reads the layers and the alphamaps together.
    m_Splats = prototypes;
    RecalculateBasemap(true);
}

// Writes width * height * n floats with the n layer weights of a pixel side by side. With 5
// layers, layer 4 of pixel 2 is at 2 * 5 + 4 = 14. An alphamap that is missing or cannot be read
// gives weight 0 for its layers.
void SplatDatabase::GetAlphamaps(int x, int y, int width, int height, float* out) const
{
    if (width <= 0 || height <= 0)
        return;
    const int n = static_cast<int>(m_Splats.size());
    std::vector<ColorRGBAf> scratch(static_cast<size_t>(width) * height);
    for (int i = 0; i < GetAlphaTextureCount(); ++i)
    {
        if (Texture2D* texture = GetAlphaTexture(i))
        {
            if (!texture->GetPixels(x, y, width, height, 0, scratch.data(), 0))
                std::fill(scratch.begin(), scratch.end(), ColorRGBAf(0, 0, 0, 0));
        }
        else
        {
            NORVO_ERROR_OBJECT(Format("splatdatabase alphamap %d is null", i), m_Owner.GetInstanceID());
            std::fill(scratch.begin(), scratch.end(), ColorRGBAf(0, 0, 0, 0));
        }
        // The last texture may be partly used: with 5 layers the second one supplies 1 channel. An
        // alphamap beyond the layers gives zero or less and is passed over.
        const int channels = std::min(4, n - 4 * i);
        for (size_t p = 0; channels > 0 && p < scratch.size(); ++p)
        {
            const float* color = &scratch[p].r;
            for (int c = 0; c < channels; ++c)
                out[p * n + 4 * i + c] = color[c];
        }
    }
}

// Takes the array in the layout that GetAlphamaps writes.
void SplatDatabase::SetAlphamaps(int x, int y, int width, int height, const float* in)
{
    const int n = static_cast<int>(m_Splats.size());
    const size_t pixels = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    std::vector<ColorRGBAf> scratch(pixels);
    for (int i = 0; i < GetAlphaTextureCount(); ++i)
    {
        // Cleared for every texture, so channels without a layer are stored as 0 instead of
        // keeping the previous texture's values.
        std::fill(scratch.begin(), scratch.end(), ColorRGBAf(0, 0, 0, 0));
        const int channels = std::min(4, n - 4 * i);
        for (size_t p = 0; p < pixels; ++p)
            for (int c = 0; c < channels; ++c)
                (&scratch[p].r)[c] = in[p * n + 4 * i + c];
        if (Texture2D* texture = GetAlphaTexture(i))
        {
            texture->SetPixels(x, y, width, height, static_cast<int>(pixels), scratch.data(), 0, 0);
            texture->Apply(true, false);
        }
        else
            NORVO_ERROR_OBJECT(Format("splatdatabase alphamap %d is null", i), m_Owner.GetInstanceID());
    }
    // The base map stays out of date until RecalculateBasemapIfDirty or another recalculation
    // runs.
    m_BaseMapDirty = true;
}

// Painted weights are not resampled: every alphamap that resolves is refilled, which returns the
// whole terrain to layer 0.
void SplatDatabase::SetAlphamapResolution(int resolution)
{
    m_AlphamapResolution = ClampResolution(resolution);
    for (int i = 0; i < GetAlphaTextureCount(); ++i)
        if (Texture2D* texture = GetAlphaTexture(i))
        {
            texture->ResizeWithFormat(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
            FillAlphamap(*texture, i == 0 ? kFirstLayerColor : kNoWeightColor);
        }
    RecalculateBasemap(true);
}

void SplatDatabase::SetBaseMapResolution(int resolution)
{
    m_BaseMapResolution = ClampResolution(resolution);
    RecalculateBasemap(true);
}

// The result tells whether a recalculation took place. That recalculation includes the upload.
bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (!m_BaseMap)
        return;
    // The id is 0 until the first upload. From then on it marks the texture as registered, and the
    // destructor chooses its way of freeing it by this value.
    if (m_BaseMapInstanceID == 0)
    {
        Object::AssignNewInstanceID(m_BaseMap);
        m_BaseMapInstanceID = m_BaseMap->GetInstanceID();
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        m_BaseMap->SetWrapMode(kTexWrapClamp);
    }
    m_BaseMap->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// Fills bytes with a * a * n weights, where a is the alphamap resolution and the n layers of a
// pixel lie side by side. It may change m_AlphamapResolution on the way, so callers have to read
// that member after the call.
void SplatDatabase::ReadAllAlphamaps(std::vector<unsigned char>& bytes)
{
    const int n = static_cast<int>(m_Splats.size());
    for (int i = 0; i < GetAlphaTextureCount(); ++i)
    {
        Texture2D* texture = GetAlphaTexture(i);
        if (!texture)
            NORVO_ERROR_OBJECT(Format("splatdatabase alphamap %d is null", i), m_Owner.GetInstanceID());
        else if (texture->GetDataWidth() != m_AlphamapResolution)
        {
            // The first alphamap decides. It is visited first, so once its width is adopted the
            // later ones are compared with the new value.
            if (i > 0)
                NORVO_ERROR_OBJECT(
                    Format("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", i),
                    m_Owner.GetInstanceID());
            // A first alphamap outside the setting's range is not taken as the setting; it reads as
            // invalid below.
            else if (texture->GetDataWidth() >= kMinResolution && texture->GetDataWidth() <= kMaxResolution)
            {
                NORVO_WARNING_OBJECT(Format("splatdatabase alphamap %d texture size doesn't match alphamap "
                                            "resolution setting: please resave the terrain asset.",
                                            i),
                                     m_Owner.GetInstanceID());
                m_AlphamapResolution = texture->GetDataWidth();
            }
        }
    }
    const int a = m_AlphamapResolution;
    // Zero is the weight of a layer whose alphamap is skipped below.
    bytes.assign(static_cast<size_t>(n) * a * a, 0);
    const size_t pixels = static_cast<size_t>(a) * a;
    std::vector<ColorRGBA32> scratch;
    for (int i = 0; i < GetAlphaTextureCount(); ++i)
    {
        Texture2D* texture = GetAlphaTexture(i);
        if (!texture || texture->GetDataWidth() != a || texture->GetDataHeight() != a)
        {
            // Its layers keep weight 0.
            NORVO_ERROR_OBJECT(Format("splatdatabase alphamap %d is invalid", i), m_Owner.GetInstanceID());
            continue;
        }
        const int channels = std::min(4, n - 4 * i);
        // An alphamap past the splats' layers (or of no pixels) has nothing to fill: no pointer is made
        // past the weights, which are empty without splats.
        if (channels <= 0 || pixels == 0)
            continue;
        // Starts at this texture's first layer in pixel 0; channel k of pixel p is then dest[p * n
        // + k].
        unsigned char* __restrict dest = bytes.data() + 4 * i;
        const uint8_t* __restrict argb = texture->GetRawImageData();
        if (channels == 4 && argb && texture->GetTextureFormat() == kTexFormatARGB32)
        {
            // The alphamaps' own format, read in place: bytes alpha, red, green, blue give the colour
            // GetPixels32 would, one word turned a byte down.
            for (size_t p = 0; p < pixels; ++p)
            {
                uint32_t word;
                std::memcpy(&word, argb + p * 4, 4);
                // On a little-endian machine the bytes 1, 2, 3, 4 load as 0x04030201 and turn into
                // 0x01040302, which is stored as 2, 3, 4, 1: red, green, blue, alpha.
                word = word >> 8 | word << 24;
                std::memcpy(dest + p * n, &word, 4);
            }
            continue;
        }
        scratch.resize(pixels);
        if (!texture->GetPixels32(0, scratch.data()))
            std::fill(scratch.begin(), scratch.end(), ColorRGBA32());
        const ColorRGBA32* __restrict source = scratch.data();
        // A full texture's four channels go as one word (red, green, blue, alpha as they lie in memory).
        if (channels == 4)
            for (size_t p = 0; p < pixels; ++p)
                std::memcpy(dest + p * n, &source[p], 4);
        else
            for (size_t p = 0; p < pixels; ++p)
                for (int k = 0; k < channels; ++k)
                    dest[p * n + k] = (&source[p].r)[k];
    }
}

// Leaves m_BaseMap with the set resolution, four bytes a pixel and mip levels. RecalculateBasemap
// writes straight into the raw pixels and depends on all of that.
void SplatDatabase::PrepareBasemapTexture()
{
    const int r = m_BaseMapResolution;
    if (!m_BaseMap)
    {
        // No instance id yet: this may run on the loading thread; UploadBasemap registers it.
        m_BaseMap = NORVO_NEW(Texture2D, kMemBaseObject, kMemBaseObject);
        m_BaseMap->ResetToDefaults();
        m_BaseMap->InitTexture(r, r, kTexFormatRGBA32, kTexInitMipMap | kTexInitKeepData, 1, 0);
    }
    else if (m_BaseMap->GetDataWidth() != r || m_BaseMap->GetDataHeight() != r ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        m_BaseMap->ResizeWithFormat(r, r, kTexFormatRGBA32, true);
}

// With upload false the pixels and mip levels are finished but the texture is neither registered
// nor awakened. The dirty flag is cleared all the same, so RecalculateBasemapIfDirty will not make
// up for a missing UploadBasemap.
void SplatDatabase::RecalculateBasemap(bool upload)
{
    const int r = m_BaseMapResolution;
    const Vector3f size = m_Owner.GetHeightmap().GetSize();
    PrepareBasemapTexture();

    const int n = static_cast<int>(m_Splats.size());
    std::vector<LayerSampler> samplers(static_cast<size_t>(n));
    int colorSpace = 0;
    for (int layer = 0; layer < n; ++layer)
    {
        LayerSampler& s = samplers[static_cast<size_t>(layer)];
        const SplatPrototype& splat = m_Splats[static_cast<size_t>(layer)];
        Texture2D* texture = ResolveTexture(splat.texture);
        if (!texture)
        {
            NORVO_ERROR_OBJECT(Format("Terrain splat %d is null.", layer), m_Owner.GetInstanceID());
            // One white texel under the default walk, so a layer without a texture shows as white
            // where it is painted.
            s.texels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue;
        }
        // One texture with a nonzero stored colour space is enough to switch the whole base map.
        if (texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
        const int w = texture->GetDataWidth(), h = texture->GetDataHeight();
        // The number of tiles across the terrain: a size of 1000 with tiles of 10 gives 100. A
        // tile size of 0 gives infinity or NaN, which TruncateToInt turns into a defined value.
        const float tilesX = size.x / splat.tileSize.x, tilesZ = size.z / splat.tileSize.y;
        // Base map pixels covered by one tile, at least 1 so that the division below is defined.
        // With r = 1024 and 100 tiles it is 10.
        const int64_t pX = std::max(1, TruncateToInt(static_cast<float>(r) / tilesX));
        const int64_t pZ = std::max(1, TruncateToInt(static_cast<float>(r) / tilesZ));
        const int64_t ratio = (static_cast<int64_t>(w) * h) / (pX * pZ);
        // Half the log2 of the texels per pixel is the number of halvings needed. A 512 x 512
        // texture over 10 x 10 pixels has the ratio 2621, log2 about 11.36, and so mip 5 with 16 x
        // 16 texels.
        int mip = ratio > 0 ? TruncateToInt(0.5f * std::log2(static_cast<float>(ratio))) : 0;
        mip = std::min(std::max(mip, 0), std::max(texture->CountDataMipmaps() - 1, 0));
        const int minSize = GetTextureFormatMinSize(texture->GetTextureFormat());
        const int mw = std::max(w >> mip, minSize), mh = std::max(h >> mip, minSize);
        s.texels.assign(static_cast<size_t>(mw) * mh, ColorRGBA32());
        if (!texture->GetPixels32(mip, s.texels.data()))
        {
            std::fill(s.texels.begin(), s.texels.end(), ColorRGBA32());
            NORVO_ERROR_OBJECT("Failed to get pixels of splat texture", m_Owner.GetInstanceID());
        }
        s.width = mw;
        // Masking keeps the position inside the tile: 16 texels give 0xFFFFF, and a step past
        // texel 15 comes back at 0.
        s.maskX = static_cast<uint32_t>(mw) * 65536u - 1;
        s.maskZ = static_cast<uint32_t>(mh) * 65536u - 1;
        // Texels to advance for one base map pixel. 100 tiles of 16 texels over 1024 pixels make
        // 1.5625, stored as 102400.
        s.stepX = static_cast<uint32_t>(TruncateToInt(tilesX * mw / r * 65536));
        s.stepZ = static_cast<uint32_t>(TruncateToInt(tilesZ * mh / r * 65536));
        // The terrain size cancels out, which leaves the offset in tiles times the width: an
        // offset of 5 with tiles of 10 starts at texel 8 of 16. A negative offset wraps as
        // unsigned and the mask brings it back into the tile, so -1 texel becomes 15.
        s.startX = static_cast<uint32_t>(TruncateToInt(tilesX * (splat.tileOffset.x / size.x) * mw * 65536));
        const int startZ = TruncateToInt(tilesZ * (splat.tileOffset.y / size.z) * mh * 65536);
        // Fixed-point positions wrap: the sum is taken modulo 2^32 rather than overflowing an int.
        s.posZ = (static_cast<uint32_t>(startZ) + static_cast<uint32_t>(static_cast<int>(s.stepZ) / 2)) & s.maskZ;
    }
    m_BaseMap->SetStoredColorSpaceNoDirty(colorSpace);

    std::vector<unsigned char> weights;
    ReadAllAlphamaps(weights);
    // Read only now, because ReadAllAlphamaps may just have changed it.
    const int a = m_AlphamapResolution;
    // Alphamap cells for one base map pixel, rounded down so that the last pixel stays inside the
    // map. With a = 512 and r = 1024 the step is 32768, and pixel 3 reads cell 1.
    const uint32_t aStep = static_cast<uint32_t>((static_cast<int64_t>(a) * 65536) / r);
    uint8_t* pixels = m_BaseMap->GetRawImageData();
    // Without layers the map is opaque white, and the row loop below does not run.
    if (n == 0)
        std::memset(pixels, 255, static_cast<size_t>(r) * r * 4);
    // Each row is summed layer by layer into per-channel sums, so one layer's walk keeps its position,
    // step and texels in registers; the sums are the same as pixel by pixel in layer order, and each
    // channel saturates on its own, so weights summing past 255 never carry into the next.
    std::vector<uint32_t> weightOffsets(static_cast<size_t>(r)), sums(static_cast<size_t>(r) * 3);
    // The column offsets are the same for every row and layer, so they are worked out once. The
    // factor n skips over the interleaved layers of a cell.
    for (int x = 0; x < r; ++x)
        weightOffsets[static_cast<size_t>(x)] = ((static_cast<uint32_t>(x) * aStep) >> 16) * static_cast<uint32_t>(n);
    for (int y = 0; n > 0 && y < r; ++y)
    {
        const size_t ay = (static_cast<uint32_t>(y) * aStep) >> 16;
        std::fill(sums.begin(), sums.end(), 0u);
        for (int layer = 0; layer < n; ++layer)
        {
            LayerSampler& s = samplers[static_cast<size_t>(layer)];
            const ColorRGBA32* __restrict texels = s.texels.data() + static_cast<size_t>(s.width) * (s.posZ >> 16);
            // The first cell of alphamap row ay, moved on by the layer; offsets[x] then selects
            // the column.
            const unsigned char* __restrict w = weights.data() + ay * a * n + layer;
            const uint32_t* __restrict offsets = weightOffsets.data();
            uint32_t* __restrict sum = sums.data();
            const uint32_t stepX = s.stepX, maskX = s.maskX;
            uint32_t posX = (s.startX + static_cast<int>(s.stepX) / 2) & maskX;
            for (int x = 0; x < r; ++x, sum += 3)
            {
                const ColorRGBA32 t = texels[posX >> 16];
                const uint32_t weight = w[offsets[x]];
                posX = (posX + stepX) & maskX;
                // The shift divides by 256, so a texel of 255 at weight 255 adds 65025 >> 8 = 254.
                sum[0] += (t.r * weight) >> 8;
                sum[1] += (t.g * weight) >> 8;
                sum[2] += (t.b * weight) >> 8;
            }
            // Moves on once per base map row, after the layer's whole row has been summed with the
            // old position.
            s.posZ = (s.posZ + s.stepZ) & s.maskZ;
        }
        uint8_t* __restrict row = pixels + static_cast<size_t>(y) * r * 4;
        const uint32_t* __restrict sum = sums.data();
        for (int x = 0; x < r; ++x, row += 4, sum += 3)
        {
            row[0] = static_cast<uint8_t>(std::min(sum[0], 255u));
            row[1] = static_cast<uint8_t>(std::min(sum[1], 255u));
            row[2] = static_cast<uint8_t>(std::min(sum[2], 255u));
            row[3] = 0;
        }
    }
    // Has to wait until every row is written, since the smaller levels are made from these pixels,
    // and has to precede the upload.
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    m_BaseMapDirty = false;
}

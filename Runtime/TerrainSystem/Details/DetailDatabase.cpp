/*
 * Stores how many detail objects stand in each cell of a terrain and prepares the geometry and
 * shared texture atlas of their prototypes. The cells are split into a square grid of patches, and
 * a patch holds one block of byte counts for each prototype it uses. Loaded data is checked first;
 * the loading thread may then pack an atlas, which RefreshPrototypes on the main thread adopts or
 * replaces before moving the uvs into it. Edits mark patches dirty, tell the terrain's users, and
 * then clear the marks.
 */
#include "Runtime/TerrainSystem/Details/DetailDatabase.h"

#include <algorithm>

#include "Runtime/CameraRendering/Atlas/TextureAtlas.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainSerializeFields.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/GLTextureSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

// The dirty mark is not stored. The two byte lists belong together: numberOfObjects holds one
// block of samples * samples counts for each entry of layerIndices, in the same order.
template <class TransferFunction> void DetailPatch::Transfer(TransferFunction& transfer)
{
    TRANSFER(bounds);
    AlignedBytesField layers{layerIndices};
    transfer.Transfer(layers, "layerIndices");
    AlignedBytesField counts{numberOfObjects};
    transfer.Transfer(counts, "numberOfObjects");
}

// Vertices, normals, uvs, colors and triangles are not stored; BuildPrototypeGeometry derives them
// from the prefab or texture, so a record that was just read has none until a refresh.
template <class TransferFunction> void DetailPrototype::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(prototype);
    TRANSFER(prototypeTexture);
    TRANSFER(minWidth);
    TRANSFER(maxWidth);
    TRANSFER(minHeight);
    TRANSFER(maxHeight);
    TRANSFER(noiseSpread);
    TRANSFER(bendFactor);
    FloatColorField healthy{healthyColor};
    transfer.Transfer(healthy, "healthyColor");
    FloatColorField dry{dryColor};
    transfer.Transfer(dry, "dryColor");
    TRANSFER(lightmapFactor);
    TRANSFER(renderMode);
    TRANSFER(usePrototypeMesh);
}

NORVO_INSTANTIATE_SERIALIZE(DetailPatch)
NORVO_INSTANTIATE_SERIALIZE(DetailPrototype)

template <class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Patches);
    TRANSFER(m_DetailPrototypes);
    TRANSFER(m_PatchCount);
    TRANSFER(m_PatchSamples);
    TRANSFER(m_RandomRotations);
    FloatColorField tint{m_WavingGrassTint};
    transfer.Transfer(tint, "WavingGrassTint");
    TRANSFER(m_WavingGrassStrength);
    TRANSFER(m_WavingGrassAmount);
    TRANSFER(m_WavingGrassSpeed);
    // Tree instances and prototypes are held by m_Trees but are stored among the detail fields.
    transfer.Transfer(m_Trees.GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_Trees.GetPrototypes(), "m_TreePrototypes");
    TRANSFER(m_PreloadTextureAtlasData);
    // Has to come last: the patches are read before the patch count and sample count they are
    // checked against.
    if (transfer.IsReading())
        CheckReadPatches();
}

template void DetailDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void DetailDatabase::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void DetailDatabase::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void DetailDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

namespace
{
constexpr int kDetailHideFlags = 13; // hidden, not saved
// At this limit the largest patch index is 9999 + 9999 * 10000 = 99999999, which still fits an
// int, so px + py * m_PatchCount cannot overflow.
constexpr int kMaxPatchCount = 10000;
constexpr int kMinPatchSamples = 8;
constexpr int kMaxPatchSamples = 1000;
constexpr int kAtlasMaximumSize = 2048;
constexpr const char* kZeroResolution = "Terrain has zero detail resolution";

int ClampInt(int value, int lo, int hi)
{
    return std::min(std::max(value, lo), hi);
}

// The patches a cell rectangle touches and, per patch, the local cells inside it.
template <class Visit>
void ForTouchedCells(int patchCount, int samples, int xBase, int yBase, int width, int height, Visit visit)
{
    // With 16 samples, xBase 10 and width 10, the x range covers patches 0 and 1: local cells 10
    // to 15 of the first and 0 to 3 of the second. A patch count of 0 would make `last` -1, which
    // is no valid patch, so callers return before getting here.
    const int last = patchCount - 1;
    const int px0 = ClampInt(xBase / samples, 0, last), px1 = ClampInt((xBase + width) / samples, 0, last);
    const int py0 = ClampInt(yBase / samples, 0, last), py1 = ClampInt((yBase + height) / samples, 0, last);
    for (int py = py0; py <= py1; ++py)
        for (int px = px0; px <= px1; ++px)
        {
            // The local ranges are half open, and clamping to 0..samples cuts the rectangle to
            // this patch.
            const int lx0 = ClampInt(xBase - px * samples, 0, samples);
            const int lx1 = ClampInt(xBase + width - px * samples, 0, samples);
            const int ly0 = ClampInt(yBase - py * samples, 0, samples);
            const int ly1 = ClampInt(yBase + height - py * samples, 0, samples);
            // The last patch is found from the exclusive end, so a rectangle that stops on a
            // border also reaches the next patch. With 16 samples, xBase 0 and width 16, patch 1
            // gets the range 0 to 0 and is skipped here.
            if (lx0 < lx1 && ly0 < ly1)
                visit(px, py, lx0, lx1, ly0, ly1);
        }
}

// The position returned also selects the block of counts in numberOfObjects. It is not the
// prototype index: a patch that uses only prototype 5 has it at position 0.
int FindLayer(const DetailPatch& patch, int prototypeIndex)
{
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
        if (patch.layerIndices[l] == prototypeIndex)
            return static_cast<int>(l);
    return -1;
}
} // namespace

// The stored grid gets the setter's ranges and the patches' own invariant: a grid that disagrees with
// itself is dropped whole (the terrain loads without details), a patch whose counts do not fit its layers
// is emptied; each said once.
void DetailDatabase::CheckReadPatches()
{
    // A terrain without details is valid whatever its sample count says, so it is exempt from the
    // check below.
    const bool empty = m_PatchCount == 0 && m_Patches.empty();
    // The sign and range tests come first and stop the evaluation, so a negative count is never
    // cast to size_t and squared.
    const bool gridFits = m_PatchCount >= 0 && m_PatchCount <= kMaxPatchCount &&
                          m_Patches.size() == static_cast<size_t>(m_PatchCount) * static_cast<size_t>(m_PatchCount);
    const bool samplesFit = m_PatchSamples >= kMinPatchSamples && m_PatchSamples <= kMaxPatchSamples;
    if (!empty && (!gridFits || !samplesFit))
    {
        NORVO_ERROR_OBJECT(Format("Terrain data '%s': its detail grid (patch count %d, %zu stored patches, %d samples "
                                  "per patch; patch count 0..%d and samples %d..%d) does not hold together; its "
                                  "details are dropped.",
                                  m_Owner.GetName(), m_PatchCount, m_Patches.size(), m_PatchSamples, kMaxPatchCount,
                                  kMinPatchSamples, kMaxPatchSamples),
                           m_Owner.GetInstanceID());
        // A count of 0 is the state that GetLayer, SetLayers and GetSupportedLayers test for, so
        // they stop before indexing the cleared list.
        m_PatchCount = 0;
        m_Patches.clear();
        return;
    }
    const size_t cells = static_cast<size_t>(m_PatchSamples) * static_cast<size_t>(m_PatchSamples);
    int emptied = 0;
    // With 16 samples a layer takes 256 counts, so a patch with two layers must hold exactly 512.
    // Fewer would let GetLayer read past the end of the list.
    for (DetailPatch& patch : m_Patches)
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * cells)
        {
            patch.layerIndices.clear();
            patch.numberOfObjects.clear();
            ++emptied;
        }
    if (emptied > 0)
        NORVO_ERROR_OBJECT(Format("Terrain data '%s': %d of its detail patches hold counts that do not match their "
                                  "layers; they are emptied.",
                                  m_Owner.GetName(), emptied),
                           m_Owner.GetInstanceID());
}

// The atlas belongs to this database; the prototypes' own textures are only referenced and stay.
DetailDatabase::~DetailDatabase()
{
    if (m_Atlas)
        DestroySingleObject(m_Atlas);
}

void DetailDatabase::SetDetailResolution(int detailResolution, int resolutionPerPatch)
{
    if (resolutionPerPatch <= 0)
    {
        NORVO_ERROR("Detail resolution per patch must be greater than 0");
        return;
    }
    // The division drops the remainder: 512 cells at 16 per patch give 32 patches a side and 1024
    // in all, while 100 at 16 give 6 a side.
    m_PatchCount = ClampInt(detailResolution / resolutionPerPatch, 0, kMaxPatchCount);
    m_PatchSamples = ClampInt(resolutionPerPatch, kMinPatchSamples, kMaxPatchSamples);
    // Cleared before the resize because resize alone would keep existing patches, whose counts
    // were laid out for the old sample count. All painted details are lost by this call.
    m_Patches.clear();
    m_Patches.resize(static_cast<size_t>(m_PatchCount) * m_PatchCount);
    ++m_GridStamp;
}

// Returns the number of prototypes found and, if `out` is given, writes their indices in ascending
// order. A caller can pass null first to learn the size; the number of prototypes is the upper
// limit.
int DetailDatabase::GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const
{
    if (m_PatchCount < 1)
    {
        NORVO_ERROR(kZeroResolution);
        return 0;
    }
    const size_t prototypes = m_DetailPrototypes.size();
    std::vector<char> used(prototypes, 0);
    // The local cell ranges are ignored, so the answer is per patch: a prototype is reported if a
    // touched patch has a layer for it, even when its counts inside the rectangle are 0.
    ForTouchedCells(m_PatchCount, m_PatchSamples, xBase, yBase, width, height,
                    [&](int px, int py, int, int, int, int)
                    {
                        for (uint8_t index : m_Patches[static_cast<size_t>(px + py * m_PatchCount)].layerIndices)
                            if (index < prototypes) // layers left behind by a shorter prototype list are not read
                                used[index] = 1;
                    });
    int count = 0;
    for (size_t i = 0; i < prototypes; ++i)
        if (used[i])
        {
            if (out)
                out[count] = static_cast<int>(i);
            ++count;
        }
    return count;
}

// `out` holds width * height values, row by row. Only cells in patches that have this layer are
// written; the others keep what the caller put there, so the buffer should be zeroed first.
void DetailDatabase::GetLayer(int xBase, int yBase, int width, int height, int prototypeIndex, int* out) const
{
    if (m_PatchCount <= 0)
    {
        NORVO_ERROR(kZeroResolution);
        return;
    }
    const int s = m_PatchSamples;
    ForTouchedCells(m_PatchCount, s, xBase, yBase, width, height,
                    [&](int px, int py, int lx0, int lx1, int ly0, int ly1)
                    {
                        const DetailPatch& patch = m_Patches[static_cast<size_t>(px + py * m_PatchCount)];
                        const int layer = FindLayer(patch, prototypeIndex);
                        if (layer < 0)
                            return;
                        // Layer blocks lie one after another: with 16 samples, layer 2 starts at 2
                        // * 16 * 16 = 512.
                        const uint8_t* counts = &patch.numberOfObjects[static_cast<size_t>(layer) * s * s];
                        // Local cells become terrain cells and then buffer cells: with 16 samples
                        // and xBase 10, local column 3 of patch 1 is terrain column 19 and buffer
                        // column 9.
                        for (int ly = ly0; ly < ly1; ++ly)
                            for (int lx = lx0; lx < lx1; ++lx)
                                out[((py * s + ly) - yBase) * width + ((px * s + lx) - xBase)] = counts[ly * s + lx];
                    });
}

// `counts` is laid out like the buffer of GetLayer. Layers are added to a patch when first needed
// and removed once they hold only zeros.
void DetailDatabase::SetLayers(int xBase, int yBase, int width, int height, int prototypeIndex, const int* counts)
{
    if (prototypeIndex < 0 || prototypeIndex >= static_cast<int>(m_DetailPrototypes.size()))
    {
        NORVO_ERROR("Detail index out of bounds in DetailDatabase.SetLayers");
        return;
    }
    if (m_PatchCount <= 0)
    {
        NORVO_ERROR(kZeroResolution);
        return;
    }
    const int s = m_PatchSamples;
    const size_t cells = static_cast<size_t>(s) * s;
    ForTouchedCells(m_PatchCount, s, xBase, yBase, width, height,
                    [&](int px, int py, int lx0, int lx1, int ly0, int ly1)
                    {
                        DetailPatch& patch = m_Patches[static_cast<size_t>(px + py * m_PatchCount)];
                        int layer = FindLayer(patch, prototypeIndex);
                        if (layer < 0)
                        {
                            // The new block goes at the end, so the offsets of existing layers do
                            // not change. It starts as zeros because the rectangle may cover only
                            // part of the patch.
                            layer = static_cast<int>(patch.layerIndices.size());
                            patch.layerIndices.push_back(static_cast<uint8_t>(prototypeIndex));
                            patch.numberOfObjects.resize(patch.numberOfObjects.size() + cells, 0);
                        }
                        // Taken after the resize above, which may move the storage and would leave
                        // an earlier pointer dangling.
                        uint8_t* stored = &patch.numberOfObjects[static_cast<size_t>(layer) * cells];
                        for (int ly = ly0; ly < ly1; ++ly)
                            for (int lx = lx0; lx < lx1; ++lx)
                            {
                                // Counts are stored as single bytes, so 300 becomes 255 and -4
                                // becomes 0 instead of wrapping around.
                                const int value =
                                    ClampInt(counts[((py * s + ly) - yBase) * width + ((px * s + lx) - xBase)], 0, 255);
                                // Writing the value already stored does not mark the patch, so
                                // painting zeros on a patch without this layer leaves it clean:
                                // the layer added above is removed again below.
                                if (stored[ly * s + lx] != value)
                                {
                                    stored[ly * s + lx] = static_cast<uint8_t>(value);
                                    patch.dirty = true;
                                }
                            }
                        // The index and its block must go together, or later layers would read the
                        // wrong counts. With 256 cells and three layers, removing layer 1 erases
                        // counts 256 to 511, and the old layer 2 then starts at 256 under position
                        // 1.
                        if (std::all_of(stored, stored + cells, [](uint8_t c) { return c == 0; }))
                        {
                            patch.layerIndices.erase(patch.layerIndices.begin() + layer);
                            patch.numberOfObjects.erase(
                                patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>(layer * cells),
                                patch.numberOfObjects.begin() + static_cast<std::ptrdiff_t>((layer + 1) * cells));
                        }
                    });
    // The marks are cleared only after the users are told, so that they can still be read through
    // IsPatchDirty during the update.
    m_Owner.UpdateUsers(DropDirtyDetails);
    ResetDirtyDetails();
}

void DetailDatabase::ResetDirtyDetails()
{
    for (DetailPatch& patch : m_Patches)
        patch.dirty = false;
}

// x and y must lie in 0..m_PatchCount - 1; they are not checked. Empty means that no layer is
// stored, which SetLayers maintains by removing layers that are all zeros.
bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    return m_Patches[static_cast<size_t>(x + y * m_PatchCount)].dirty;
}

// The patches are left as they are, so their layer indices now refer to the new list by position.
// Geometry and atlas are rebuilt before the users are told to flush, so what they fetch afterwards
// is current.
void DetailDatabase::SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes)
{
    m_DetailPrototypes = prototypes;
    RefreshPrototypes();
    m_Owner.UpdateUsers(FlushRenderers);
}

void DetailDatabase::RemoveDetailPrototype(int)
{
    NORVO_ERROR("only implemented in editor");
}

void DetailDatabase::RefreshPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

// Fills the geometry from the prefab's mesh or, for a textured detail, from a fixed quad. The uvs
// still refer to the whole source texture; MapUvs moves them into the atlas later. `texture` comes
// back null on failure, and also for a usable mesh whose material has no 2D main texture.
void DetailDatabase::BuildPrototypeGeometry(DetailPrototype& prototype, Texture2D*& texture) const
{
    texture = nullptr;
    // A prototype may have been built before, so failing has to clear the old vertices and
    // triangles and not just return.
    auto fail = [&prototype]()
    {
        prototype.vertices.clear();
        prototype.uvs.clear();
        prototype.colors.clear();
        prototype.triangles.clear();
    };
    Norvo::GameObject* gameObject = prototype.prototype;
    if (prototype.usePrototypeMesh != 0 && gameObject)
    {
        // Exactly one material is required, since one texture per prototype is all the atlas
        // takes.
        Renderer* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(ClassID::kRenderer));
        Norvo::Material* material = renderer && renderer->GetMaterialCount() == 1
                                        ? static_cast<Norvo::Material*>(renderer->GetMaterial(0))
                                        : nullptr;
        MeshFilter* filter = static_cast<MeshFilter*>(gameObject->FindComponentDerivedFrom(ClassID::kMeshFilter));
        Mesh* mesh = filter ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
        const uint32_t channels = mesh ? mesh->GetAvailableChannels() : 0;
        const uint32_t n = mesh ? mesh->GetVertexCount() : 0;
        if (!material || !mesh || n == 0 || !(channels & kVertexChannelMaskTexCoord0))
            return fail();
        const VertexData& data = mesh->GetVertexData();
        prototype.vertices.resize(n);
        // White and straight up stand in for colors and normals the mesh does not have; the blocks
        // below overwrite them when it does. Positions and texture coordinates have no such
        // substitute.
        prototype.colors.assign(n, ColorRGBA32(255, 255, 255, 255));
        prototype.normals.assign(n, Vector3f(0, 1, 0));
        prototype.uvs.resize(n);
        StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        StrideIterator<Vector2f> uvs = data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
        for (uint32_t i = 0; i < n; ++i, ++positions, ++uvs)
        {
            prototype.vertices[i] = *positions;
            prototype.uvs[i] = *uvs;
        }
        if (channels & kVertexChannelMaskColor)
        {
            StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
            for (uint32_t i = 0; i < n; ++i, ++colors)
                prototype.colors[i] = *colors;
        }
        if (channels & kVertexChannelMaskNormal)
        {
            StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
            for (uint32_t i = 0; i < n; ++i, ++normals)
                prototype.normals[i] = *normals;
        }
        IndexArray triangles;
        mesh->GetTriangles(triangles);
        if (triangles.empty())
            return fail();
        prototype.triangles.assign(triangles.begin(), triangles.end());
        static const int mainTexID = GetPropertyID("_MainTex");
        Texture* main = material->GetTexture(mainTexID);
        // The class is checked before the cast because a material can hold other kinds of texture.
        // Those give null, and the geometry is kept.
        texture = main && main->GetClassID() == ClassID::kTexture2D ? static_cast<Texture2D*>(main) : nullptr;
        return;
    }
    Texture2D* quadTexture = prototype.prototypeTexture;
    // A prototype set to use a mesh but lacking its prefab ends here too; it does not fall back to
    // the quad even if it has a texture.
    if (prototype.usePrototypeMesh != 0 || !quadTexture)
        return fail();
    texture = quadTexture;
    // The quad is one unit wide and tall, centred on x = 0 with its base at y = 0. Vertices 0 and
    // 3 are the bottom corners, which get the grey color with alpha 0, and the two triangles share
    // the diagonal from 0 to 2.
    prototype.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
    prototype.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                        ColorRGBA32(160, 160, 160, 0)};
    prototype.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    prototype.triangles = {0, 1, 2, 2, 3, 0};
}

// Changes the uvs in place, so it must run once per geometry build. With a rect at x 0.5 and width
// 0.25, u = 1 becomes 0.75; a second pass would turn that into 0.6875. Rect i belongs to prototype
// i.
void DetailDatabase::MapUvs(const std::vector<Rectf>& rects)
{
    for (size_t i = 0; i < m_DetailPrototypes.size() && i < rects.size(); ++i)
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(rects[i].x + rects[i].width * uv.x, rects[i].y + rects[i].height * uv.y);
}

// Rebuilds the geometry of each prototype, then gets an atlas and moves the fresh uvs into it.
// Main thread only, since it registers or creates the atlas object.
void DetailDatabase::RefreshPrototypes()
{
    // One slot per prototype, with null for those without a texture, so that the packed rects keep
    // the prototypes' order.
    std::vector<Texture2D*> textures(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
        BuildPrototypeGeometry(m_DetailPrototypes[i], textures[i]);
    // The loading thread's atlas is used only when it was packed from one texture per prototype.
    if (m_Atlas && m_Atlas->GetInstanceID() == 0 && m_AtlasRects.size() == m_DetailPrototypes.size())
    {
        // An instance id of 0 marks an atlas that the loading thread made. Once it has an id,
        // later refreshes skip this branch and repack into the same texture.
        Object::AssignNewInstanceID(m_Atlas);
        m_Atlas->SetHideFlags(kDetailHideFlags);
        m_Atlas->SetWrapMode(kTexWrapClamp);
        MapUvs(m_AtlasRects);
        m_Atlas->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_PrototypesDirty = false;
        return;
    }
    // Still 0 here means that the preloaded rects do not match the number of prototypes. The atlas
    // was never registered as an object, so it is deleted directly, and a new one is made below.
    if (m_Atlas && m_Atlas->GetInstanceID() == 0)
    {
        NORVO_DELETE(m_Atlas, kMemBaseObject);
        m_Atlas = nullptr;
    }
    // An atlas that is already registered is reused, so its pointer and instance id stay the same
    // across refreshes.
    if (!m_Atlas)
    {
        m_Atlas =
            static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        if (!m_Atlas)
        {
            // No texture class to make the atlas from: the details draw without it.
            m_PrototypesDirty = false;
            return;
        }
        m_Atlas->ResetToDefaults();
        m_Atlas->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Atlas->SetHideFlags(kDetailHideFlags);
        // Without prototypes the packing below is skipped, and a new atlas stays at this 2 by 2
        // size.
        m_Atlas->InitTexture(2, 2, kTexFormatARGB32, kTexInitMipMap, 1, 0);
        m_Atlas->SetWrapMode(kTexWrapClamp);
    }
    // The atlas has a single color space setting for all its contents, so one source texture with
    // a nonzero value is enough to set it to 1.
    int colorSpace = 0;
    for (Texture2D* texture : textures)
        if (texture && texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
    m_Atlas->SetStoredColorSpace(colorSpace);
    std::vector<Rectf> rects(textures.size());
    if (!textures.empty())
        PackTextureAtlas(m_Atlas, kAtlasMaximumSize, static_cast<int>(textures.size()), textures.data(), rects.data(),
                         0, true, false);
    MapUvs(rects);
    m_PrototypesDirty = false;
}

// Packs the atlas ahead of time on the loading thread. It does nothing if an atlas exists already,
// and RefreshPrototypes packs one itself when this gives up.
void DetailDatabase::PreloadTextureAtlas()
{
    if (m_PreloadTextureAtlasData.empty() || m_Atlas)
        return;
    std::vector<Texture2D*> textures;
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData)
    {
        // One missing or unsuitable texture abandons the whole preload: the rects are matched to
        // prototypes by position, so skipping an entry would shift all later ones.
        Object* object = Object::IDToPointerThreadSafe(reference.GetInstanceID());
        if (!object || object->GetClassID() != ClassID::kTexture2D)
            return;
        textures.push_back(static_cast<Texture2D*>(object));
    }
    // No instance id yet: this runs on the loading thread; the main thread's refresh registers it.
    Texture2D* atlas = NORVO_NEW(Texture2D, kMemBaseObject, kMemBaseObject);
    atlas->ResetToDefaults();
    atlas->AwakeFromLoadThreaded();
    // The rects are kept in a member because the uvs they apply to do not exist until
    // RefreshPrototypes builds the geometry on the main thread.
    m_AtlasRects.assign(textures.size(), Rectf());
    int colorSpace = 0;
    for (Texture2D* texture : textures)
        if (texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
    atlas->SetStoredColorSpaceNoDirty(colorSpace);
    PackTextureAtlas(atlas, kAtlasMaximumSize, static_cast<int>(textures.size()), textures.data(), m_AtlasRects.data(),
                     0, false, false);
    // Stored only after packing, with its id still 0, which is how RefreshPrototypes recognises
    // it.
    m_Atlas = atlas;
}

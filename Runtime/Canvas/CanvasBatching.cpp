#include "Runtime/Canvas/CanvasBatching.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/Canvas/CanvasElementSort.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextGeneratorRecord.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
const int kGroupSize = 16;
const int kBatchedMeshHideFlags = 13;
const int kPrefetchAhead = 8;

bool IsVisible(const CanvasElement& e)
{
    return e.isNestedCanvas || (e.vertexCount != 0 && e.material != 0);
}

// Closed intervals: touching edges overlap.
bool Overlaps(const CanvasElementRect& a, const CanvasElementRect& b)
{
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

CanvasElementRect Union(const CanvasElementRect& a, const CanvasElementRect& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return CanvasElementRect{x0, y0, x1 - x0, y1 - y0};
}

float ToColorSpace(float c, bool linear)
{
    return linear ? GammaToLinearSpace(c) : c;
}

uint8_t ToByte(float c)
{
    if (c > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::max(0.0f, c) * 255.0f + 0.5f);
}

Mesh* NewBatchedMesh()
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kBatchedMeshHideFlags);
    mesh->SetName("BatchedMesh");
    mesh->MarkDynamic();
    return mesh;
}

struct GrowingBox
{
    Vector3f min = Vector3f(INFINITY, INFINITY, INFINITY), max = Vector3f(-INFINITY, -INFINITY, -INFINITY);
    bool empty = true;
    void Add(const Vector3f& p)
    {
        min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        empty = false;
    }
    AABB ToAABB() const
    {
        if (empty)
            return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return AABB((min + max) * 0.5f, (max - min) * 0.5f);
    }
};

// The entry's mesh of the last build is filled again: its vertex layout stays, so the channels are copied in
// place instead of laid out anew for every channel set. An entry without one gets a new mesh, and so does one
// whose build is refused, which must hold nothing.
void FillBatchedMesh(const CanvasBatch* batches, int batchCount, float canvasAlpha, BatchedMeshEntry& entry)
{
    Mesh* mesh = entry.GetMesh();
    int64_t total = 0;
    for (int k = 0; k < batchCount; ++k)
        total += batches[k].vertexCount;
    if (total > kMaxBatchedMeshVertices)
    {
        NORVO_ERROR(Format("Canvas element contains more than %d vertices. This is not supported",
                           int(kMaxBatchedMeshVertices)));
        if (mesh)
            DestroySingleObject(mesh);
        entry.meshID = NewBatchedMesh()->GetInstanceID();
        return;
    }
    if (!mesh)
    {
        mesh = NewBatchedMesh();
        entry.meshID = mesh->GetInstanceID();
    }
    // The last build's triangles go first: they may reach past the new vertex count.
    mesh->SetSubMeshCount(0, false);

    const bool linear = IsLinearColorSpaceActive();
    const float alpha8 = std::floor(std::min(1.0f, std::max(0.0f, canvasAlpha)) * 255.0f + 0.5f) / 255.0f;
    uint32_t count = 0;
    for (int k = 0; k < batchCount; ++k)
        if (batches[k].drawable)
            count += static_cast<uint32_t>(batches[k].filledVertexCount);
    std::vector<GrowingBox> boxes(batchCount);
    GrowingBox meshBox;
    // A mesh that holds as many vertices in every channel of a batch already (the last build's, the same
    // size) is written in place; any other goes through the channel setters, which lay it out anew.
    const bool inPlace = mesh->GetVertexCount() == count && mesh->GetAvailableChannels() == kVertexChannelMaskAll &&
                         mesh->GetStreamCompression() == 0 && mesh->GetVertexData().GetDataPtr();
    std::vector<Vector3f> positionArray, normalArray;
    std::vector<Vector4f> tangentArray;
    std::vector<ColorRGBA32> colorArray;
    std::vector<Vector2f> uv0Array, uv1Array;
    if (inPlace)
        mesh->WaitOnCPUFence();
    else
    {
        positionArray.resize(count);
        normalArray.resize(count);
        tangentArray.resize(count);
        colorArray.resize(count);
        uv0Array.resize(count);
        uv1Array.resize(count);
    }
    const VertexData& data = mesh->GetVertexData();
    const StrideIterator<Vector3f> positions = inPlace
                                                   ? data.MakeStrideIterator<Vector3f>(kVertexChannelVertex)
                                                   : StrideIterator<Vector3f>(positionArray.data(), sizeof(Vector3f));
    const StrideIterator<Vector3f> normals = inPlace ? data.MakeStrideIterator<Vector3f>(kVertexChannelNormal)
                                                     : StrideIterator<Vector3f>(normalArray.data(), sizeof(Vector3f));
    const StrideIterator<Vector4f> tangents = inPlace ? data.MakeStrideIterator<Vector4f>(kVertexChannelTangent)
                                                      : StrideIterator<Vector4f>(tangentArray.data(), sizeof(Vector4f));
    const StrideIterator<ColorRGBA32> colors =
        inPlace ? data.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor)
                : StrideIterator<ColorRGBA32>(colorArray.data(), sizeof(ColorRGBA32));
    const StrideIterator<Vector2f> uv0 = inPlace ? data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0)
                                                 : StrideIterator<Vector2f>(uv0Array.data(), sizeof(Vector2f));
    const StrideIterator<Vector2f> uv1 = inPlace ? data.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1)
                                                 : StrideIterator<Vector2f>(uv1Array.data(), sizeof(Vector2f));

    int out = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        const CanvasBatch& batch = batches[k];
        if (!batch.drawable)
            continue;
        GrowingBox& box = boxes[k];
        for (int e = 0; e < batch.elementCount; ++e)
        {
            // The elements lie apart in sorted order and their vertices in each renderer's own buffer: the
            // next ones are asked for ahead, the record first and its vertices once the record is near.
            if (e + kPrefetchAhead < batch.elementCount)
                __builtin_prefetch(batch.first[e + kPrefetchAhead]);
            if (e + kPrefetchAhead / 2 < batch.elementCount)
                __builtin_prefetch(batch.first[e + kPrefetchAhead / 2]->vertices);
            const CanvasElement& element = *batch.first[e];
            if (!element.vertices || element.vertexCount == 0)
                continue;
            float multiplier[4];
            for (int c = 0; c < 3; ++c)
                multiplier[c] = ToColorSpace(element.color[c], linear);
            multiplier[3] = element.color[3] * alpha8 * element.groupAlpha;
            // Copies: the stores below are floats too, and through references every one would read them again.
            const Matrix4x4f m = element.matrix;
            const float columnLength =
                std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
            const float normalScale = columnLength > 1e-6f ? 1.0f / columnLength : 1.0f;
            uint32_t lastColor = 0;
            ColorRGBA32 lastBytes;
            for (int v = 0; v < element.vertexCount; ++v, ++out)
            {
                const UIVertex in = element.vertices[v];
                const Vector3f p = m.MultiplyPoint3(in.position);
                positions[out] = p;
                normals[out] = m.MultiplyVector3(in.normal) * normalScale;
                const Vector3f t = m.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * normalScale;
                tangents[out] = Vector4f(t.x, t.y, t.z, in.tangent.w);
                // An element's vertices mostly share one colour: its conversion is done once for the run.
                if (v == 0 || in.color != lastColor)
                {
                    uint8_t bytes[4];
                    for (int c = 0; c < 4; ++c)
                    {
                        const float channel = float((in.color >> (8 * c)) & 0xff) / 255.0f;
                        bytes[c] = ToByte((c < 3 ? ToColorSpace(channel, linear) : channel) * multiplier[c]);
                    }
                    lastColor = in.color;
                    lastBytes = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
                }
                colors[out] = lastBytes;
                uv0[out] = in.uv0;
                uv1[out] = in.uv1;
                box.Add(p);
            }
        }
        if (!box.empty)
        {
            meshBox.Add(box.min);
            meshBox.Add(box.max);
        }
    }

    if (inPlace)
        mesh->SetChannelsDirty(kVertexChannelMaskAll, false);
    else
    {
        mesh->SetVertices(positionArray.data(), count);
        mesh->SetNormals(normalArray.data(), count);
        mesh->SetColors32(colorArray.data(), count);
        mesh->SetUv(0, uv0Array.data(), count);
        mesh->SetUv(1, uv1Array.data(), count);
        mesh->SetTangents(tangentArray.data(), count);
    }
    mesh->SetSubMeshCount(batchCount, false);

    // Quads only for whole groups of four within each batch's contiguous vertex range.
    std::vector<uint16_t> indices;
    uint32_t first = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        const uint32_t batchVertices = batches[k].drawable ? static_cast<uint32_t>(batches[k].vertexCount) : 0;
        indices.resize(batchVertices / 4 * 6);
        uint16_t* quad = indices.data();
        for (uint32_t q = 0; q + 4 <= batchVertices; q += 4, quad += 6)
        {
            const uint16_t v = static_cast<uint16_t>(first + q);
            quad[0] = v, quad[1] = uint16_t(v + 1), quad[2] = uint16_t(v + 2);
            quad[3] = uint16_t(v + 2), quad[4] = uint16_t(v + 3), quad[5] = v;
        }
        mesh->SetTriangles(indices.data(), static_cast<uint32_t>(indices.size()), k, kPrimitiveTriangles,
                           Mesh::kIndices16Bit | Mesh::kDontRecalculateBounds);
        mesh->GetSubMeshes()[k].localAABB = boxes[k].ToAABB();
        first += batchVertices;
    }
    mesh->SetBounds(meshBox.ToAABB());

    static const int32_t mainTex = GetPropertyID("_MainTex");
    entry.materials.assign(batchCount, 0);
    entry.propertyBlocks.assign(batchCount, nullptr);
    entry.nestedFlags.assign(batchCount, false);
    for (int k = 0; k < batchCount; ++k)
    {
        if (!batches[k].drawable)
        {
            entry.nestedFlags[k] = true;
            continue;
        }
        entry.materials[k] = batches[k].first[0]->material;
        Object* texture = Object::IDToPointer(batches[k].first[0]->texture);
        if (texture && Object::IsDerivedFromClassID(texture->GetClassID(), ClassID::kTexture))
        {
            Texture* t = static_cast<Texture*>(texture);
            entry.propertyBlocks[k] = new MaterialPropertyBlock();
            entry.propertyBlocks[k]->AddPropertyTexture(mainTex, t->GetDimension(), uint32_t(t->GetTextureID()));
        }
    }
}
} // namespace

Mesh* BatchedMeshEntry::GetMesh() const
{
    return static_cast<Mesh*>(Object::IDToPointer(meshID));
}

CanvasElementRect TransformedBoxRect(const Matrix4x4f& matrix, const Vector3f& boxMin, const Vector3f& boxMax)
{
    if (!(boxMin.x <= boxMax.x && boxMin.y <= boxMax.y && boxMin.z <= boxMax.z))
        return CanvasElementRect();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p(corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                         corner & 4 ? boxMax.z : boxMin.z);
        const Vector3f q = matrix.MultiplyPoint3(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return CanvasElementRect{x0, y0, x1 - x0, y1 - y0};
}

namespace
{
// Every earlier element in the groups of 16 whose union the element's rect meets: the form for any rects at all.
void DepthsByGroups(const CanvasElement* elements, int count, std::vector<int32_t>& depths)
{
    std::vector<CanvasElementRect> groups((count + kGroupSize - 1) / kGroupSize);
    // What the inner loop reads of the earlier elements, packed, so that it walks a few bytes an element
    // rather than whole elements.
    struct Earlier
    {
        CanvasElementRect rect;
        int32_t material, texture;
    };
    std::vector<Earlier> earlier(count);
    for (int i = 0; i < count; ++i)
    {
        const CanvasElement& e = elements[i];
        earlier[i] = Earlier{e.rect, e.material, e.texture};
        const int group = i / kGroupSize;
        groups[group] = i % kGroupSize == 0 ? e.rect : Union(groups[group], e.rect);
        if (!IsVisible(e))
            continue;
        int32_t depth = 0;
        for (int g = 0; g <= group; ++g)
        {
            if (g < group && !Overlaps(groups[g], e.rect))
                continue;
            const int end = std::min(i, (g + 1) * kGroupSize);
            for (int j = g * kGroupSize; j < end; ++j)
            {
                if (depths[j] < 0 || !Overlaps(earlier[j].rect, e.rect))
                    continue;
                const bool shares = earlier[j].material == e.material && earlier[j].texture == e.texture;
                depth = std::max(depth, shares ? depths[j] : depths[j] + 1);
            }
        }
        depths[i] = depth;
    }
}

// A rect that the grid below can place: finite, not inverted.
bool Placeable(const CanvasElementRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           r.width >= 0.0f && r.height >= 0.0f && std::isfinite(r.x + r.width) && std::isfinite(r.y + r.height);
}

// The same depths from a grid over the visible rects: each earlier element is listed in every cell its rect
// touches, and an element tests only the elements listed in its own cells. Cells are numbered by a monotonic
// function of the same edge values the overlap test reads, so two closed rects that overlap share a cell (the
// cell of any point they share); an element found in several cells is tested again, which the maximum
// ignores. Rects that would cover many cells are kept in a list that every element tests instead. The cost
// grows with the elements and the overlaps they have rather than with all the pairs.
class DepthGrid
{
  public:
    // x0..x1, y0..y1: the bounds of the visible elements' rects, visible of them.
    DepthGrid(float x0, float y0, float x1, float y1, int visible, int count)
    {
        // About one cell a visible element, as near square as the bounds allow, so that an element of a
        // typical size lies in one cell or a few and shares each with few others.
        const float width = x1 > x0 ? x1 - x0 : 0.0f, height = y1 > y0 ? y1 - y0 : 0.0f;
        const float cells = static_cast<float>(std::max(1, visible));
        float columns = width > 0.0f && height > 0.0f ? std::sqrt(cells * width / height) : width > 0.0f ? cells : 1.0f;
        columns = std::max(1.0f, std::min(static_cast<float>(kMaxSide), std::floor(columns + 0.5f)));
        const float rows =
            height > 0.0f ? std::max(1.0f, std::min(static_cast<float>(kMaxSide), std::floor(cells / columns + 0.5f)))
                          : 1.0f;
        m_Columns = static_cast<int>(columns), m_Rows = static_cast<int>(rows);
        m_X0 = x0, m_Y0 = y0;
        m_ScaleX = width > 0.0f ? columns / width : 0.0f;
        m_ScaleY = height > 0.0f ? rows / height : 0.0f;
        m_Heads.assign(static_cast<size_t>(m_Columns) * m_Rows, -1);
        m_Entries.reserve(static_cast<size_t>(visible) * 2);
        m_Listed.resize(count);
    }

    // The element's depth from the earlier elements listed, after which the element is listed itself. Only
    // rects that are Placeable.
    int32_t DepthAndAdd(const CanvasElement& e, int i, const std::vector<int32_t>& depths)
    {
        int32_t depth = 0;
        const CanvasElementRect rect = e.rect;
        const int32_t material = e.material, texture = e.texture;
        auto test = [&](int j)
        {
            const Listed& other = m_Listed[j];
            if (!Overlaps(other.rect, rect))
                return;
            const bool shares = other.material == material && other.texture == texture;
            depth = std::max(depth, shares ? depths[j] : depths[j] + 1);
        };
        for (int j : m_Wide)
            test(j);
        int c0, c1, r0, r1;
        Cells(rect, c0, c1, r0, r1);
        const bool wide = (c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsAnElement;
        if (wide)
        {
            // A wide element tests every earlier element listed anywhere once, in place of its many cells.
            for (const Entry& entry : m_Entries)
                if (entry.first)
                    test(entry.element);
        }
        else
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    for (int k = m_Heads[static_cast<size_t>(r) * m_Columns + c]; k >= 0; k = m_Entries[k].next)
                        test(m_Entries[k].element);
        m_Listed[i] = Listed{rect, material, texture};
        if (wide)
        {
            m_Wide.push_back(i);
            return depth;
        }
        bool first = true;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
            {
                int& head = m_Heads[static_cast<size_t>(r) * m_Columns + c];
                m_Entries.push_back(Entry{i, head, first});
                head = static_cast<int>(m_Entries.size()) - 1;
                first = false;
            }
        return depth;
    }

  private:
    static constexpr int kMaxSide = 256;
    static constexpr int kMaxCellsAnElement = 16;
    struct Entry
    {
        int element, next;
        bool first; // the element's first cell: a scan over all entries takes each element once
    };
    // What the tests read of a listed element, packed: a few bytes an element instead of its whole record.
    struct Listed
    {
        CanvasElementRect rect;
        int32_t material, texture;
    };

    int Cell(float v, float origin, float scale, int cells) const
    {
        const float at = std::floor((v - origin) * scale);
        return at <= 0.0f ? 0 : at >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(at);
    }
    void Cells(const CanvasElementRect& r, int& c0, int& c1, int& r0, int& r1) const
    {
        c0 = Cell(r.x, m_X0, m_ScaleX, m_Columns), c1 = Cell(r.x + r.width, m_X0, m_ScaleX, m_Columns);
        r0 = Cell(r.y, m_Y0, m_ScaleY, m_Rows), r1 = Cell(r.y + r.height, m_Y0, m_ScaleY, m_Rows);
    }

    int m_Columns = 1, m_Rows = 1;
    float m_X0 = 0.0f, m_Y0 = 0.0f, m_ScaleX = 0.0f, m_ScaleY = 0.0f;
    std::vector<int> m_Heads;
    std::vector<Entry> m_Entries;
    std::vector<Listed> m_Listed;
    std::vector<int> m_Wide;
};
} // namespace

void ComputeElementDepths(const CanvasElement* elements, int count, std::vector<int32_t>& depths)
{
    depths.assign(count, -1);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    int visible = 0;
    for (int i = 0; i < count; ++i)
        if (IsVisible(elements[i]))
        {
            const CanvasElementRect& r = elements[i].rect;
            if (!Placeable(r))
            {
                DepthsByGroups(elements, count, depths);
                return;
            }
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
            ++visible;
        }
    DepthGrid grid(x0, y0, x1, y1, visible, count);
    for (int i = 0; i < count; ++i)
    {
        if (!IsVisible(elements[i]))
            continue;
        depths[i] = grid.DepthAndAdd(elements[i], i, depths);
    }
}

void SortVisibleElements(const CanvasElement* elements, int count, std::vector<const CanvasElement*>& sorted)
{
    std::vector<int32_t> depths;
    ComputeElementDepths(elements, count, depths);
    std::vector<PackedSortKey> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        if (depths[i] != -1)
            keys.push_back(
                PackElementSortKey(depths[i], elements[i].material, elements[i].texture, elements[i].ownerIndex, i));
    SortElementKeys(keys);
    sorted.clear();
    sorted.reserve(keys.size());
    for (const PackedSortKey& key : keys)
        sorted.push_back(&elements[key.position]);
}

void MakeBatches(const std::vector<const CanvasElement*>& sorted, std::vector<CanvasBatch>& batches)
{
    batches.clear();
    for (size_t i = 0; i < sorted.size();)
    {
        CanvasBatch batch;
        batch.first = &sorted[i];
        if (sorted[i]->isNestedCanvas)
        {
            batch.elementCount = 1;
            batch.drawable = false;
            batches.push_back(batch);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < sorted.size() && !sorted[end]->isNestedCanvas && sorted[end]->material == sorted[i]->material &&
               sorted[end]->texture == sorted[i]->texture)
        {
            batch.vertexCount += sorted[end]->vertexCount;
            batch.filledVertexCount +=
                sorted[end]->vertices && sorted[end]->vertexCount > 0 ? sorted[end]->vertexCount : 0;
            ++end;
        }
        batch.elementCount = static_cast<int32_t>(end - i);
        batches.push_back(batch);
        i = end;
    }
}

namespace
{
// The entry's submesh records; its mesh stays.
void ClearBatchedMeshRecords(BatchedMeshEntry& entry)
{
    for (MaterialPropertyBlock* block : entry.propertyBlocks)
        delete block;
    entry.propertyBlocks.clear();
    entry.materials.clear();
    entry.nestedFlags.clear();
}
} // namespace

void ClearBatchedMeshes(BatchedMeshMap& meshes)
{
    for (auto& item : meshes)
    {
        BatchedMeshEntry& entry = item.second;
        if (Mesh* mesh = entry.GetMesh())
            DestroySingleObject(mesh);
        entry.meshID = 0;
        ClearBatchedMeshRecords(entry);
    }
}

void BuildBatchedMeshes(const CanvasElement* elements, int count, float canvasAlpha, BatchedMeshMap& meshes)
{
    std::vector<const CanvasElement*> sorted;
    SortVisibleElements(elements, count, sorted);
    std::vector<CanvasBatch> batches;
    MakeBatches(sorted, batches);
    // Nothing to draw: one empty mesh, as a first build leaves it.
    if (batches.empty())
    {
        ClearBatchedMeshes(meshes);
        meshes[0].meshID = NewBatchedMesh()->GetInstanceID();
        return;
    }

    uint32_t meshIndex = 0;
    size_t start = 0;
    int64_t total = 0;
    for (size_t i = 0; i < batches.size(); ++i)
    {
        if (i > start && total + batches[i].vertexCount > kMaxBatchedMeshVertices)
        {
            ClearBatchedMeshRecords(meshes[meshIndex]);
            FillBatchedMesh(&batches[start], int(i - start), canvasAlpha, meshes[meshIndex]);
            ++meshIndex;
            start = i;
            total = 0;
        }
        total += batches[i].vertexCount;
    }
    ClearBatchedMeshRecords(meshes[meshIndex]);
    FillBatchedMesh(&batches[start], int(batches.size() - start), canvasAlpha, meshes[meshIndex]);
    // The meshes the last build needed beyond these go.
    for (auto& item : meshes)
        if (item.first > meshIndex)
        {
            if (Mesh* mesh = item.second.GetMesh())
                DestroySingleObject(mesh);
            item.second.meshID = 0;
            ClearBatchedMeshRecords(item.second);
        }
}

void DrawBatch(const BatchedMeshEntry& entry, int submesh)
{
    Object* object = Object::IDToPointer(entry.materials[submesh]);
    Mesh* mesh = entry.GetMesh();
    if (!object || !mesh || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kMaterial))
        return;
    Norvo::Material* material = static_cast<Norvo::Material*>(object);
    Shader* shader = material->GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    const int subShader = runtime ? runtime->activeSubShader : 0;
    const ShaderKit::SubShader* active = runtime ? runtime->GetActiveSubShader() : nullptr;
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        if (active && active->passes[size_t(pass)]->SkipsCanvasDrawing())
            continue;
        const VertexChannelBindings* channels = material->SetPass(pass, subShader);
        if (!channels)
            continue;
        if (entry.propertyBlocks[submesh])
            GetGfxDevice().SetMaterialProperties(*entry.propertyBlocks[submesh]);
        DrawMeshRaw(*channels, *mesh, submesh);
    }
}

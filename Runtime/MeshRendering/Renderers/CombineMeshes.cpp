/*
 * Joins several mesh instances into one target mesh, first the vertices and then the triangle
 * indices. The vertex half has to run first because it clears the target. Both halves skip
 * instances by the same IsValid test, which keeps the running index offsets in step with the
 * vertex layout. CombineMeshes wraps the halves with input checks, bounds and layout work, while
 * the static batching functions forward straight to one half each.
 */
#include "Runtime/MeshRendering/Renderers/CombineMeshes.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Objects/Geometry/IndexArray.h"

namespace
{
// Used as an absolute tolerance around length 1 and as a relative one between the largest and
// smallest axis scale.
const float kNormalScaleTolerance = 1e-5f;

// Both halves must use this same test: an instance that one of them counted and the other skipped
// would shift the indices of all later instances. A mesh without vertices counts as invalid.
bool IsValid(const CombineInstance& instance)
{
    return instance.mesh && instance.mesh->GetVertexCount() > 0 && instance.subMeshIndex >= 0 &&
           instance.subMeshIndex < instance.mesh->GetSubMeshCount();
}

bool HasTilingOffset(const CombineInstance& instance)
{
    // The order is scale x, scale y, offset x, offset y. The exact comparison is against the
    // defaults 1, 1, 0, 0, which leave coordinates unchanged.
    const float* st = instance.lightmapTilingOffset;
    return st[0] != 1 || st[1] != 1 || st[2] != 0 || st[3] != 0;
}

// The matrix for normals and whether they need renormalising afterwards.
Matrix3x3f NormalMatrix(const Matrix4x4f& m, bool& renormalize)
{
    Matrix3x3f normal = Matrix3x3f::FromMatrix4x4(m);
    // The length of column c is the scale the matrix applies along source axis c.
    float lengths[3];
    for (int c = 0; c < 3; ++c)
        lengths[c] = Magnitude(Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c)));
    const float smallest = *std::min_element(lengths, lengths + 3);
    const float largest = *std::max_element(lengths, lengths + 3);
    renormalize = false;
    bool unit = true;
    for (float length : lengths)
        unit = unit && std::fabs(length - 1) <= kNormalScaleTolerance;
    if (unit)
        return normal;
    // Uniform scale: lengths 2, 2, 2 are divided out here, which leaves unit columns, so normals
    // keep their length without a square root per vertex. The zero test protects the divisions.
    if (smallest != 0 && largest / smallest < 1 + kNormalScaleTolerance)
    {
        for (float& value : normal.m_Data)
            value /= smallest;
        return normal;
    }
    // Under uneven scale the plain matrix would tilt normals off their surface. Scale (1, 2, 1)
    // becomes (1, 0.5, 1) in the inverse transpose, which keeps them perpendicular but changes
    // their length, so the caller must normalise.
    renormalize = true;
    normal.InvertTranspose();
    return normal;
}

// A float copy of the channels in mask (the default layout), whatever formats the mesh keeps.
void ReadChannels(const Mesh& mesh, uint32_t mask, VertexData& out)
{
    // Channels the mesh lacks are left out of the copy, so HasChannel on the result tells the
    // caller when to write default values.
    const uint32_t present = mesh.GetAvailableChannels() & mask;
    out.Resize(mesh.GetVertexCount(), present, ChooseVertexStreamsLayout(false), ChooseVertexChannelsLayout(0, false));
    CopyVertexDataChannels(mesh.GetVertexCount(), present, mesh.GetVertexData(), out);
}

// Of the rotation-and-scale part: negative for a mirroring matrix.
float Determinant3x3(const Matrix4x4f& m)
{
    // Expanded along the first row. Scale (-1, 1, 1) gives -1 and is a mirror, while (-1, -1, 1)
    // gives 1 because it is only a half turn.
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(2, 1) * m.Get(1, 2)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(2, 0) * m.Get(1, 2)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(2, 0) * m.Get(1, 1));
}

// An empty list still needs a source the mesh accepts.
void SetSubmeshTriangles(Mesh& target, int submesh, const std::vector<uint16_t>& indices)
{
    // data() of an empty vector may be null, so a valid address is passed along with a count of
    // zero.
    static const uint16_t kNone = 0;
    target.SetTriangles(indices.empty() ? &kNone : indices.data(), static_cast<uint32_t>(indices.size()), submesh,
                        kTopologyTriangles, Mesh::kIndices16Bit);
}

bool HasSkin(const Mesh& mesh)
{
    // Influences index into the bind poses, so one without the other does not count as a skin.
    return !mesh.GetSkinInfluences().empty() && !mesh.GetBindposes().empty();
}
} // namespace

// Works in two passes: the first sums sizes and channels, the second fills a separate buffer. The
// target is not touched until that buffer is complete, which is why a refusal leaves it unchanged.
bool CombineMeshVertices(const CombineInstances& instances, const char* name, Mesh& target, bool useMatrices)
{
    // 64 bits, so the sum cannot wrap around and slip under the limit below.
    uint64_t vertexTotal = 0;
    uint32_t channels = kVertexChannelMaskVertex;
    bool skinned = false;
    size_t bindPoseTotal = 0;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValid(instance))
            continue;
        const Mesh& mesh = *instance.mesh;
        vertexTotal += mesh.GetVertexCount();
        // The result carries a channel as soon as one instance has it; instances without it get
        // defaults in the second pass.
        channels |= mesh.GetAvailableChannels() &
                    (kVertexChannelMaskNormal | kVertexChannelMaskColor | kVertexChannelMaskTexCoord0 |
                     kVertexChannelMaskTangent | kVertexChannelMaskTexCoord1);
        // Tiled coordinates are written to the second UV set, so it must exist even if no source
        // mesh has one.
        if (HasTilingOffset(instance))
            channels |= kVertexChannelMaskTexCoord1;
        skinned = skinned || HasSkin(mesh);
        // Counts the poses of unskinned instances too, matching how poseOffset advances in the
        // skin pass.
        bindPoseTotal += mesh.GetBindposes().size();
    }
    // Exactly 65536 vertices still pass, since the highest index is then 65535.
    if (vertexTotal > kMaxCombinedVertices)
    {
        // Indices are 16-bit: past this many vertices they would address the wrong ones.
        NORVO_ERROR_OBJECT(Format("Cannot combine %llu vertices into mesh %s: at most %u vertices can be "
                                  "addressed with 16-bit indices.",
                                  (unsigned long long)vertexTotal, target.GetName(), kMaxCombinedVertices)
                               .c_str(),
                           target.GetInstanceID());
        return false;
    }
    const uint32_t V = static_cast<uint32_t>(vertexTotal);

    VertexData combined;
    combined.Resize(V, channels, ChooseVertexStreamsLayout(false), ChooseVertexChannelsLayout(0, false));
    StrideIterator<Vector3f> positions = combined.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    const bool normals = channels & kVertexChannelMaskNormal, tangents = channels & kVertexChannelMaskTangent;
    const bool colors = channels & kVertexChannelMaskColor, uv0 = channels & kVertexChannelMaskTexCoord0;
    const bool uv1 = channels & kVertexChannelMaskTexCoord1;

    uint32_t offset = 0;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValid(instance))
            continue;
        const Mesh& mesh = *instance.mesh;
        const uint32_t count = mesh.GetVertexCount();
        VertexData source;
        ReadChannels(mesh, channels, source);
        const Matrix4x4f& m = instance.transform;
        bool renormalize = false;
        // Computed once per instance, and only when a channel needs it.
        const Matrix3x3f normalMatrix = (normals || tangents) ? NormalMatrix(m, renormalize) : Matrix3x3f();
        auto transformNormal = [&](const Vector3f& n)
        {
            if (!useMatrices)
                return n;
            const Vector3f t = normalMatrix.MultiplyVector3(n);
            // A zero vector has no direction to normalise, so it is passed through unchanged.
            return renormalize && SqrMagnitude(t) > 0 ? Normalize(t) : t;
        };

        StrideIterator<Vector3f> srcPositions = source.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        // Positions take the full matrix including translation; normals and tangents go through
        // the 3x3 part only.
        for (uint32_t v = 0; v < count; ++v)
            positions[offset + v] = useMatrices ? m.MultiplyPoint3(srcPositions[v]) : srcPositions[v];
        if (normals)
        {
            StrideIterator<Vector3f> dst = combined.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
            const bool has = source.HasChannel(kVertexChannelNormal);
            StrideIterator<Vector3f> src = source.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
            // Instances without normals get a fixed up vector, which is not run through the
            // instance's matrix.
            for (uint32_t v = 0; v < count; ++v)
                dst[offset + v] = has ? transformNormal(src[v]) : Vector3f(0, 1, 0);
        }
        if (tangents)
        {
            StrideIterator<Vector4f> dst = combined.MakeStrideIterator<Vector4f>(kVertexChannelTangent);
            const bool has = source.HasChannel(kVertexChannelTangent);
            StrideIterator<Vector4f> src = source.MakeStrideIterator<Vector4f>(kVertexChannelTangent);
            for (uint32_t v = 0; v < count; ++v)
            {
                if (!has)
                {
                    dst[offset + v] = Vector4f(1, 0, 0, 1);
                    continue;
                }
                const Vector4f t = src[v];
                const Vector3f xyz = transformNormal(Vector3f(t.x, t.y, t.z));
                // Only xyz is a direction; w is carried over as it is.
                dst[offset + v] = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
            }
        }
        if (uv0)
        {
            StrideIterator<Vector2f> dst = combined.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
            const bool has = source.HasChannel(kVertexChannelTexCoord0);
            StrideIterator<Vector2f> src = source.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord0);
            for (uint32_t v = 0; v < count; ++v)
                dst[offset + v] = has ? src[v] : Vector2f(0, 0);
        }
        if (uv1)
        {
            StrideIterator<Vector2f> dst = combined.MakeStrideIterator<Vector2f>(kVertexChannelTexCoord1);
            // Prefers the mesh's second UV set, falls back to the first, and writes zeros when it
            // has neither.
            const int from = source.HasChannel(kVertexChannelTexCoord1)   ? kVertexChannelTexCoord1
                             : source.HasChannel(kVertexChannelTexCoord0) ? kVertexChannelTexCoord0
                                                                          : -1;
            const float* st = instance.lightmapTilingOffset;
            const bool tiled = HasTilingOffset(instance);
            for (uint32_t v = 0; v < count; ++v)
            {
                if (from < 0)
                {
                    dst[offset + v] = Vector2f(0, 0);
                    continue;
                }
                const Vector2f uv = source.MakeStrideIterator<Vector2f>(from)[v];
                // With scale (0.5, 0.5) and offset (0.25, 0), the coordinate (1, 1) becomes (0.75,
                // 0.5).
                dst[offset + v] = tiled ? Vector2f(uv.x * st[0] + st[2], uv.y * st[1] + st[3]) : uv;
            }
        }
        if (colors)
        {
            StrideIterator<ColorRGBA32> dst = combined.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
            const bool has = source.HasChannel(kVertexChannelColor);
            StrideIterator<ColorRGBA32> src = source.MakeStrideIterator<ColorRGBA32>(kVertexChannelColor);
            // Opaque white stands in for a missing colour, so uncoloured instances are not tinted
            // where colours multiply.
            for (uint32_t v = 0; v < count; ++v)
                dst[offset + v] = has ? src[v] : ColorRGBA32(255, 255, 255, 255);
        }
        // Advances by the whole mesh, even though the instance may use just one of its submeshes.
        offset += count;
    }

    // The target changes from here on, and no later step in this function can refuse.
    target.Clear(true);
    target.SetName(name);
    if (skinned)
        target.GetSkinInfluences().assign(V, BoneInfluence());
    target.ResizeVertices(V, channels);
    CopyVertexDataChannels(V, channels, combined, target.GetVertexData());

    if (skinned)
    {
        std::vector<Matrix4x4f>& poses = target.GetBindposes();
        std::vector<uint32_t>& hashes = target.GetBoneNameHashes();
        poses.assign(bindPoseTotal, Matrix4x4f());
        // Hashes stay zero for a mesh whose hash count differs from its pose count.
        hashes.assign(bindPoseTotal, 0);
        std::vector<BoneInfluence>& skin = target.GetSkinInfluences();
        size_t poseOffset = 0;
        uint32_t vertex = 0;
        for (const CombineInstance& instance : instances)
        {
            if (!IsValid(instance))
                continue;
            const Mesh& mesh = *instance.mesh;
            const std::vector<BoneInfluence>& source = mesh.GetSkinInfluences();
            for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v, ++vertex)
            {
                // The loop header still advances vertex on this path, so the records of later
                // meshes stay aligned with their vertices.
                if (v >= source.size())
                    continue; // a mesh without bone weights gives zero records
                BoneInfluence influence = source[v];
                // Bone indices are relative to their own mesh. If the meshes before it brought 20
                // poses, bone 3 becomes 23.
                for (int32_t& bone : influence.boneIndex)
                    bone += static_cast<int32_t>(poseOffset);
                skin[vertex] = influence;
            }
            const std::vector<Matrix4x4f>& sourcePoses = mesh.GetBindposes();
            std::copy(sourcePoses.begin(), sourcePoses.end(), poses.begin() + long(poseOffset));
            if (mesh.GetBoneNameHashes().size() == sourcePoses.size())
                std::copy(mesh.GetBoneNameHashes().begin(), mesh.GetBoneNameHashes().end(),
                          hashes.begin() + long(poseOffset));
            poseOffset += sourcePoses.size();
        }
        target.ClearSkinCache();
    }
    // Taken from the first list entry, even when that entry was skipped as invalid; only a null
    // mesh or an empty list gives 0.
    target.SetRootBoneNameHash(!instances.empty() && instances[0].mesh ? instances[0].mesh->GetRootBoneNameHash() : 0);
    target.SetChannelsDirty(channels, false);
    return true;
}

void CombineMeshIndices(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useStoredOffsets)
{
    // One list per instance, left empty for skipped ones, so that submesh i always belongs to
    // instance i when submeshes are kept apart.
    std::vector<std::vector<uint16_t>> perInstance(instances.size());
    uint32_t runningOffset = 0;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const CombineInstance& instance = instances[i];
        // An invalid instance contributes no vertices, so it moves the offset of the ones after it neither.
        if (!instance.mesh || !IsValid(instance))
            continue;
        // Running offsets for meshes of 100, 50 and 10 vertices are 0, 100 and 150. Stored offsets
        // let several instances refer to the same copy of a mesh's vertices.
        const uint32_t offset = useStoredOffsets ? static_cast<uint32_t>(instance.vertexOffset) : runningOffset;
        // Advanced before the range test below, because an instance whose triangles are left out
        // still occupies its vertices.
        runningOffset += instance.mesh->GetVertexCount();
        IndexArray triangles;
        instance.mesh->GetTriangles(triangles, instance.subMeshIndex);
        const bool mirrored = Determinant3x3(instance.transform) < 0;
        std::vector<uint16_t>& out = perInstance[i];
        out.reserve(triangles.size());
        bool fits = true;
        // The whole list is tested before anything is written, so an instance gives either all of
        // its triangles or none. Past the limit the cast would wrap, turning 65536 into 0.
        for (uint32_t index : triangles)
            fits = fits && index + offset < kMaxCombinedVertices;
        if (!fits)
        {
            NORVO_ERROR_OBJECT(Format("Combine mesh instance %zu addresses vertices beyond %u; its triangles "
                                      "are left out.",
                                      i, kMaxCombinedVertices - 1)
                                   .c_str(),
                               target.GetInstanceID());
            continue;
        }
        for (uint32_t index : triangles)
            out.push_back(static_cast<uint16_t>(index + offset));
        // Reversing the full list flips each triangle's winding and also the triangle order: 0 1 2
        // 3 4 5 becomes 5 4 3 2 1 0.
        if (mirrored)
            std::reverse(out.begin(), out.end());
    }

    if (mergeSubMeshes)
    {
        std::vector<uint16_t> all;
        for (const std::vector<uint16_t>& indices : perInstance)
            all.insert(all.end(), indices.begin(), indices.end());
        target.SetSubMeshCount(1, false);
        SetSubmeshTriangles(target, 0, all);
        return;
    }
    // Skipped instances are counted too and end up as empty submeshes, so submesh numbers match
    // instance numbers.
    target.SetSubMeshCount(static_cast<int>(instances.size()), false);
    for (size_t i = 0; i < perInstance.size(); ++i)
        SetSubmeshTriangles(target, int(i), perInstance[i]);
}

// All inputs are checked before the target is modified. A null mesh or bad submesh index only
// warns and is skipped later, whereas an unreadable mesh stops the whole combine.
bool CombineMeshes(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useMatrices)
{
    if (!target.IsReadable())
    {
        NORVO_ERROR_OBJECT(Format("Cannot combine into mesh that does not allow access: %s", target.GetName()).c_str(),
                           target.GetInstanceID());
        return false;
    }
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const Mesh* mesh = instances[i].mesh;
        if (!mesh)
        {
            NORVO_WARNING(Format("Combine mesh instance %zu is null.", i).c_str());
            continue;
        }
        const int submesh = instances[i].subMeshIndex;
        if (submesh < 0 || submesh >= mesh->GetSubMeshCount())
            NORVO_WARNING(Format("Submesh index %d is invalid for mesh %s.", submesh, mesh->GetName()).c_str());
        if (!mesh->IsReadable())
        {
            NORVO_ERROR_OBJECT(Format("Cannot combine mesh that does not allow access: %s", mesh->GetName()).c_str(),
                               mesh->GetInstanceID());
            return false;
        }
        // The vertex half clears the target before the index half reads source triangles, so a
        // target that is also a source would lose them.
        if (mesh == &target)
        {
            NORVO_ERROR_OBJECT(
                Format("Cannot combine into a mesh that is also in the CombineInstances input: %s", target.GetName())
                    .c_str(),
                target.GetInstanceID());
            return false;
        }
    }
    // A copy of the name, because the target is cleared before the name is set on it again.
    const std::string name = target.GetName();
    if (!CombineMeshVertices(instances, name.c_str(), target, useMatrices))
        return false;
    // Running offsets fit here because the vertices were just laid out from the same list in the
    // same order.
    CombineMeshIndices(instances, target, mergeSubMeshes, false);
    target.RecalculateBounds();
    target.RefreshVertexLayout();
    return true;
}

bool CombineMeshVerticesForStaticBatching(const CombineInstances& instances, const char* name, Mesh& target,
                                          bool useTransforms)
{
    // The checks of CombineMeshes do not run on this path, so the caller must keep the target out
    // of the instances.
    return CombineMeshVertices(instances, name, target, useTransforms);
}

void CombineMeshIndicesForStaticBatching(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes,
                                         bool useVertexOffsets)
{
    // With useVertexOffsets, each vertexOffset must be the position at which the vertex half
    // placed that instance's mesh.
    CombineMeshIndices(instances, target, mergeSubMeshes, useVertexOffsets);
}

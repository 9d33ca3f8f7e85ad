// Bone matrices, the bounds that follow the bones, the renderer's transform info and baking.
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/MeshRendering/DeformSkinnedMesh.h"
#include "Runtime/MeshRendering/MatrixKernels.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/BoneMatrixScratch.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Managers/IAnimation.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
const float kTransformTypeTolerance = 0.00001f;

// Converts corners to centre and half size: an axis running from 1 to 5 becomes centre 3, extent
// 2.
AABB ToAABB(const MinMaxAABB& box)
{
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

// Fills one world matrix per bone from one of two sources: the animator, when the renderer lists
// no bone transforms but its mesh has bind poses, or else the listed transforms. The destination
// must hold count matrices and is meaningful only when the result is true.
bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* destination, int count)
{
    Mesh* mesh = m_CachedMesh;
    if (m_Bones.empty() && mesh && !mesh->GetBindposes().empty())
    {
        // A filled index map means the binding to the animator has been made, so it is attempted
        // only while the map is empty.
        if (m_BoneIndexMap.empty() && !BindToAnimator())
            return false;
        IAnimation* animation = GetIAnimation();
        if (!animation || !m_Animator || count > int(m_BoneIndexMap.size()))
            return false;
        return animation->ComputeBoneSkinMatrices(*m_Animator, m_BoneIndexMap.data(), count, destination);
    }
    if (count <= 0 || size_t(count) > m_Bones.size())
        return false;
    // Stays false when none of the bones exists any more, so callers fall back instead of using a
    // skeleton made of identities only.
    bool resolved = false;
    for (int i = 0; i < count; ++i)
    {
        if (Transform* bone = m_Bones[size_t(i)].Get())
        {
            destination[i] = bone->GetLocalToWorldMatrix();
            resolved = true;
        }
        else
            destination[i].SetIdentity();
    }
    return resolved;
}

// Combines the given root matrix, each bone's world matrix and its bind pose into the matrices
// that skinning uses. Bone i pairs with bind pose i, hence the size check before anything is read.
bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* destination, int count)
{
    if (count <= 0 || !m_CachedMesh || size_t(count) > m_CachedMesh->GetBindposes().size())
        return false;
    BoneMatrixScratch world(count);
    if (!GetBoneWorldMatrices(world.Get(), count))
        return false;
    MultiplyMatrixArrayWithBase4x4(&root, world.Get(), m_CachedMesh->GetBindposes().data(), destination, count);
    return true;
}

// Puts the given matrix in front of each bone's world matrix, in place. Bind poses are left out,
// because the per-bone boxes used with the result are moved by the bone matrix alone.
bool SkinnedMeshRenderer::CalculateRootRelativeBoneMatrices(const Matrix4x4f& matrix, Matrix4x4f* destination,
                                                            int count)
{
    if (!GetBoneWorldMatrices(destination, count))
        return false;
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(&matrix, &destination[i], &destination[i]);
    return true;
}

bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& box)
{
    Mesh* mesh = m_CachedMesh;
    // A vertex may refer to any bone up to the maximum index, so a shorter matrix array could not
    // cover the whole mesh.
    if (!mesh || mesh->GetMaxBoneIndex() >= count)
        return false;
    const std::vector<MinMaxAABB>& boneBounds = mesh->GetBoneBounds();
    if (boneBounds.size() < size_t(count))
        return false;
    box.Init();
    for (int i = 0; i < count; ++i)
    {
        const MinMaxAABB& bone = boneBounds[size_t(i)];
        // Bones without valid bounds add nothing; an inverted box would spoil the union.
        if (!bone.IsValid())
            continue;
        AABB moved;
        // The moved box is axis-aligned again, so its two extreme corners are enough to grow the
        // union. The result encloses the bones' boxes and can be larger than the skinned mesh
        // itself.
        TransformAABB(ToAABB(bone), matrices[i], moved);
        box.Encapsulate(moved.GetMin());
        box.Encapsulate(moved.GetMax());
    }
    return true;
}

// Gives the bone bounds in the space that the matrix maps world positions into: root space for the
// stored box, the renderer's own unscaled space for baking.
bool SkinnedMeshRenderer::CalculateRelativeBoneBounds(const Matrix4x4f& matrix, MinMaxAABB& box)
{
    const int count = m_CachedMesh ? int(m_CachedMesh->GetBindposes().size()) : 0;
    if (count <= 0)
        return false;
    BoneMatrixScratch matrices(count);
    return CalculateRootRelativeBoneMatrices(matrix, matrices.Get(), count) &&
           CalculateBoneBounds(matrices.Get(), count, box);
}

bool SkinnedMeshRenderer::CalculateRootLocalBounds(AABB& bounds)
{
    Transform* root = GetRootTransform();
    MinMaxAABB box;
    if (!CalculateRelativeBoneBounds(root ? root->GetWorldToLocalMatrix() : Matrix4x4f(), box))
        return false;
    bounds = ToAABB(box);
    return true;
}

// Fills the placement, scale class and both bounds that rendering reads. Unskinned meshes, such as
// those with blend shapes only, take the root's full matrix, while skinned ones take position and
// rotation alone. The bounds come from the live bones when m_UpdateWhenOffscreen is set, otherwise
// from the stored m_AABB.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* root = GetRootTransform();
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    const int rootType = root ? root->GetPositionRotationAndType(position, rotation) : 0;
    // Having no mesh counts as skinned.
    const bool skinned = !m_CachedMesh || !m_CachedMesh->GetSkinInfluences().empty();
    TransformInfo& info = m_TransformInfo;
    // A missing root also has type 0, so the other branch can use root without a null test.
    if (skinned || rootType == 0)
    {
        // Skinning bakes the bones' scale into the vertices: the renderer is placed without it.
        info.worldMatrix.SetTR(position, rotation);
        // With the scale gone from the matrix, only the mirroring flag still matters.
        info.transformType = rootType & kOddNegativeScaleTransformType;
        info.invScale = 1.0f;
    }
    else
    {
        info.worldMatrix = root->GetLocalToWorldMatrix();
        float scale = 1.0f;
        info.transformType = ClassifyMatrixScale(info.worldMatrix, scale, kTransformTypeTolerance);
        // A mirrored axis, for example scale (-1, 1, 1), gives a negative determinant. The added
        // flag also makes the uniform test below fail, so invScale stays 1; a plain uniform scale
        // of 2 gives 0.5.
        if (info.worldMatrix.GetDeterminant() < 0)
            info.transformType |= kOddNegativeScaleTransformType;
        info.invScale = info.transformType == kUniformScaleTransformType && scale != 0 ? 1.0f / scale : 1.0f;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleTransformType;

    // The box is built in world space on each call and carried back to local space. Returning here
    // leaves m_AABB and its dirty flag alone, and a failure falls through to the stored box.
    if (m_UpdateWhenOffscreen && skinned && m_CachedMesh)
    {
        const int count = int(m_CachedMesh->GetBindposes().size());
        MinMaxAABB box;
        if (count > 0)
        {
            BoneMatrixScratch world(count);
            if (GetBoneWorldMatrices(world.Get(), count) && CalculateBoneBounds(world.Get(), count, box))
            {
                info.worldAABB = ToAABB(box);
                InverseTransformAABB(info.worldAABB, position, rotation, info.localAABB);
                return;
            }
        }
    }
    if (m_DirtyAABB)
    {
        m_DirtyAABB = false;
        if (!skinned && m_CachedMesh)
            m_AABB = m_CachedMesh->GetLocalAABB();
        else if (!CalculateRootLocalBounds(m_AABB))
        {
            m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
            // The bones could not be resolved: an empty box stands in for now, and the flag is
            // raised again so that the next call retries.
            m_DirtyAABB = true;
        }
    }
    // Without scale, position and rotation describe the root completely, so the stored box is
    // already the local one.
    if (rootType == 0)
    {
        info.localAABB = m_AABB;
        TransformAABB(m_AABB, position, rotation, info.worldAABB);
        return;
    }
    const Matrix4x4f full = root->GetLocalToWorldMatrix();
    TransformAABB(m_AABB, full, info.worldAABB);
    Matrix4x4f placement, relative;
    placement.SetTRInverse(position, rotation);
    // Removing position and rotation from the full matrix leaves the scale part. For a root scaled
    // by 2, a stored extent of 1 becomes a local extent of 2.
    MultiplyMatrices4x4(&placement, &full, &relative);
    TransformAABB(m_AABB, relative, info.localAABB);
}

// Writes the current pose into the target as an ordinary mesh without bone weights. If the skin
// cannot be prepared, the target stays as it was.
void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* source = m_CachedMesh;
    if (!source)
        return;
    if (&target == source)
    {
        // Skinning reads the source while it writes the destination: they must differ.
        NORVO_ERROR_OBJECT("BakeMesh cannot bake into the renderer's own mesh", GetInstanceID());
        return;
    }
    // The root bone is cleared only while baking and put back on the last line. Any return added
    // between the two would leave the renderer without it.
    const PPtr<Transform> savedRoot = m_RootBone;
    m_RootBone = PPtr<Transform>();
    SkinMeshInfo info;
    if (PrepareSkin(source->GetAvailableChannels(), kSkinNoVertexBuffer, info, nullptr))
    {
        // Pending work on the target has to finish before its vertex storage is resized.
        target.WaitOnCPUFence();
        target.SetBoneWeights(nullptr, 0);
        const VertexData& from = source->GetVertexData();
        VertexData& to = target.GetVertexData();
        // The target takes the source's exact layout, so skinned output and copied channels land
        // at matching places.
        to.Resize(from.GetVertexCount(), from.GetChannelMask(), from.GetStreamsLayout(), from.GetChannelsLayout());
        info.destinationVertices = to.GetDataPtr() ? to.GetDataPtr() + to.GetStream(0).offset : nullptr;
        info.destinationStride = to.GetStream(0).stride;
        DeformSkinnedMesh(info);
        // Only after deforming, which still reads what info refers to.
        ReleaseSkinMeshInfoAllocation(info);
        // Skinning writes stream 0, so only the channels outside it are copied. With channels 0x1F
        // and stream 0 holding 0x07, the copied mask is 0x18.
        CopyVertexDataChannels(from.GetVertexCount(), from.GetChannelMask() & ~from.GetStream(0).channelMask, from, to);
        target.GetIndexBuffer() = source->GetIndexBuffer();
        target.GetSubMeshes() = source->GetSubMeshes();
        target.SetChannelsDirty(to.GetChannelMask(), true);
        MinMaxAABB box;
        Transform* own = GetEffectiveTransform();
        // Uses the renderer's own transform without scale. If no bounds can be computed, the
        // target keeps its previous box.
        if (CalculateRelativeBoneBounds(own ? own->GetWorldToLocalMatrixNoScale() : Matrix4x4f(), box))
            target.SetLocalAABB(ToAABB(box));
    }
    m_RootBone = savedRoot;
}

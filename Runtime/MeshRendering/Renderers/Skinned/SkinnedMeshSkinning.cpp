// Preparing, submitting and drawing the deformed vertices of skinned mesh renderers.
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GPUSkinningInfo.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/DeformSkinnedMesh.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDrawing.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshUpdateList.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Managers/IAnimation.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"

namespace
{
// Position, normal and tangent: what skinning reads and writes.
const uint32_t kSkinnedChannels = kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTangent;

bool GPUSkinningEnabled()
{
    // Missing player settings count as disabled, so the CPU path is used.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings && settings->gpuSkinning;
}

// A stream-0 channel's byte offset, or -1 when the channel is absent or lives in another stream.
int Stream0Offset(const VertexData& data, int channel)
{
    const ChannelInfo& info = data.GetChannel(channel);
    return info.IsValid() && info.stream == 0 ? info.offset : -1;
}
} // namespace

// Fills info with what one deformation needs and returns false when there is nothing to deform or
// an input does not fit. Each failure after the allocation releases it first; on success it
// belongs to info until SubmitSkin. With a job record, the bone matrices may still be unwritten on
// return, and the caller has to run that job before submitting.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, uint32_t flags, SkinMeshInfo& info, SkinMatricesJobRecord* job)
{
    // Cleared before the checks, so a failed preparation also uses up the request made by
    // OnBecameVisible.
    m_NeedsSkinning = false;
    Mesh* mesh = m_CachedMesh;
    if (!mesh || mesh->GetSubMeshCount() == 0)
        return false;

    const int boneCount = int(mesh->GetBindposes().size());
    // Stored weights can outnumber the mesh's channels, and a weight without a channel has no
    // shape to apply.
    const int weightLimit = std::min(int(m_BlendShapeWeights.size()), m_BlendShapeCount);
    int weightsUsed = 0;
    // Searching from the end finds the last weight above the threshold, so trailing inactive
    // shapes cost nothing. Weights of 0, 40, 0 give 2 with a threshold below 40: the leading zero
    // stays because a weight's position is its channel index.
    for (int i = weightLimit - 1; i >= 0; --i)
        if (m_BlendShapeWeights[size_t(i)] > kBlendShapeWeightEpsilon)
        {
            weightsUsed = i + 1;
            break;
        }
    // Without bones, blending stays on even when the weights are all zero, because it is then the
    // only thing that keeps PrepareVertexBuffer from refusing the renderer.
    bool skin = false, blend = m_BlendShapeCount != 0;
    if (boneCount >= 1)
    {
        // Bone indices address the matrix array directly. With 20 bind poses the highest valid
        // index is 19; an index of 20 would read past the matrices.
        if (mesh->GetMaxBoneIndex() >= boneCount)
        {
            NORVO_ERROR_OBJECT("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        // A mesh can have bind poses but no influences. It is then not skinned and keeps blending
        // by channel count.
        skin = !mesh->GetSkinInfluences().empty();
        if (skin)
            blend = weightsUsed > 0;
    }
    // The GPU path is for plain skinning only. Cloth needs its vertices in CPU memory and blending
    // is done on the CPU, so either one forces the CPU path, as does a caller that leaves out
    // kSkinAllowGPU.
    const bool gpu = !m_Cloth && m_GPUSkinningInfo && GPUSkinningEnabled() && (flags & kSkinAllowGPU) && skin && !blend;

    mesh->EnsureColorChannel(channels);
    // Read after EnsureColorChannel so that a channel added there is included.
    // UpdateAllSkinnedMeshes passes this mask back in on the next frame.
    m_ChannelMask = mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(skin, blend, gpu, flags))
        return false;

    const VertexData& vertices = mesh->GetVertexData();
    info.boneCount = boneCount;
    info.blendShapeWeightCount = weightsUsed;
    info.vertexCount = int(mesh->GetVertexCount());
    info.onGPU = gpu;
    // One block holds the matrices followed by the weights. With 64-byte matrices, 30 bones and 2
    // weights take 1920 + 8 = 1928 bytes, and the weights begin at byte 1920. A single release
    // therefore frees both.
    const size_t blockBytes = size_t(boneCount) * sizeof(Matrix4x4f) + size_t(weightsUsed) * sizeof(float);
    if (blockBytes != 0)
    {
        info.allocation = NORVO_MALLOC_ALIGNED(kMemSkinning, blockBytes, 64);
        info.boneMatrices = static_cast<Matrix4x4f*>(info.allocation);
        info.blendShapeWeights =
            reinterpret_cast<float*>(static_cast<uint8_t*>(info.allocation) + size_t(boneCount) * sizeof(Matrix4x4f));
    }

    if (skin)
    {
        const int bonesPerVertex = GetBonesPerVertex();
        info.bonesPerVertex = bonesPerVertex;
        info.influences = mesh->GetSkin(bonesPerVertex);
        if (!info.influences)
        {
            // A stored bone count other than 1, 2 and 4 skins nothing.
            ReleaseSkinMeshInfoAllocation(info);
            return false;
        }
        // The root matrix takes world space into the space the vertices are written in. The
        // world-aligned form only subtracts the root's position, leaving rotation in world terms
        // for the cloth; the other form also undoes the rotation but leaves scale out.
        Transform* root = GetRootTransform();
        Matrix4x4f rootMatrix;
        if (root && (flags & kSkinWorldAlignedRoot))
            rootMatrix.SetTranslate(-root->GetPosition());
        else if (root)
            rootMatrix = root->GetWorldToLocalMatrixNoScale();
        bool matricesLeftToJob = false;
        // Only a renderer without explicit bones can leave its matrices to the animation job.
        // SkinNow passes no record, so its matrices are computed on the spot.
        if (job && m_Bones.empty() && boneCount > 0)
        {
            // Binding happens here on first need, and again after the mesh or the Animator has
            // dropped the map.
            if (m_BoneIndexMap.empty() && !BindToAnimator())
            {
                ReleaseSkinMeshInfoAllocation(info);
                return false;
            }
            IAnimation* animation = GetIAnimation();
            const void* pose = animation && m_Animator ? animation->GetAnimatorGlobalPose(*m_Animator) : nullptr;
            if (pose && animation->GetSkinMatricesJob())
            {
                // The record borrows the pose, the index map and the mesh's bind poses, so none of
                // them may change until the job group has been waited for. A set output is also
                // how the batch recognises a record that needs running.
                job->pose = pose;
                job->boneIndices = m_BoneIndexMap.data();
                job->baseMatrix = rootMatrix;
                job->count = boneCount;
                job->bindPoses = mesh->GetBindposes().data();
                job->output = info.boneMatrices;
                matricesLeftToJob = true;
            }
        }
        // Also reached when the Animator has no pose or the animation module offers no job, so
        // those cases are computed here instead of failing.
        if (!matricesLeftToJob && !CalculateSkinMatrices(rootMatrix, info.boneMatrices, boneCount))
        {
            ReleaseSkinMeshInfoAllocation(info);
            return false;
        }
    }

    if (blend && weightsUsed > 0)
    {
        // The weights are copied so that a later SetBlendShapeWeight cannot alter a deformation
        // already queued. The shapes themselves are only referenced and must stay in place.
        std::memcpy(info.blendShapeWeights, m_BlendShapeWeights.data(), size_t(weightsUsed) * sizeof(float));
        info.blendShapes = &mesh->GetBlendShapeData();
    }

    const StreamInfo& stream0 = vertices.GetStream(0);
    info.sourceVertices = vertices.GetDataPtr() ? vertices.GetDataPtr() + stream0.offset : nullptr;
    info.sourceStride = info.destinationStride = stream0.stride;
    // This only reports: preparation goes on with the stream as it is.
    if (stream0.channelMask & ~kSkinnedChannels)
    {
        char text[128];
        std::snprintf(text, sizeof(text),
                      "Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                      stream0.channelMask);
        NORVO_ERROR_OBJECT(text, GetInstanceID());
    }
    // The offsets and the CPU destination below serve the CPU kernels; the GPU path gets its
    // layout from the skinning record.
    if (gpu)
        return true;

    const int normalOffset = Stream0Offset(vertices, kVertexChannelNormal);
    const int tangentOffset = Stream0Offset(vertices, kVertexChannelTangent);
    info.skinNormals = normalOffset >= 0;
    // An absent channel reports -1, which is clamped to 0 so the offset stays valid, while the
    // flag beside it turns the channel off.
    info.normalOffset = std::max(normalOffset, 0);
    info.skinTangents = tangentOffset >= 0;
    info.tangentOffset = std::max(tangentOffset, 0);
    if (flags & kSkinIntoCPUBuffer)
    {
        // Source and destination share one stride, so the buffer has the size of the source
        // stream: 100 vertices of 40 bytes need 4000 bytes.
        m_CPUSkinBuffer.resize(size_t(info.sourceStride) * size_t(info.vertexCount));
        info.destinationVertices = m_CPUSkinBuffer.data();
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareVertexBuffer(bool skin, bool blend, bool gpu, uint32_t flags)
{
    if (!skin && !blend)
        return false;
    GfxDevice& device = GetGfxDevice();
    // Blending always writes on the CPU; a buffer made for the other kind of writer is replaced (a
    // transform-feedback target cannot be mapped for the CPU, nor a dynamic buffer fed by the GPU).
    const bool wantsGPUTarget = gpu && !blend;
    // The two sides agree exactly when the buffer is of the wrong kind: dynamic while a GPU target
    // is wanted, or a GPU target while the CPU will write. The block below then creates the right
    // kind, unless the flags forbid it.
    if (m_VertexBuffer && (m_VertexBuffer->GetStreamMode(0) == kStreamModeWriteDiscard) == wantsGPUTarget)
        DeleteVertexBuffer();
    bool created = false;
    if (!m_VertexBuffer && !(flags & kSkinNoVertexBuffer))
    {
        m_VertexBuffer = device.CreateVBO();
        if (!m_VertexBuffer)
            return false;
        if (wantsGPUTarget)
            m_VertexBuffer->PrepareAsSkinningTarget();
        else
        {
            m_VertexBuffer->SetStreamMode(0, kStreamModeWriteDiscard);
            m_VertexBuffer->SetIndicesDynamic(false);
        }
        created = true;
    }
    // Reached only when the caller asked for no vertex buffer and none exists, which is a success
    // because the vertices go elsewhere.
    if (!m_VertexBuffer)
        return true;
    if (gpu)
    {
        // m_MeshChanged stays set on this path, because PrepareSkinAndGPUData still has to see it
        // to refill the GPU source data. The CPU branch clears it at once.
        if (created || (!(flags & kSkinNoVertexBuffer) && m_MeshChanged))
            m_CachedMesh->CopyToVBO(m_ChannelMask, *m_VertexBuffer);
    }
    else if (!(flags & kSkinNoVertexBuffer) && (created || m_MeshChanged || m_VertexBuffer->IsBufferLost()))
    {
        // The full copy also supplies the channels that skinning does not write, so it is repeated
        // when the buffer is new, lost or holds another mesh's data.
        m_CachedMesh->CopyToVBO(m_ChannelMask, *m_VertexBuffer);
        m_MeshChanged = false;
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinAndGPUData(uint32_t channels, uint32_t flags, SkinMeshInfo& info,
                                                SkinMatricesJobRecord* job)
{
    if (!PrepareSkin(channels, flags, info, job))
        return false;
    if (!info.onGPU)
        return true;
    GPUSkinningInfo* gpu = m_GPUSkinningInfo;
    // The source data is uploaded only for a new destination or a changed mesh; on other frames
    // just the bone poses are sent. DeleteVertexBuffer nulls the destination, so a replaced buffer
    // always passes through here.
    if (!gpu->GetDestVBO() || m_MeshChanged)
    {
        const VertexData& vertices = m_CachedMesh->GetVertexData();
        gpu->SetVertexCount(uint32_t(info.vertexCount));
        gpu->SetChannelMask(vertices.GetStream(0).channelMask & kSkinnedChannels);
        gpu->SetStride(uint32_t(info.sourceStride));
        gpu->SetDestVBO(m_VertexBuffer);
        gpu->SetBonesPerVertex(uint32_t(info.bonesPerVertex));
        GetGfxDevice().UpdateSkinSourceData(gpu, info.sourceVertices, m_CachedMesh->GetSkin(info.bonesPerVertex),
                                            m_MeshChanged);
    }
    info.gpuSkinningInfo = gpu;
    m_MeshChanged = false;
    return true;
}

void SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, bool lastGPUJob, uint32_t fence, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    if (info.onGPU)
    {
        // The matrices are released right after this call, so it must be done with them when it
        // returns. On the CPU path the block is not released here, since the queued work still
        // reads it.
        device.UpdateSkinBonePoses(info.gpuSkinningInfo, info.boneCount, info.boneMatrices[0].m_Data);
        ReleaseSkinMeshInfoAllocation(info);
        device.SkinOnGPU(info.gpuSkinningInfo, lastGPUJob);
        return;
    }
    // The mesh waits for this fence before its vertices next change: a job still reads them.
    m_CachedMesh->SetCPUFence(fence);
    // Without a buffer the result stays in the CPU skin buffer, and UploadClothSkinning copies it
    // to the vertex buffer later.
    device.SkinMesh(info, (flags & kSkinIntoCPUBuffer) ? nullptr : m_VertexBuffer);
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int pass, std::vector<SkinnedMeshRenderer*>* output)
{
    if (output)
        output->clear();
    if (!IsGfxDevice())
        return;
    // The player always plays, so the cloth pass also roots its vertices at the world position.
    const uint32_t flags = pass == kRenderPass ? kSkinAllowGPU : kSkinIntoCPUBuffer | kSkinWorldAlignedRoot;
    IntrusiveList<SkinnedMeshRenderer>& list = GetSkinnedMeshUpdateList();
    std::vector<SkinnedMeshRenderer*> listed;
    for (IntrusiveListNode<SkinnedMeshRenderer>* node = list.First(); node && node != list.End(); node = node->next)
        listed.push_back(node->owner);
    if (listed.empty())
        return;

    std::vector<SkinnedMeshRenderer*> kept;
    // Sized once for the worst case and never grown, because the scheduler is given addresses of
    // job records that have to hold until the wait.
    std::vector<SkinMeshInfo> infos(listed.size());
    std::vector<SkinMatricesJobRecord> jobs(listed.size());
    int jobCount = 0, lastGPU = -1;
    for (SkinnedMeshRenderer* renderer : listed)
    {
        if ((renderer->m_Cloth != nullptr) != (pass == kClothPass))
            continue;
        // The slot index is the number kept so far, so a renderer that fails leaves its slot to
        // the next one. The resets remove what the failed attempt wrote, and infos, jobs and kept
        // stay parallel.
        SkinMeshInfo& info = infos[kept.size()];
        SkinMatricesJobRecord& job = jobs[kept.size()];
        info = SkinMeshInfo();
        job = SkinMatricesJobRecord();
        if (!renderer->PrepareSkinAndGPUData(renderer->m_ChannelMask, flags, info, &job))
            continue;
        if (job.output)
            ++jobCount;
        // Ends up as the index of the final GPU entry. If the kept renderers are GPU, CPU, GPU,
        // CPU, it is 2, and only that submission is marked as the last GPU job.
        if (info.onGPU)
            lastGPU = int(kept.size());
        kept.push_back(renderer);
    }

    IAnimation* animation = GetIAnimation();
    JobFunc boneMatrixJob = animation ? animation->GetSkinMatricesJob() : nullptr;
    if (jobCount > 0 && boneMatrixJob)
    {
        // Each job writes only its own info's matrices; nothing else changes until the wait.
        JobScheduler* scheduler = GetJobScheduler();
        // The group is opened for exactly the records with an output, and the loop below submits
        // by the same test. Without a scheduler or a group the jobs run inline.
        const int group = scheduler ? scheduler->BeginGroup(jobCount) : -1;
        for (size_t i = 0; i < kept.size(); ++i)
        {
            if (!jobs[i].output)
                continue;
            if (group >= 0)
                scheduler->SubmitJob(group, boneMatrixJob, &jobs[i], nullptr);
            else
                boneMatrixJob(&jobs[i]);
        }
        // SubmitSkin reads the matrices, so every job has to finish before the batch begins.
        if (group >= 0)
            scheduler->WaitForGroup(group);
    }
    if (kept.empty())
        return;

    GfxDevice& device = GetGfxDevice();
    // The fence number is taken before the submissions so that each CPU-skinned mesh can be tagged
    // with it, and inserted after EndSkinning so that passing it means the whole batch is done.
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(int(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i]->SubmitSkin(infos[i], int(i) == lastGPU, fence, flags);
    device.EndSkinning();
    device.InsertCPUFence();
    if (output)
        *output = kept;
}

void SkinnedMeshRenderer::HandOverClothSkinning(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    IPhysics* physics = GetIPhysics();
    if (!physics)
        return;
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        Mesh* mesh = renderer->m_CachedMesh;
        std::vector<uint8_t>& skinned = renderer->m_CPUSkinBuffer;
        if (!renderer->m_Cloth || !mesh || skinned.empty())
            continue;
        const VertexData& vertices = mesh->GetVertexData();
        const int normalOffset = Stream0Offset(vertices, kVertexChannelNormal);
        const int tangentOffset = Stream0Offset(vertices, kVertexChannelTangent);
        SkinnedClothVertices handed;
        handed.positions = skinned.data();
        // The skin buffer is interleaved like stream 0, so a channel starts at its offset in the
        // first vertex and repeats every stride bytes. A channel outside stream 0 is handed over
        // as null.
        handed.normals = normalOffset >= 0 ? skinned.data() + normalOffset : nullptr;
        handed.tangents = tangentOffset >= 0 ? skinned.data() + tangentOffset : nullptr;
        handed.stride = int(vertices.GetStream(0).stride);
        physics->SkinnedClothOperation(renderer->m_Cloth, handed);
    }
}

void SkinnedMeshRenderer::UploadClothSkinning(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        VBO* vbo = renderer->m_VertexBuffer;
        const std::vector<uint8_t>& skinned = renderer->m_CPUSkinBuffer;
        StreamLock lock{};
        if (skinned.empty() || !vbo || !vbo->LockStream(lock, 0))
            continue;
        // The smaller of the two sizes is copied, so neither the skin buffer is read nor the
        // locked stream written past its end if the two differ.
        std::memcpy(lock.data, skinned.data(),
                    std::min<size_t>(skinned.size(), size_t(lock.stride) * lock.vertexCount));
        vbo->UnlockStream(0);
    }
}

// Skins a single renderer outside the batch. Flags of 0 leave out the GPU, so PrepareVertexBuffer
// replaces a GPU target with a dynamic buffer.
bool SkinnedMeshRenderer::SkinNow(uint32_t channels)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.GetNextCPUFence();
    device.BeginSkinning(1);
    SkinMeshInfo info;
    const bool prepared = PrepareSkinAndGPUData(channels, 0, info, nullptr);
    if (prepared)
        SubmitSkin(info, false, fence, 0);
    // Runs even when preparation failed, because BeginSkinning has already been called and must be
    // matched.
    device.EndSkinning();
    device.InsertCPUFence();
    return prepared;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (!mesh || !IsGfxDevice())
        return;
    if (mesh->GetSkinInfluences().empty() && mesh->GetBlendShapeData().channels.empty())
    {
        NORVO_ERROR_OBJECT("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                           GetInstanceID());
        return;
    }
    // Cloth adds normals to the channels asked for, even if the shader does not read them.
    const uint32_t wanted = channels.sourceMask | (m_Cloth ? uint32_t(kVertexChannelMaskNormal) : 0u);
    // A renderer covered by this frame's batch normally passes straight to drawing. One that
    // became visible later, changed its mesh, or has a missing or lost buffer is skinned first,
    // and nothing is drawn if that fails.
    if (m_NeedsSkinning || m_MeshChanged || !m_VertexBuffer || m_VertexBuffer->IsBufferLost())
        if (!SkinNow(wanted) || !m_VertexBuffer)
            return;
    GfxDevice& device = GetGfxDevice();
    if (m_CustomProperties)
        device.SetMaterialProperties(*m_CustomProperties);
    DrawVBOSubMesh(*m_VertexBuffer, *mesh, channels, subsetIndex);
}

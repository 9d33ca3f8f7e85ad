// CPU skinning (blend shapes, then bones) on the job workers, straight into the target buffers' locked streams.
#include "Runtime/GfxDevices/GfxDevice.h"

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDeviceBatchState.h"
#include "Runtime/MeshRendering/DeformSkinnedMesh.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include <algorithm>

namespace
{
// Runs on a job worker, or inline from SkinMesh when the round has no group. userData is the
// queued entry, whose allocation EndSkinning releases.
int32_t SkinMeshJob(void* userData)
{
    DeformSkinnedMesh(static_cast<SkinJobEntry*>(userData)->info);
    return 0;
}
} // namespace

// Opens a round that SkinMesh fills and EndSkinning closes. Without a scheduler, or with
// maxSkinCount of 0 or less, the group stays -1 and SkinMesh deforms on the calling thread.
void GfxDevice::BeginSkinning(int maxSkinCount)
{
    SkinningState& skinning = GetBatchState().skinning;
    if (skinning.group >= 0 || !skinning.jobs.empty())
    {
        NORVO_ERROR("BeginSkinning while a skinning round is open");
        return;
    }
    JobScheduler* scheduler = GetJobScheduler();
    skinning.group = scheduler && maxSkinCount > 0 ? scheduler->BeginGroup(maxSkinCount) : -1;
}

// Takes over the allocation behind skin whatever the result: failures release it here, queued
// entries in EndSkinning. The stream stays locked after a successful return.
bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo)
{
    SkinningState& skinning = GetBatchState().skinning;
    SkinJobEntry entry{skin, vbo};
    if (vbo)
    {
        StreamLock lock{};
        if (!vbo->LockStream(lock, 0))
        {
            ReleaseSkinMeshInfoAllocation(entry.info);
            return false;
        }
        // A negative vertexCount is clamped to 0 first; cast directly, -1 would become 4294967295.
        // A destinationStride of 0 skips the stride check.
        if (lock.vertexCount < (uint32_t)std::max(skin.vertexCount, 0) ||
            (skin.destinationStride != 0 && lock.stride != (uint32_t)skin.destinationStride))
        {
            // Writing the skinned vertices would run past the stream or mis-stride it.
            NORVO_ERROR("SkinMesh: the target stream does not match the skinned vertices");
            vbo->UnlockStream(0);
            ReleaseSkinMeshInfoAllocation(entry.info);
            return false;
        }
        entry.info.destinationVertices = lock.data;
    }
    skinning.jobs.push_back(entry);
    // The job receives this element's address, so the entry must stay in place until EndSkinning
    // has waited for the group.
    SkinJobEntry* queued = &skinning.jobs.back();
    if (skinning.group < 0 || !GetJobScheduler())
        SkinMeshJob(queued);
    else
        GetJobScheduler()->SubmitJob(skinning.group, SkinMeshJob, queued, nullptr);
    return true;
}

void GfxDevice::EndSkinning()
{
    SkinningState& skinning = GetBatchState().skinning;
    if (skinning.group >= 0)
    {
        // Wait before the loop below: workers may still be writing to the locked streams and
        // reading the allocations it releases.
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(skinning.group);
        skinning.group = -1;
    }
    for (SkinJobEntry& entry : skinning.jobs)
    {
        if (entry.target)
            entry.target->UnlockStream(0);
        ReleaseSkinMeshInfoAllocation(entry.info);
    }
    skinning.jobs.clear();
}

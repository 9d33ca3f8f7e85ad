// The client's GPU skinning: the real device's records behind client records, the work sent to the
// worker whenever a worker thread exists.
#include <cstdint>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/ClientGPUSkinningInfo.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevices/Threaded/ThreadedVBO.h"

namespace
{
ClientGPUSkinningInfo* AsClient(GPUSkinningInfo* info)
{
    return static_cast<ClientGPUSkinningInfo*>(info);
}

VBO** DestinationCell(const GPUSkinningInfo& info)
{
    ThreadedVBO* proxy = static_cast<ThreadedVBO*>(info.GetDestVBO());
    return proxy ? proxy->GetCell() : nullptr;
}

// The real record as the client's says it should be, for a call made on this thread.
GPUSkinningInfo* PrepareReal(const ClientGPUSkinningInfo& info)
{
    GPUSkinningInfo* real = info.GetReal();
    GfxCmdSkinLayout::Of(info).ApplyTo(*real);
    VBO** cell = DestinationCell(info);
    real->SetDestVBO(cell ? *cell : nullptr);
    return real;
}
} // namespace

void GfxDeviceClient::WriteFlagByte(bool flag)
{
    // Unaligned, right after the previous group.
    if (uint8_t* byte = static_cast<uint8_t*>(m_CurrentStream->GetWriteDataPointer(1, 1)))
        *byte = flag ? 1 : 0;
}

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo()
{
    if (!m_RealDevice)
        return nullptr;
    // The real device keeps its records in lists its worker walks while skinning: it makes one while
    // the worker stands still.
    AcquireThreadOwnership();
    GPUSkinningInfo* real = m_RealDevice->CreateGPUSkinningInfo();
    ReleaseThreadOwnership();
    return real ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    ClientGPUSkinningInfo* client = AsClient(info);
    if (!client)
        return;
    if (m_Threaded)
    {
        WriteCommand(kDeviceCmd_DeleteGPUSkinningInfo);
        Write(client->GetReal());
        Submit();
    }
    else
        m_RealDevice->DeleteGPUSkinningInfo(client->GetReal());
    delete client;
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    ClientGPUSkinningInfo* client = AsClient(info);
    if (!client)
        return;
    if (!m_Threaded)
    {
        m_RealDevice->SkinOnGPU(PrepareReal(*client), lastThisFrame);
        return;
    }
    WriteCommand(kDeviceCmd_SkinOnGPU);
    Write(client->GetReal());
    Write(DestinationCell(*client));
    Write(GfxCmdSkinLayout::Of(*client));
    WriteFlagByte(lastThisFrame);
    Submit();
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* boneInfluences,
                                           bool dirty)
{
    ClientGPUSkinningInfo* client = AsClient(info);
    if (!client)
        return;
    if (!m_Threaded)
    {
        m_RealDevice->UpdateSkinSourceData(PrepareReal(*client), vertices, boneInfluences, dirty);
        return;
    }
    WriteCommand(kDeviceCmd_UpdateSkinSourceData);
    Write(client->GetReal());
    Write(vertices);
    Write(boneInfluences);
    Write(GfxCmdSkinLayout::Of(*client));
    WriteFlagByte(dirty);
    Submit();
    // The worker reads the source where the caller keeps it: the caller may free it on return.
    WaitOnCPUFence(InsertCPUFence());
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses)
{
    ClientGPUSkinningInfo* client = AsClient(info);
    if (!client)
        return;
    const uint64_t bytes = static_cast<uint64_t>(boneCount < 0 ? 0 : boneCount) * 16u * sizeof(float);
    if (boneCount < 0 || (boneCount > 0 && !poses) || bytes > INT32_MAX)
    {
        NORVO_ERROR("UpdateSkinBonePoses needs a bone count of 0 or more and the poses");
        return;
    }
    if (!m_Threaded)
    {
        m_RealDevice->UpdateSkinBonePoses(client->GetReal(), boneCount, poses);
        return;
    }
    WriteCommand(kDeviceCmd_UpdateSkinBonePoses);
    Write(client->GetReal());
    Write<int32_t>(boneCount);
    WriteBulkData(poses, static_cast<uint32_t>(bytes));
    Submit();
}

// The worker's GPU skinning commands: the real record gets the client record's layout and the real
// destination buffer, then the real device does the work.
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/Threaded/ClientGPUSkinningInfo.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevices/Threaded/GfxCommandPayloads.h"
#include "Runtime/GfxDevices/Threaded/GfxDeviceWorker.h"

namespace
{
// Reads a flag stored as a single byte with no alignment padding, unlike the flags sent elsewhere
// as 32-bit words. A byte that cannot be read counts as false.
bool ReadFlagByte(CommandStream& stream)
{
    const uint8_t* byte = static_cast<const uint8_t*>(stream.GetReadDataPointer(1, 1));
    return byte && *byte != 0;
}
} // namespace

// Performs the skinning commands on the real record named in the stream. A null record makes the
// skin and update commands do nothing, but only after all their groups have been read.
bool GfxDeviceWorker::RunSkinningCommand(CommandStream& stream, int32_t command)
{
    GfxThreadableDevice& device = *m_Device;
    switch (command)
    {
    case kDeviceCmd_DeleteGPUSkinningInfo:
        device.DeleteGPUSkinningInfo(ReadGroup<GPUSkinningInfo*>(stream));
        return true;
    case kDeviceCmd_SkinOnGPU:
    {
        GPUSkinningInfo* real = ReadGroup<GPUSkinningInfo*>(stream);
        VBO** cell = ReadGroup<VBO**>(stream);
        const GfxCmdSkinLayout layout = ReadGroup<GfxCmdSkinLayout>(stream);
        const bool last = ReadFlagByte(stream);
        if (!real)
            return true;
        layout.ApplyTo(*real);
        // The cell is looked up now, not when the client queued the command, so a VBO created
        // earlier in the stream is already in it.
        real->SetDestVBO(cell ? *cell : nullptr);
        device.SkinOnGPU(real, last);
        return true;
    }
    case kDeviceCmd_UpdateSkinSourceData:
    {
        GPUSkinningInfo* real = ReadGroup<GPUSkinningInfo*>(stream);
        // Only the two addresses travel in the stream, so the client's arrays must stay valid
        // until the worker has performed this command.
        const void* vertices = ReadGroup<const void*>(stream);
        const void* influences = ReadGroup<const void*>(stream);
        const GfxCmdSkinLayout layout = ReadGroup<GfxCmdSkinLayout>(stream);
        const bool dirty = ReadFlagByte(stream);
        if (!real)
            return true;
        layout.ApplyTo(*real);
        device.UpdateSkinSourceData(real, vertices, influences, dirty);
        return true;
    }
    case kDeviceCmd_UpdateSkinBonePoses:
    {
        GPUSkinningInfo* real = ReadGroup<GPUSkinningInfo*>(stream);
        const int32_t boneCount = ReadGroup<int32_t>(stream);
        // Each pose is a matrix of 16 floats, 64 bytes, so 50 bones read 3200 bytes.
        const uint32_t bytes = static_cast<uint32_t>(boneCount) * 16u * sizeof(float);
        const float* poses = static_cast<const float*>(ReadBulk(stream, bytes));
        if (real)
            device.UpdateSkinBonePoses(real, boneCount, poses);
        return true;
    }
    default:
        return false;
    }
}

#pragma once
// The client's stand-in for the real device's GPU skinning record. The caller sets the layout and
// the destination buffer (a client buffer proxy) on it as on any record; its own work operations do
// nothing, because the client sends the work as commands (SkinOnGPU, UpdateSkinSourceData,
// UpdateSkinBonePoses) that carry the layout and the real buffer to the real record.
//
// Made by GfxDeviceClient::CreateGPUSkinningInfo and deleted by DeleteGPUSkinningInfo, which has
// the worker delete the real record in stream order; main thread only.
#include <cstdint>

#include "Runtime/GfxDevices/GPUSkinningInfo.h"

class ClientGPUSkinningInfo : public GPUSkinningInfo
{
  public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : m_Real(real) {}

    GPUSkinningInfo* GetReal() const { return m_Real; }

    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const float*) override {}
    void SkinMesh(bool) override {}

  private:
    GPUSkinningInfo* m_Real;
};

// The layout a skinning command carries from the client's record to the real one.
struct GfxCmdSkinLayout
{
    uint32_t vertexCount, channelMask, stride, bonesPerVertex;

    static GfxCmdSkinLayout Of(const GPUSkinningInfo& info)
    {
        return {info.GetVertexCount(), info.GetChannelMask(), info.GetStride(), info.GetBonesPerVertex()};
    }
    void ApplyTo(GPUSkinningInfo& info) const
    {
        info.SetVertexCount(vertexCount);
        info.SetChannelMask(channelMask);
        info.SetStride(stride);
        info.SetBonesPerVertex(bonesPerVertex);
    }
};

#pragma once
// One compiled variant of a program: its device program and the vertex channels it reads. Owned by
// the ShaderKit::Program it was added to (or by its creator until then); destroys its device
// program through the device that made it.
#include "Runtime/GfxDevices/VertexChannelBindings.h"

class GpuProgram;

namespace ShaderKit
{
class SubProgram
{
  public:
    // Takes ownership of gpuProgram (may be null).
    SubProgram(GpuProgram* gpuProgram, const VertexChannelBindings& channels);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    const VertexChannelBindings& GetChannels() const { return m_Channels; }
    // Whether the device program exists and can run.
    bool CanRun() const;

  private:
    VertexChannelBindings m_Channels;
    GpuProgram* m_GpuProgram;
};
} // namespace ShaderKit

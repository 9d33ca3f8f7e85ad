#include "Runtime/Shading/SubProgram.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GpuProgram.h"

namespace ShaderKit
{
SubProgram::SubProgram(GpuProgram* gpuProgram, const VertexChannelBindings& channels)
    : m_Channels(channels), m_GpuProgram(gpuProgram)
{
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram)
        GetGfxDevice().DestroyGpuProgram(m_GpuProgram);
}

bool SubProgram::CanRun() const
{
    return m_GpuProgram && m_GpuProgram->IsSupported();
}
} // namespace ShaderKit

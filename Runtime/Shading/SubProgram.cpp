/*
 * Builds and owns one program variant. Either constructor leaves four usable parameter slots,
 * which point to one shared record or to four separate ones; the destructor and the fog query tell
 * the cases apart by comparing pointers with slot 0. CanRun combines the variant's own mark with
 * the device program's answer.
 */
#include "Runtime/Shading/SubProgram.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/Shading/CreateGpuProgramOutput.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/GpuProgramText.h"
#include "Runtime/Shading/ShaderErrors.h"

namespace ShaderKit
{
SubProgram::SubProgram(GpuProgram* gpuProgram, const VertexChannelBindings& channels)
    : m_Channels(channels), m_GpuProgram(gpuProgram)
{
    m_Parameters[0] = new GpuProgramParameters();
    for (int i = 1; i < kSubProgramFogModes; ++i)
        m_Parameters[i] = m_Parameters[0];
}

SubProgram::SubProgram(const std::string& text, ShaderErrors* errors, UsedPropertySet* usedProperties)
    : m_GpuProgram(nullptr)
{
    CreateGpuProgramOutput output;
    output.usedProperties = usedProperties;
    m_GpuProgram = CreateGpuProgramFromText(text, output);
    // The record is a copy of the parsed parameters, so this object owns it and may delete it.
    m_Parameters[0] = output.GetParams() ? new GpuProgramParameters(*output.GetParams()) : new GpuProgramParameters();
    // With per-fog-mode parameters, slots 1 to 3 start as empty records of their own; only slot 0
    // gets the parsed values.
    for (int i = 1; i < kSubProgramFogModes; ++i)
        m_Parameters[i] = output.perFogModeParams ? new GpuProgramParameters() : m_Parameters[0];
    if (output.GetChannels())
        m_Channels = *output.GetChannels();
    if (errors && output.GetErrors())
        for (const ShaderErrors::Message& message : output.GetErrors()->GetMessages())
            errors->Add(message.text, message.line, message.warning, message.keep);
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram)
        GetGfxDevice().DestroyGpuProgram(m_GpuProgram);
    // Shared slots alias slot 0, so deleting only those that differ frees each record once. Slot 0
    // goes last because the loop compares against it.
    for (int i = 1; i < kSubProgramFogModes; ++i)
        if (m_Parameters[i] != m_Parameters[0])
            delete m_Parameters[i];
    delete m_Parameters[0];
}

bool SubProgram::CanRun() const
{
    return !m_Unsupported && m_GpuProgram && m_GpuProgram->IsSupported();
}

GpuProgramParameters& SubProgram::GetParameters(int fogMode) const
{
    return *m_Parameters[fogMode >= 0 && fogMode < kSubProgramFogModes ? fogMode : 0];
}

bool SubProgram::HasSeparateFogParameters() const
{
    // Slot 1 is enough to test, as both constructors treat slots 1 to 3 alike.
    return m_Parameters[1] != m_Parameters[0];
}
} // namespace ShaderKit

/*
 * Parts are allocated on the first request and later calls return the same object, so several
 * steps can add to one record.
 */
#include "Runtime/Shading/CreateGpuProgramOutput.h"

#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/ShaderErrors.h"

CreateGpuProgramOutput::CreateGpuProgramOutput() = default;
// Defined here because unique_ptr needs the complete types to delete the parts.
CreateGpuProgramOutput::~CreateGpuProgramOutput() = default;

GpuProgramParameters& CreateGpuProgramOutput::CreateParams()
{
    if (!m_Params)
        m_Params.reset(new GpuProgramParameters());
    return *m_Params;
}

ShaderErrors& CreateGpuProgramOutput::CreateErrors()
{
    if (!m_Errors)
        m_Errors.reset(new ShaderErrors());
    return *m_Errors;
}

VertexChannelBindings& CreateGpuProgramOutput::CreateChannels()
{
    if (!m_Channels)
        m_Channels.reset(new VertexChannelBindings());
    return *m_Channels;
}

#pragma once
// What program creation hands back besides the program: its parameter record, messages and
// vertex channel bindings, each made on first request and freed with the output. usedProperties is
// the caller's (the pass's property set) and stays the caller's.
#include <memory>

class GpuProgramParameters;
class ShaderErrors;
class VertexChannelBindings;

namespace ShaderKit
{
struct UsedPropertySet;
}

class CreateGpuProgramOutput
{
  public:
    CreateGpuProgramOutput();
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    GpuProgramParameters& CreateParams();
    ShaderErrors& CreateErrors();
    VertexChannelBindings& CreateChannels();
    // Null when not created.
    const GpuProgramParameters* GetParams() const { return m_Params.get(); }
    const ShaderErrors* GetErrors() const { return m_Errors.get(); }
    const VertexChannelBindings* GetChannels() const { return m_Channels.get(); }

    // The program needs one parameter record per fog mode (the device fills them later).
    bool perFogModeParams = false;
    ShaderKit::UsedPropertySet* usedProperties = nullptr;

  private:
    std::unique_ptr<GpuProgramParameters> m_Params;
    std::unique_ptr<ShaderErrors> m_Errors;
    std::unique_ptr<VertexChannelBindings> m_Channels;
};

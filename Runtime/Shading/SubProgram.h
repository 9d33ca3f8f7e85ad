#pragma once
// One compiled variant of a program: its device program, its parameter records (one per fog mode
// for devices that compile fog into programs, else one shared by all four) and the vertex channels
// it reads. Owned by the ShaderKit::Program it was added to (or by its creator until then);
// destroys its device program through the device that made it.
#include <string>

#include "Runtime/GfxDevices/VertexChannelBindings.h"

class GpuProgram;
class GpuProgramParameters;
class ShaderErrors;

namespace ShaderKit
{
struct UsedPropertySet;

constexpr int kSubProgramFogModes = 4;

class SubProgram
{
  public:
    // Takes ownership of gpuProgram (may be null); one empty parameter record.
    SubProgram(GpuProgram* gpuProgram, const VertexChannelBindings& channels);
    // Creates the device program from a program text (CreateGpuProgramFromText). Its messages go
    // to errors and the user properties it reads to usedProperties, each when given.
    SubProgram(const std::string& text, ShaderErrors* errors, UsedPropertySet* usedProperties);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    const VertexChannelBindings& GetChannels() const { return m_Channels; }
    VertexChannelBindings& GetChannels() { return m_Channels; }
    // Whether the device program exists and can run.
    bool CanRun() const;
    // The variant cannot run whatever its device program says (too many textures, impossible
    // parameters).
    void MarkUnsupported() { m_Unsupported = true; }
    // fogMode 0-3 (others count as 0). The device fills a per-fog-mode record when first needed.
    GpuProgramParameters& GetParameters(int fogMode) const;
    bool HasSeparateFogParameters() const;

  private:
    VertexChannelBindings m_Channels;
    GpuProgram* m_GpuProgram;
    GpuProgramParameters* m_Parameters[kSubProgramFogModes];
    bool m_Unsupported = false;
};
} // namespace ShaderKit

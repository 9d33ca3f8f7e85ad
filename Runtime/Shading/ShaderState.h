#pragma once
// The render state of one pass: fixed-function fog, lighting and colours, the GPU programs by
// program type, and the blend, depth, raster and stencil values with their device state sets.
// Apply sets them on the current device in a fixed order: fog, programs, lighting and colours,
// then the device state objects. Built by the conversion; owned by its pass. Main thread.
//
//     state.renderState.EnsureDeviceStates(0, &GetGlobalProperties());
//     state.SetProgram(kShaderProgramVertex, program);
//     const VertexChannelBindings* channels = state.Apply(key, sheet);
#include <cstdint>

#include "Runtime/Shading/PassFixedFunction.h"
#include "Runtime/Shading/PassPrograms.h"
#include "Runtime/Shading/PassRenderState.h"

class VertexChannelBindings;

namespace ShaderKit
{
class ShaderState
{
  public:
    uint32_t SetProgram(int programType, Program* program) { return programs.SetProgram(programType, program); }
    void ReleasePrograms() { programs.ReleasePrograms(); }
    bool HasProgram(int programType) const { return programs.GetProgram(programType) != nullptr; }
    bool UsesShadowKeywords() const { return programs.UsesShadowKeywords(); }

    // False with an unsupported program, or with blending the device cannot do.
    bool IsSupported() const;
    // Each slot's variant for the enabled keywords (the global set, with the material's added).
    void SelectSubPrograms(const SubProgram* out[kPassProgramSlots]) const;
    // The vertex sub-program's channel bindings, or null without a vertex sub-program.
    const VertexChannelBindings* Apply(uint32_t key, const PropertySheet* sheet);

    PassFixedFunction fixedFunction;
    PassPrograms programs;
    PassRenderState renderState;
};

// The render settings' fog mode, which a pass with fog mode -1 follows (0 off at start). Main thread.
void SetPassGlobalFogMode(int fogMode);
int GetPassGlobalFogMode();
} // namespace ShaderKit

/*
 * Applies one pass's state to the current device. ShaderState::Apply sets fog, picks a variant per
 * slot from the global keywords, hands them over either as sub-programs with the sheet or, through
 * SetShadersWithValues, as GPU programs with filled value buffers, then sets lighting and device
 * states. The global fog mode is shared by all passes and read at each Apply, so a change shows
 * from the next Apply on.
 */
#include "Runtime/Shading/ShaderState.h"

#include <vector>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"

namespace ShaderKit
{
namespace
{
int s_PassGlobalFogMode = 0;

// Devices that compile fog into their programs keep one parameter record per fog mode.
int ProgramFogMode(const GfxDevice& device)
{
    const int renderer = device.GetRenderer();
    const bool perFogMode = renderer == kGfxRendererClientNoDevice || renderer == kGfxRendererOpenGLES20 ||
                            renderer == kGfxRendererOpenGLESVariant || renderer == kGfxRendererOpenGLES30;
    const int mode = perFogMode ? device.GetFogParams().fogMode : 0;
    // A mode outside 1 to kSubProgramFogModes - 1 becomes 0, so the result can select a parameter
    // record.
    return mode > 0 && mode < kSubProgramFogModes ? mode : 0;
}

void SetShadersWithValues(GfxThreadableDevice& device, const SubProgram* subs[kPassProgramSlots],
                          const PropertySheet* sheet)
{
    const int fogMode = ProgramFogMode(device);
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* buffers[kShaderTypeCount] = {};
    // Owns the bytes that buffers points at. It ends with this function, so the device must have
    // read or copied them when SetShadersThreadable returns.
    std::vector<uint8_t> storage[kShaderTypeCount];
    for (int i = 0; i < kPassProgramSlots && i < kShaderTypeCount; ++i)
    {
        // An empty slot leaves its program, record and buffer null.
        if (!subs[i])
            continue;
        SubProgram* sub = const_cast<SubProgram*>(subs[i]);
        GpuProgramParameters& record = sub->GetParameters(fogMode);
        // A separate fog record is created when its mode is first needed; this comes before
        // MakeReady and the size query, which use the same record.
        if (fogMode != 0 && sub->HasSeparateFogParameters() && !record.IsFinished())
            device.CreateShaderParameters(sub, fogMode);
        record.MakeReady();
        // Sized before data() is taken, since a later resize could move the bytes.
        storage[i].resize(size_t(record.GetValuesSize()));
        record.PrepareValues(sheet, storage[i].data(), storage[i].data(), nullptr, nullptr);
        gpuPrograms[i] = sub->GetGpuProgram();
        params[i] = &record;
        buffers[i] = storage[i].data();
    }
    const VertexChannelBindings* channels =
        subs[kShaderProgramVertex] ? &subs[kShaderProgramVertex]->GetChannels() : nullptr;
    device.SetShadersThreadable(channels, gpuPrograms, params, buffers);
}
} // namespace

void SetPassGlobalFogMode(int fogMode)
{
    s_PassGlobalFogMode = fogMode;
}

int GetPassGlobalFogMode()
{
    return s_PassGlobalFogMode;
}

bool ShaderState::IsSupported() const
{
    if (programs.HasUnsupportedProgram())
        return false;
    // The first device state's source blend is tested when there is one; otherwise the blend is
    // worked out from the global properties.
    const DeviceBlendState* first = renderState.deviceStates.empty() ? nullptr : renderState.deviceStates.front().blend;
    const BlendStateDesc blend = first ? first->sourceState : renderState.ConvertBlendState(&GetGlobalProperties());
    return IsBlendStateSupported(blend, GetGraphicsCaps());
}

void ShaderState::SelectSubPrograms(const SubProgram* out[kPassProgramSlots]) const
{
    programs.SelectSubPrograms(g_ShaderKeywords, out);
}

const VertexChannelBindings* ShaderState::Apply(uint32_t key, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    // Fog comes first because SetShadersWithValues reads the fog mode back from the device to
    // choose parameter records.
    fixedFunction.ApplyFog(s_PassGlobalFogMode, sheet, device);

    const SubProgram* subs[kPassProgramSlots];
    SelectSubPrograms(subs);
    // A client records the main-thread form; the real devices take prepared values.
    GfxThreadableDevice* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (device.UsesShaderFog() && threadable)
        SetShadersWithValues(*threadable, subs, sheet);
    else
        device.SetShadersMainThread(subs, sheet);

    const SubProgram* vertex = subs[kShaderProgramVertex];
    fixedFunction.ApplyLightingAndColor(HasProgram(kShaderProgramVertex), sheet, device);
    renderState.ApplyDeviceStates(key, sheet, device);
    return vertex ? &vertex->GetChannels() : nullptr;
}
} // namespace ShaderKit

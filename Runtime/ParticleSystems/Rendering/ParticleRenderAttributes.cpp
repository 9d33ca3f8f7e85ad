/*
 * Starts each particle's colour and size from the stored values, then lets the enabled modules
 * rework those copies in place, colour before colour by speed and size before size by speed.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"

#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

void ComputeRenderAttributes(ParticleSystem& system, const ParticleBuffer& buffer, size_t first, size_t end,
                             ParticleRenderData& data)
{
    // Grows but does not shrink, so a call for a lower range keeps the entries an earlier call
    // wrote above it.
    if (data.colors.size() < end)
        data.colors.resize(end);
    if (data.sizes.size() < end)
        data.sizes.resize(end);
    for (size_t i = first; i < end; ++i)
    {
        data.colors[i] = buffer.color[i];
        data.sizes[i] = buffer.size[i];
    }
    if (system.GetColorModule().enabled)
        ColorModule::Process(system.GetColorModule(), buffer, data.colors.data(), first, end);
    // Works on the array the colour module may just have changed, so swapping the two steps could
    // change the result.
    if (system.GetColorBySpeedModule().enabled)
        ColorBySpeedModule::Process(system.GetColorBySpeedModule(), buffer, data.colors.data(), first, end);
    if (system.GetSizeModule().enabled)
        SizeModule::Update(system.GetSizeModule(), buffer, data.sizes.data(), first, end);
    if (system.GetSizeBySpeedModule().enabled)
        SizeBySpeedModule::Update(system.GetSizeBySpeedModule(), buffer, data.sizes.data(), first, end);
    if (system.GetUVModule().enabled)
    {
        if (data.sheetIndices.size() < end)
            data.sheetIndices.resize(end);
        UVModule::Update(system.GetUVModule(), buffer, data.sheetIndices.data(), first, end);
    }
}

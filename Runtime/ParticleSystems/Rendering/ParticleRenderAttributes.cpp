#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"

#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

void ComputeRenderAttributes(ParticleSystem& system, const ParticleBuffer& buffer, size_t first, size_t end,
                             ParticleRenderData& data)
{
    if (data.colors.size() < end)
        data.colors.resize(end);
    if (data.sizes.size() < end)
        data.sizes.resize(end);
    for (size_t i = first; i < end; ++i)
    {
        data.colors[i] = buffer.color[i];
        data.sizes[i] = buffer.size[i];
    }
    (void)system;
}

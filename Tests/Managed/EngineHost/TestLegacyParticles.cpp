#include "Tests/Managed/EngineHost/TestLegacyParticles.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// The 56-byte InternalEmitParticleArguments: fourteen floats.
const int kEmitArgumentFloats = 14;

struct LegacyParticleCalls
{
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    std::vector<int> emitCounts;
    float lastArguments[kEmitArgumentFloats] = {};
    int clears = 0;
    int uvAnimationXTile = 0;
    float maxParticleSize = 0.0f;
};

LegacyParticleCalls s_Calls;

float EmitterMinEmission(ScriptingObject*)
{
    return s_Calls.minEmission;
}

float EmitterMaxEmission(ScriptingObject*)
{
    return s_Calls.maxEmission;
}

void EmitterEmit2(ScriptingObject*, int count)
{
    s_Calls.emitCounts.push_back(count);
}

void EmitterEmit3(ScriptingObject*, const float* arguments)
{
    std::memcpy(s_Calls.lastArguments, arguments, sizeof s_Calls.lastArguments);
}

void EmitterClearParticles(ScriptingObject*)
{
    ++s_Calls.clears;
}

int RendererGetXTile(ScriptingObject*)
{
    return s_Calls.uvAnimationXTile;
}

void RendererSetXTile(ScriptingObject*, int value)
{
    s_Calls.uvAnimationXTile = value;
}

float RendererGetMaxParticleSize(ScriptingObject*)
{
    return s_Calls.maxParticleSize;
}

void RendererSetMaxParticleSize(ScriptingObject*, float value)
{
    s_Calls.maxParticleSize = value;
}

void LegacyReset(float minEmission, float maxEmission)
{
    s_Calls = LegacyParticleCalls();
    s_Calls.minEmission = minEmission;
    s_Calls.maxEmission = maxEmission;
}

// The emit counts so far into `into`, as many as fit; answers how many were recorded.
int LegacyEmitCounts(ScriptingArray* into)
{
    const int fit = std::min<int>(ScriptingArrayLength(into), static_cast<int>(s_Calls.emitCounts.size()));
    std::memcpy(ScriptingArrayData<int>(into), s_Calls.emitCounts.data(), sizeof(int) * static_cast<size_t>(fit));
    return static_cast<int>(s_Calls.emitCounts.size());
}

void LegacyLastArguments(ScriptingArray* into)
{
    if (ScriptingArrayLength(into) >= kEmitArgumentFloats)
        std::memcpy(ScriptingArrayData<float>(into), s_Calls.lastArguments, sizeof s_Calls.lastArguments);
}

int LegacyClears()
{
    return s_Calls.clears;
}

void Register(const char* name, const void* function)
{
    Scripting::RegisterInternalCall(name, function);
}
} // namespace

void RegisterTestLegacyParticleInternalCalls()
{
    Register("NorvoEngine.ParticleEmitter::get_minEmission", reinterpret_cast<const void*>(&EmitterMinEmission));
    Register("NorvoEngine.ParticleEmitter::get_maxEmission", reinterpret_cast<const void*>(&EmitterMaxEmission));
    Register("NorvoEngine.ParticleEmitter::Emit2", reinterpret_cast<const void*>(&EmitterEmit2));
    Register("NorvoEngine.ParticleEmitter::Emit3", reinterpret_cast<const void*>(&EmitterEmit3));
    Register("NorvoEngine.ParticleEmitter::INTERNAL_CALL_ClearParticles",
             reinterpret_cast<const void*>(&EmitterClearParticles));
    Register("NorvoEngine.ParticleRenderer::get_uvAnimationXTile", reinterpret_cast<const void*>(&RendererGetXTile));
    Register("NorvoEngine.ParticleRenderer::set_uvAnimationXTile", reinterpret_cast<const void*>(&RendererSetXTile));
    Register("NorvoEngine.ParticleRenderer::get_maxParticleSize",
             reinterpret_cast<const void*>(&RendererGetMaxParticleSize));
    Register("NorvoEngine.ParticleRenderer::set_maxParticleSize",
             reinterpret_cast<const void*>(&RendererSetMaxParticleSize));
    Register("NorvoTests.LegacyParticles::Reset", reinterpret_cast<const void*>(&LegacyReset));
    Register("NorvoTests.LegacyParticles::EmitCounts", reinterpret_cast<const void*>(&LegacyEmitCounts));
    Register("NorvoTests.LegacyParticles::LastArguments", reinterpret_cast<const void*>(&LegacyLastArguments));
    Register("NorvoTests.LegacyParticles::Clears", reinterpret_cast<const void*>(&LegacyClears));
}

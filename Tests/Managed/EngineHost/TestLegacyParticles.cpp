/*
 * Answers the natives of the managed particle classes from one block of plain storage, with no
 * particle engine behind them. Each property is bound at compile time to a numbered slot in
 * s_Stored, and its getter and setter are template instances for that slot. Emit and clear calls
 * are recorded in the same block, and the NorvoTests.LegacyParticles calls read those records or
 * reset everything. The object argument is ignored, so all instances of a class share their
 * values.
 */
#include "Tests/Managed/EngineHost/TestLegacyParticles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// The 56-byte InternalEmitParticleArguments: fourteen floats.
const int kEmitArgumentFloats = 14;
// Slots per value type. The float slots are used up to 15, so another float property needs a
// larger count; the slot numbers are not checked against it.
const int kSlots = 16;

// The value arrays are numbered independently: float slot 0 and bool slot 0 hold different
// properties.
struct Stored
{
    float floats[kSlots] = {};
    int ints[kSlots] = {};
    MonoBoolean bools[kSlots] = {};
    Vector3f vectors[kSlots];
    std::vector<int> emitCounts;
    // Holds the arguments of the latest Emit3 only, while emitCounts keeps each Emit2 in order.
    float lastArguments[kEmitArgumentFloats] = {};
    int clears = 0;
};

Stored s_Stored;

// An internal call receives no property name, so the slot is a template parameter: each N gives a
// separate function with its own address to register. The accessors below work the same way.
template <int N> float GetFloat(ScriptingObject*)
{
    return s_Stored.floats[N];
}
template <int N> void SetFloat(ScriptingObject*, float value)
{
    s_Stored.floats[N] = value;
}
template <int N> int GetInt(ScriptingObject*)
{
    return s_Stored.ints[N];
}
template <int N> void SetInt(ScriptingObject*, int value)
{
    s_Stored.ints[N] = value;
}
template <int N> MonoBoolean GetBool(ScriptingObject*)
{
    return s_Stored.bools[N];
}
template <int N> void SetBool(ScriptingObject*, MonoBoolean value)
{
    s_Stored.bools[N] = value;
}
// Vectors cross the managed boundary by pointer, both out of the getter and into the setter.
template <int N> void GetVector(ScriptingObject*, Vector3f* out)
{
    *out = s_Stored.vectors[N];
}
template <int N> void SetVector(ScriptingObject*, const Vector3f* value)
{
    s_Stored.vectors[N] = *value;
}
// Arrays and references: nothing is kept.
ScriptingObject* GetNothing(ScriptingObject*)
{
    // Reference properties read as null even after a set, because SetNothing discards the value.
    return nullptr;
}
void SetNothing(ScriptingObject*, ScriptingObject*) {}

void EmitterEmit2(ScriptingObject*, int count)
{
    s_Stored.emitCounts.push_back(count);
}
void EmitterEmit3(ScriptingObject*, const float* arguments)
{
    // Copies all 56 bytes, so the caller must pass the complete argument structure.
    std::memcpy(s_Stored.lastArguments, arguments, sizeof s_Stored.lastArguments);
}
void EmitterClearParticles(ScriptingObject*)
{
    ++s_Stored.clears;
}
// Accepts the call and records nothing.
void EmitterSimulate(ScriptingObject*, float) {}

void LegacyReset()
{
    // Puts every property slot back as well as the emit and clear records, so values set by one
    // test do not reach the next.
    s_Stored = Stored();
}
// The emit counts so far into `into`, as many as fit; answers how many were recorded.
int LegacyEmitCounts(ScriptingArray* into)
{
    // With six recorded counts and an array of four, the first four are copied and six is
    // returned, so a caller can tell that its array was too short.
    const int fit = std::min<int>(ScriptingArrayLength(into), static_cast<int>(s_Stored.emitCounts.size()));
    std::memcpy(ScriptingArrayData<int>(into), s_Stored.emitCounts.data(), sizeof(int) * static_cast<size_t>(fit));
    return static_cast<int>(s_Stored.emitCounts.size());
}
void LegacyLastArguments(ScriptingArray* into)
{
    // An array with fewer than fourteen elements is left untouched rather than partly filled.
    if (ScriptingArrayLength(into) >= kEmitArgumentFloats)
        std::memcpy(ScriptingArrayData<float>(into), s_Stored.lastArguments, sizeof s_Stored.lastArguments);
}
int LegacyClears()
{
    return s_Stored.clears;
}

void Register(const std::string& name, const void* function)
{
    Scripting::RegisterInternalCall(name.c_str(), function);
}

// Registers both accessors of a property under the names the runtime looks up, for example
// NorvoEngine.ParticleEmitter::get_minSize and ::set_minSize.
template <int N> void FloatProperty(const std::string& owner, const char* name)
{
    Register(owner + "::get_" + name, reinterpret_cast<const void*>(&GetFloat<N>));
    Register(owner + "::set_" + name, reinterpret_cast<const void*>(&SetFloat<N>));
}
template <int N> void IntProperty(const std::string& owner, const char* name)
{
    Register(owner + "::get_" + name, reinterpret_cast<const void*>(&GetInt<N>));
    Register(owner + "::set_" + name, reinterpret_cast<const void*>(&SetInt<N>));
}
template <int N> void BoolProperty(const std::string& owner, const char* name)
{
    Register(owner + "::get_" + name, reinterpret_cast<const void*>(&GetBool<N>));
    Register(owner + "::set_" + name, reinterpret_cast<const void*>(&SetBool<N>));
}
// Vector accessors carry the INTERNAL_ prefix because the managed side declares them in their
// pointer form.
template <int N> void VectorProperty(const std::string& owner, const char* name)
{
    Register(owner + "::INTERNAL_get_" + name, reinterpret_cast<const void*>(&GetVector<N>));
    Register(owner + "::INTERNAL_set_" + name, reinterpret_cast<const void*>(&SetVector<N>));
}
void ReferenceProperty(const std::string& owner, const char* name)
{
    Register(owner + "::get_" + name, reinterpret_cast<const void*>(&GetNothing));
    Register(owner + "::set_" + name, reinterpret_cast<const void*>(&SetNothing));
}

void RegisterEmitter()
{
    // Slot numbers must be unique within a value type across this class and the animator, or
    // setting one property would change another.
    const std::string emitter = "NorvoEngine.ParticleEmitter";
    BoolProperty<0>(emitter, "emit");
    FloatProperty<0>(emitter, "minSize");
    FloatProperty<1>(emitter, "maxSize");
    FloatProperty<2>(emitter, "minEnergy");
    FloatProperty<3>(emitter, "maxEnergy");
    FloatProperty<4>(emitter, "minEmission");
    FloatProperty<5>(emitter, "maxEmission");
    FloatProperty<6>(emitter, "emitterVelocityScale");
    VectorProperty<0>(emitter, "worldVelocity");
    VectorProperty<1>(emitter, "localVelocity");
    VectorProperty<2>(emitter, "rndVelocity");
    BoolProperty<1>(emitter, "useWorldSpace");
    BoolProperty<2>(emitter, "rndRotation");
    FloatProperty<7>(emitter, "angularVelocity");
    FloatProperty<8>(emitter, "rndAngularVelocity");
    ReferenceProperty(emitter, "particles");
    // Only a getter is registered and no other property uses int slot 0, so the particle count
    // reads as zero.
    Register(emitter + "::get_particleCount", reinterpret_cast<const void*>(&GetInt<0>));
    BoolProperty<3>(emitter, "enabled");
    Register(emitter + "::INTERNAL_CALL_ClearParticles", reinterpret_cast<const void*>(&EmitterClearParticles));
    Register(emitter + "::Emit2", reinterpret_cast<const void*>(&EmitterEmit2));
    Register(emitter + "::Emit3", reinterpret_cast<const void*>(&EmitterEmit3));
    Register(emitter + "::Simulate", reinterpret_cast<const void*>(&EmitterSimulate));
}

void RegisterAnimator()
{
    // Numbering continues from the emitter, which holds bool slots 0 to 3, vector slots 0 to 2 and
    // float slots 0 to 8.
    const std::string animator = "NorvoEngine.ParticleAnimator";
    BoolProperty<4>(animator, "doesAnimateColor");
    VectorProperty<3>(animator, "worldRotationAxis");
    VectorProperty<4>(animator, "localRotationAxis");
    FloatProperty<9>(animator, "sizeGrow");
    VectorProperty<5>(animator, "rndForce");
    VectorProperty<6>(animator, "force");
    FloatProperty<10>(animator, "damping");
    BoolProperty<5>(animator, "autodestruct");
    ReferenceProperty(animator, "colorAnimation");
}

void RegisterRenderers()
{
    const std::string renderer = "NorvoEngine.ParticleRenderer";
    // Starts at int slot 1, since slot 0 answers the emitter's particle count.
    IntProperty<1>(renderer, "particleRenderMode");
    FloatProperty<11>(renderer, "lengthScale");
    FloatProperty<12>(renderer, "velocityScale");
    FloatProperty<13>(renderer, "cameraVelocityScale");
    FloatProperty<14>(renderer, "maxParticleSize");
    IntProperty<2>(renderer, "uvAnimationXTile");
    IntProperty<3>(renderer, "uvAnimationYTile");
    FloatProperty<15>(renderer, "uvAnimationCycles");
    ReferenceProperty(renderer, "uvTiles");

    // The particle system's renderer shares the slots: one kind of renderer per test.
    const std::string systemRenderer = "NorvoEngine.ParticleSystemRenderer";
    // The mode has int slot 4 to itself, unlike the float properties below, which reuse slots 11
    // to 14 of the renderer above.
    IntProperty<4>(systemRenderer, "renderMode");
    FloatProperty<11>(systemRenderer, "lengthScale");
    FloatProperty<12>(systemRenderer, "velocityScale");
    FloatProperty<13>(systemRenderer, "cameraVelocityScale");
    FloatProperty<14>(systemRenderer, "maxParticleSize");
    ReferenceProperty(systemRenderer, "mesh");
}
} // namespace

void RegisterTestLegacyParticleInternalCalls()
{
    // These register under the engine's own class names; the calls after them belong to the test
    // class.
    RegisterEmitter();
    RegisterAnimator();
    RegisterRenderers();
    Register("NorvoTests.LegacyParticles::Reset", reinterpret_cast<const void*>(&LegacyReset));
    Register("NorvoTests.LegacyParticles::EmitCounts", reinterpret_cast<const void*>(&LegacyEmitCounts));
    Register("NorvoTests.LegacyParticles::LastArguments", reinterpret_cast<const void*>(&LegacyLastArguments));
    Register("NorvoTests.LegacyParticles::Clears", reinterpret_cast<const void*>(&LegacyClears));
}

/*
 * Registers getters and setters for the renderer's properties that work on one static record
 * instead of an engine object. The float properties share one pair of function templates, told
 * apart by their slot number.
 */
#include "Tests/Managed/EngineHost/TestParticleSystemRenderer.h"

#include <string>

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
struct Stored
{
    int renderMode = 0;
    float floats[4] = {};
};

// One record serves all renderers: the object argument is ignored, so a value set through one is
// read back through another and stays until it is overwritten.
Stored s_Stored;

int GetRenderMode(ScriptingObject*)
{
    return s_Stored.renderMode;
}
void SetRenderMode(ScriptingObject*, int value)
{
    s_Stored.renderMode = value;
}
// The slot is a template argument because a registered call is a bare function pointer: each N
// yields its own function. N runs from 0 to 3, the size of the array.
template <int N> float GetFloat(ScriptingObject*)
{
    return s_Stored.floats[N];
}
template <int N> void SetFloat(ScriptingObject*, float value)
{
    s_Stored.floats[N] = value;
}
ScriptingObject* GetNothing(ScriptingObject*)
{
    return nullptr;
}
void SetNothing(ScriptingObject*, ScriptingObject*) {}

const std::string kOwner = "NorvoEngine.ParticleSystemRenderer";

void Register(const char* name, const void* function)
{
    Scripting::RegisterInternalCall((kOwner + "::" + name).c_str(), function);
}

// With N = 1 and velocityScale this registers get_velocityScale and set_velocityScale over slot 1;
// two properties with the same N would share a value.
template <int N> void FloatProperty(const char* name)
{
    Register((std::string("get_") + name).c_str(), reinterpret_cast<const void*>(&GetFloat<N>));
    Register((std::string("set_") + name).c_str(), reinterpret_cast<const void*>(&SetFloat<N>));
}
} // namespace

void RegisterTestParticleSystemRendererInternalCalls()
{
    Register("get_renderMode", reinterpret_cast<const void*>(&GetRenderMode));
    Register("set_renderMode", reinterpret_cast<const void*>(&SetRenderMode));
    FloatProperty<0>("lengthScale");
    FloatProperty<1>("velocityScale");
    FloatProperty<2>("cameraVelocityScale");
    FloatProperty<3>("maxParticleSize");
    Register("get_mesh", reinterpret_cast<const void*>(&GetNothing));
    Register("set_mesh", reinterpret_cast<const void*>(&SetNothing));
}

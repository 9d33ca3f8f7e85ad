#include "Runtime/Bindings/LastSetPass.h"

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Shading/Shader.h"

namespace
{
// The shader is kept by instance id: the channels belong to its passes and die with it.
PPtr<Shader> g_LastShader;
const VertexChannelBindings* g_LastChannels = nullptr;
} // namespace

void RecordLastSetPass(const Shader& shader, const VertexChannelBindings& channels)
{
    g_LastShader = PPtr<Shader>(&shader);
    g_LastChannels = &channels;
}

const VertexChannelBindings* GetLastSetPassChannels()
{
    return g_LastShader.Get() ? g_LastChannels : nullptr;
}

void ResetLastSetPass()
{
    g_LastShader = PPtr<Shader>();
    g_LastChannels = nullptr;
}

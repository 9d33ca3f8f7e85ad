// The native side of NorvoEngine.LayerMask: layer names from the tag manager's tables.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/Tags.h"

namespace
{
ScriptingString* LayerMask_LayerToName(int layer)
{
    // Valid layers run from 0 to kLayerCount - 1. For -1 or kLayerCount itself the script gets a
    // logged error and an empty string, not an exception.
    if (layer < 0 || layer >= kLayerCount)
    {
        NORVO_ERROR("Layer index out of bounds");
        return Scripting::StringToManaged("");
    }
    return Scripting::StringToManaged(LayerName(layer).c_str());
}

// The managed string is converted first, and the tag lookup's answer is passed on unchanged, also
// for a name it does not know.
int LayerMask_NameToLayer(ScriptingString* layerName)
{
    return LayerFromName(MonoStringToCpp(layerName));
}

const InternalCall kLayerMaskCalls[] = {
    {"NorvoEngine.LayerMask::LayerToName", NORVO_BINDING(LayerMask_LayerToName)},
    {"NorvoEngine.LayerMask::NameToLayer", NORVO_BINDING(LayerMask_NameToLayer)},
};
} // namespace

void RegisterLayerMaskBindings()
{
    RegisterInternalCalls(kLayerMaskCalls);
}

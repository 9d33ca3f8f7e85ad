// The native side of the animation state records: state names hash with the animator's CRC-32, and
// an animation record's clip is found by its instance id.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
// 0 for null.
int Animator_StringToHash(ScriptingString* name)
{
    if (!name)
        return 0;
    const std::string bytes = MonoStringToCpp(name);
    return static_cast<int>(CrcFinish(CrcUpdate(CrcInit(), bytes.data(), bytes.size())));
}

ScriptingObject* AnimationInfo_ClipInstanceToScriptingObject(int instanceID)
{
    return Scripting::GetOrCreateManagedWrapper(PPtrDereference(instanceID));
}

const InternalCall kAnimationRecordCalls[] = {
    {"NorvoEngine.Animator::StringToHash", NORVO_BINDING(Animator_StringToHash)},
    {"NorvoEngine.AnimationInfo::ClipInstanceToScriptingObject",
     NORVO_BINDING(AnimationInfo_ClipInstanceToScriptingObject)},
};
} // namespace

void RegisterAnimationRecordBindings()
{
    RegisterInternalCalls(kAnimationRecordCalls);
}

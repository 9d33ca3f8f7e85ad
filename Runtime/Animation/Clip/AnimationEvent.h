#pragma once
// One event of a clip: at `time` (seconds) the named function is called on the receiver's scripts with
// one of the parameters. Serialized as "AnimationEvent" in this field order.
#include <string>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class AnimationState;
class Object;

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data; // the string parameter
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    int messageOptions = 0;
    // The state whose sweep fires the event, while its function runs; null otherwise. Not serialized.
    mutable AnimationState* stateSender = nullptr;

    NORVO_DECLARE_SERIALIZE(AnimationEvent)
};

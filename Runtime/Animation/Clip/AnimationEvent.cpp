/*
 * One template describes the stored form for every kind of transfer, so adding, removing or moving
 * a line changes how events are stored.
 */
#include "Runtime/Animation/Clip/AnimationEvent.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

template <class TransferFunction> void AnimationEvent::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(functionName);
    TRANSFER(data);
    TRANSFER(objectReferenceParameter);
    TRANSFER(floatParameter);
    TRANSFER(intParameter);
    TRANSFER(messageOptions);
}

NORVO_INSTANTIATE_SERIALIZE(AnimationEvent)

/*
 * Defines the stored layout of the curve records and the binding table, one Transfer per type,
 * with nested records handled by their own. The order of the lines is the stored order and differs
 * from the declarations in places: the curve records declare path first but transfer curve first.
 */
#include "Runtime/Animation/Clip/ClipCurves.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

template <class TransferFunction> void QuaternionCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

template <class TransferFunction> void Vector3Curve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

template <class TransferFunction> void FloatCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(attribute);
    TRANSFER(path);
    TRANSFER(classID);
    TRANSFER(script);
}

template <class TransferFunction> void PPtrKeyframe::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(value);
}

template <class TransferFunction> void PPtrCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(attribute);
    TRANSFER(path);
    TRANSFER(classID);
    TRANSFER(script);
}

template <class TransferFunction> void GenericBinding::Transfer(TransferFunction& transfer)
{
    TRANSFER(path);
    TRANSFER(attribute);
    TRANSFER(script);
    TRANSFER(classID);
    TRANSFER(customType);
    TRANSFER(isPPtrCurve);
}

template <class TransferFunction> void AnimationClipBindingConstant::Transfer(TransferFunction& transfer)
{
    TRANSFER(genericBindings);
    TRANSFER(pptrCurveMapping);
}

void AnimationClipBindingConstant::Clear()
{
    // Swapping with an empty temporary releases the storage as well; clear() would leave the
    // capacity allocated.
    std::vector<GenericBinding>().swap(genericBindings);
    std::vector<PPtr<Object>>().swap(pptrCurveMapping);
}

// The template bodies are visible only in this file, so a new serialized type needs its line here
// too.
NORVO_INSTANTIATE_SERIALIZE(QuaternionCurve)
NORVO_INSTANTIATE_SERIALIZE(Vector3Curve)
NORVO_INSTANTIATE_SERIALIZE(FloatCurve)
NORVO_INSTANTIATE_SERIALIZE(PPtrKeyframe)
NORVO_INSTANTIATE_SERIALIZE(PPtrCurve)
NORVO_INSTANTIATE_SERIALIZE(GenericBinding)
NORVO_INSTANTIATE_SERIALIZE(AnimationClipBindingConstant)

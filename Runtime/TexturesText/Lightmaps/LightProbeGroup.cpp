/*
 * Registers the component class and leaves its serialization entirely to the base class; Transfer
 * adds no field.
 */
#include "Runtime/TexturesText/Lightmaps/LightProbeGroup.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LightProbeGroup)

template <class TransferFunction> void LightProbeGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(LightProbeGroup)

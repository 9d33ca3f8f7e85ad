/*
 * Registers the preload list's class and serializes it, the base class's fields before the asset
 * references, an order that stored data depends on.
 */
#include "Runtime/Player/Loading/PreloadData.h"

#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PreloadData)

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Assets);
}

NORVO_IMPLEMENT_TRANSFER(PreloadData)

void RegisterLoadingClasses()
{
    NORVO_REGISTER_CLASS(PreloadData);
}

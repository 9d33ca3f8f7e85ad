/*
 * Gives the occlusion area its defaults and its serialized layout.
 */
#include "Runtime/CameraRendering/Occlusion/OcclusionArea.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(OcclusionArea)

void OcclusionArea::ResetToDefaults()
{
    // These differ from the field initialisers, which leave a zero size and no view volume until
    // this runs.
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_IsViewVolume = true;
}

template <class TransferFunction> void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Size);
    TRANSFER(m_Center);
    TRANSFER(m_IsViewVolume);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(OcclusionArea)

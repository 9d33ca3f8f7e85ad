/*
 * One template visits the four edges, so type tree, reading, writing and reference remapping share
 * one field order.
 */
#include "Runtime/IMGUI/RectOffset.h"

#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

template <class TransferFunction> void RectOffset::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(left, "m_Left");
    transfer.Transfer(right, "m_Right");
    transfer.Transfer(top, "m_Top");
    transfer.Transfer(bottom, "m_Bottom");
}

// The template's body is visible only in this file, so another visitor type needs its own line
// here to link.
template void RectOffset::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void RectOffset::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void RectOffset::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void RectOffset::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

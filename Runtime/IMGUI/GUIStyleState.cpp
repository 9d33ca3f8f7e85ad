/*
 * Gives a style state its default look, opaque black text, and passes its fields in one fixed
 * order to the serialization visitors.
 */
#include "Runtime/IMGUI/GUIStyleState.h"

#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

GUIStyleState::GUIStyleState() : m_TextColor(0.0f, 0.0f, 0.0f, 1.0f) {}

template <class TransferFunction> void GUIStyleState::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Background);
    TRANSFER(m_TextColor);
}

// The template's body is visible only in this source file, so a visitor without a line here would
// fail to link.
template void GUIStyleState::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void GUIStyleState::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void GUIStyleState::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void GUIStyleState::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

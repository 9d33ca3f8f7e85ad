/*
 * Serializes a style through one Transfer body that serves type tree building, reading, writing
 * and reference remapping. The sequence of calls is the stored layout, so reordering, adding or
 * dropping a field changes the format for every visitor at once.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

GUIStyle::GUIStyle() : m_ContentOffset(0.0f, 0.0f), m_ClipOffset(0.0f, 0.0f) {}

template <class TransferFunction> void GUIStyle::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    // The name has a variable length, so the stream is realigned before the states that follow.
    transfer.Align();
    TRANSFER(m_Normal);
    TRANSFER(m_Hover);
    TRANSFER(m_Active);
    TRANSFER(m_Focused);
    TRANSFER(m_OnNormal);
    TRANSFER(m_OnHover);
    TRANSFER(m_OnActive);
    TRANSFER(m_OnFocused);
    TRANSFER(m_Border);
    TRANSFER(m_Margin);
    TRANSFER(m_Padding);
    TRANSFER(m_Overflow);
    TRANSFER(m_Font);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_Alignment);
    TRANSFER(m_WordWrap);
    TRANSFER(m_RichText);
    // Realigns after the two one-byte flags, ahead of the next integer; the stretch flags at the
    // end are handled the same way.
    transfer.Align();
    TRANSFER(m_TextClipping);
    TRANSFER(m_ImagePosition);
    TRANSFER(m_ContentOffset);
    TRANSFER(m_FixedWidth);
    TRANSFER(m_FixedHeight);
    TRANSFER(m_StretchWidth);
    TRANSFER(m_StretchHeight);
    transfer.Align();
}

// The template body exists only in this source file, so a visitor type without an instantiation
// here would fail to link.
template void GUIStyle::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void GUIStyle::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void GUIStyle::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void GUIStyle::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

// The style's transfer visits exactly its nine references, in this order, when remapping: strings,
// numbers and the rect offsets hold none.
void RemapGUIStyleReferences(GUIStyle& style, RemapPPtrTransfer& transfer)
{
    style.Transfer(transfer);
}

#pragma once
// Defines a class's four visitor entry points (declared by NORVO_DECLARE_TRANSFER) and instantiates
// its transfer routine for the four visitors, so derived classes in other files can call
// Super::Transfer. Place it in the class's .cpp after the definition of its Transfer routine.
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

#define NORVO_IMPLEMENT_TRANSFER(ClassName)                                                                            \
    template void ClassName::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                                            \
    template void ClassName::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);                                        \
    template void ClassName::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);                                      \
    template void ClassName::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);                                          \
    void ClassName::VirtualRedirectTransfer(TypeTreeTransfer& transfer)                                                \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(StreamedBinaryRead& transfer)                                              \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(StreamedBinaryWrite& transfer)                                             \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(RemapPPtrTransfer& transfer)                                               \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }

// Instantiates the transfer routine of a plain structure (NORVO_DECLARE_SERIALIZE) for the four
// visitors; place it in the structure's .cpp after the routine.
#define NORVO_INSTANTIATE_SERIALIZE(TypeName)                                                                          \
    template void TypeName::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                                             \
    template void TypeName::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);                                         \
    template void TypeName::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);                                       \
    template void TypeName::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

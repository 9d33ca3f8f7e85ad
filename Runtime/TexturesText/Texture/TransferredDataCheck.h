#pragma once
// Whether the stream under a reading transfer still holds a byte count read from the data: image
// data sizes come from files and must not decide an allocation the file cannot fill. Other
// transfers do not read bytes and always pass.
#include <cstdint>

#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

template <class TransferFunction> inline bool StreamHoldsBytes(TransferFunction&, uint32_t)
{
    return true;
}

inline bool StreamHoldsBytes(StreamedBinaryRead& transfer, uint32_t count)
{
    return count <= transfer.GetCachedReader().GetBytesLeftInRange();
}

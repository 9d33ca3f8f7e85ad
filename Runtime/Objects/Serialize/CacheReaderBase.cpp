#include "Runtime/Objects/Serialize/CacheReaderBase.h"

#include "Runtime/Foundation/Log/LogAssert.h"

const uint8_t* CacheReaderBase::GetAddressOfMemory() const
{
    NORVO_ERROR("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

/*
 * Supplies the default answer of writers that cannot expose their memory: an error and null.
 */
#include "Runtime/Objects/Serialize/CacheWriterBase.h"

#include "Runtime/Foundation/Log/LogAssert.h"

const uint8_t* CacheWriterBase::GetAddressOfMemory() const
{
    NORVO_ERROR("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

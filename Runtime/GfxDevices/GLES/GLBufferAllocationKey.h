#pragma once
// The key under which a GL buffer is registered with the external-allocation tracker: its name
// with the two top bits set, apart from every other kind of tracked object.
#include <cstdint>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

inline const void* GLBufferAllocationKey(GLuint name)
{
    return reinterpret_cast<const void*>(uintptr_t(name | 0xC0000000u));
}

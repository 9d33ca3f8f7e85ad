#pragma once
// Where the kit's pixel memory comes from: the context's allocate and free callbacks when set,
// otherwise the C heap. Every working image and every retrieved output goes through it.
#include <cstddef>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace ProceduralKit
{
struct KitMemory
{
    PKMallocCallback allocate = nullptr;
    PKFreeCallback release = nullptr;

    void* Allocate(size_t size, size_t alignment) const;
    void Free(void* pointer) const;
};
} // namespace ProceduralKit

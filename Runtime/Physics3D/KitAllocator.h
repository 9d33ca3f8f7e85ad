#pragma once
// The kit's allocator hooks over the engine's memory manager: 16-byte aligned blocks with memory label
// "Physics". One static instance lives for the whole process; any thread.
#include "Platform/PhysicsKit/KitCallbacks.h"

class KitAllocator : public PhysicsKit::UserAllocator
{
  public:
    void* Allocate(size_t size) override;
    void* Reallocate(void* memory, size_t size) override;
    void Free(void* memory) override;
};

KitAllocator& GetKitAllocator();

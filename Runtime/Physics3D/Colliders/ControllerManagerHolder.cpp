/*
 * Keeps one kit controller manager and its allocator together in a single heap object, which the
 * three free functions create, destroy and look up.
 */
#include "Runtime/Physics3D/Colliders/ControllerManagerHolder.h"

#include <cstdlib>

#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitControllerManager.h"

namespace
{
// Plain C library blocks, no engine label: the controller library keeps its own books.
class ControllerManagerAllocator : public PhysicsKit::UserAllocator
{
  public:
    void* Allocate(size_t size) override { return std::malloc(size); }
    void* Reallocate(void* memory, size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
};

struct ControllerManagerHolder
{
    // Must stay declared before manager: the manager takes its address while being built, and
    // members are destroyed in reverse order, so the allocator outlives it.
    ControllerManagerAllocator allocator;
    PhysicsKit::ControllerManager manager{&allocator};
};

ControllerManagerHolder* g_Holder = nullptr;
} // namespace

void CreateControllerManager()
{
    // A repeated call keeps the existing manager.
    if (!g_Holder)
        g_Holder = new ControllerManagerHolder();
}

void DestroyControllerManager()
{
    delete g_Holder;
    g_Holder = nullptr;
}

PhysicsKit::ControllerManager* GetControllerManager()
{
    return g_Holder ? &g_Holder->manager : nullptr;
}

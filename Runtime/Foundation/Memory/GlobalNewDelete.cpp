// Replaced global operator new/delete: untyped allocations are labelled NewDelete.
#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"

// A request for 0 bytes asks for 4, since operator new must return a distinct non-null pointer
// even then.
void* operator new(size_t size)
{
    return MallocWithLabel(size ? size : 4, 16, kMemNewDelete, 0, "Overloaded New", 0);
}
void* operator new[](size_t size)
{
    return MallocWithLabel(size ? size : 4, 16, kMemNewDelete, 0, "Overloaded New[]", 0);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return MallocWithLabel(size, 16, kMemNewDelete, 0, "Overloaded New", 0);
}
void operator delete(void* p) noexcept
{
    FreeWithLabel(p, kMemNewDelete);
}
void operator delete[](void* p) noexcept
{
    FreeWithLabel(p, kMemNewDelete);
}
// The size is not used; the label alone routes the free.
void operator delete(void* p, size_t) noexcept
{
    FreeWithLabel(p, kMemNewDelete);
}
void operator delete[](void* p, size_t) noexcept
{
    FreeWithLabel(p, kMemNewDelete);
}
// The language calls this form when a constructor throws inside a new (std::nothrow) expression.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    FreeWithLabel(p, kMemNewDelete);
}

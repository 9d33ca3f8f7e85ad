#pragma once
// The detail renderer's caches of built patch meshes, one ordered map per render mode keyed by
// patch x + patch y x patch count. Map nodes come from one pool ("mempoolalloc"), shared by every
// detail renderer, of blocks sized for this map's node on the host. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

class Mesh;

struct DetailPatchCacheEntry
{
    Mesh* mesh = nullptr; // owned by the cache
    bool visible = false;
    bool failed = false; // the build gave no mesh
    bool built = false;
    int lastUsed = 0; // the render counter of the last render that visited the entry
    int x = 0, y = 0;
};

// Blocks for one node at a time; larger requests go to the heap.
void* AllocateDetailCacheNode(size_t bytes);
void FreeDetailCacheNode(void* node, size_t bytes);

template <class T> struct DetailCacheAllocator
{
    typedef T value_type;
    DetailCacheAllocator() = default;
    template <class U> DetailCacheAllocator(const DetailCacheAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateDetailCacheNode(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeDetailCacheNode(p, n * sizeof(T)); }
    template <class U> bool operator==(const DetailCacheAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const DetailCacheAllocator<U>&) const { return false; }
};

typedef std::map<uint32_t, DetailPatchCacheEntry, std::less<uint32_t>,
                 DetailCacheAllocator<std::pair<const uint32_t, DetailPatchCacheEntry>>>
    DetailPatchCache;

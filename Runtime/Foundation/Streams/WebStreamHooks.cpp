/*
 * Holds two process-wide table pointers, null until set, and hands them out as they are; the
 * tables are neither copied nor freed here.
 */
#include "Runtime/Foundation/Streams/WebStreamHooks.h"

#include <atomic>

namespace
{
std::atomic<const WebStreamFileRegistry*> s_FileRegistry{nullptr};
std::atomic<const WebStreamDiskCacheFactory*> s_DiskCacheFactory{nullptr};
} // namespace

void SetWebStreamFileRegistry(const WebStreamFileRegistry* registry)
{
    // Pairs with the acquire load in the getter: a thread that sees the pointer also sees the
    // table contents written before this call.
    s_FileRegistry.store(registry, std::memory_order_release);
}

const WebStreamFileRegistry* GetWebStreamFileRegistry()
{
    return s_FileRegistry.load(std::memory_order_acquire);
}

void SetWebStreamDiskCacheFactory(const WebStreamDiskCacheFactory* factory)
{
    s_DiskCacheFactory.store(factory, std::memory_order_release);
}

const WebStreamDiskCacheFactory* GetWebStreamDiskCacheFactory()
{
    return s_DiskCacheFactory.load(std::memory_order_acquire);
}

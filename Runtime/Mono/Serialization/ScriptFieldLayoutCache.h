#pragma once
// The command lists of one script class, one per transfer kind, built once from the class's metadata
// and hung off its MonoScriptCache. Published with a compare-and-swap and never changed afterwards, so
// every thread reads it without a lock; the MonoScriptCache frees it when it is destroyed.
#include <atomic>
#include <cstddef>

#include "Runtime/Mono/Serialization/TransferCommand.h"

struct ScriptFieldLayoutCache;

// The part of a script class's shared record that field transfer reads.
struct ScriptFieldLayoutOwner
{
    ScriptingClass* klass = nullptr;
    // The field transfer commands of the class: built on first transfer, published once with a
    // compare-and-swap, then read by any thread without a lock; freed with the record.
    std::atomic<ScriptFieldLayoutCache*> fieldLayoutCache{nullptr};
};

struct ScriptFieldLayoutCache
{
    struct Entry
    {
        TransferCommandKey key;
        TransferCommand* commands = nullptr; // memory label "DynamicArray"
        size_t size = 0;
    };
    enum : int
    {
        kMaxEntries = 7
    };

    int count = 0;
    Entry entries[kMaxEntries];

    // The entry of the key, or null. `depthReported` is ORed with whether the build logged the depth
    // message; callers pass a fresh false flag. Null without a script cache.
    static const Entry* GetOrBuild(ScriptFieldLayoutOwner* cache, TransferCommandKey key, bool& depthReported);
    static const Entry* Find(const ScriptFieldLayoutCache* cache, TransferCommandKey key);
    static void Free(ScriptFieldLayoutCache* cache);
};

// The four kinds in build order: read, write, type tree, remap (references only).
TransferCommandKey ScriptTransferKey(int index);

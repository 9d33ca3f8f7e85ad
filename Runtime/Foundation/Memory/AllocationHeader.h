#pragma once
// The 32-bit word in front of every block of the default and fallback heaps. A raw block of
// size + align + 3 bytes is padded so that raw + padding + 4 is aligned; the word holds
// (size << 1) | (padding != 0) and, when there is padding, the word before it holds the padding.
#include <cstddef>
#include <cstdint>

struct AllocationHeader
{
    // The header holds size << 1 in 32 bits; larger requests cannot be described.
    static const size_t kMaxSize = 0x7FFFFFFFu;

    static size_t GetRequiredSize(size_t size, int align) { return size + align + 3; }

    static size_t GetPadding(const void* raw, int align) { return (size_t)(-(intptr_t)raw - 4) & (size_t)(align - 1); }

    // Writes the header into raw and answers the caller's pointer.
    static void* Set(void* raw, size_t size, int align)
    {
        size_t padding = GetPadding(raw, align);
        char* header = static_cast<char*>(raw) + padding;
        uint32_t word = (uint32_t)(size << 1) | (padding ? 1u : 0u);
        *reinterpret_cast<uint32_t*>(header) = word;
        if (padding)
            *reinterpret_cast<uint32_t*>(header - 4) = (uint32_t)padding;
        return header + 4;
    }

    static uint32_t GetWord(const void* ptr) { return *(reinterpret_cast<const uint32_t*>(ptr) - 1); }
    // The same word where other threads may read it while this one rewrites it (a block kept for reuse).
    static uint32_t LoadWord(const void* ptr)
    {
        return __atomic_load_n(reinterpret_cast<const uint32_t*>(ptr) - 1, __ATOMIC_RELAXED);
    }
    static void StoreWord(void* ptr, uint32_t word)
    {
        __atomic_store_n(static_cast<uint32_t*>(ptr) - 1, word, __ATOMIC_RELAXED);
    }
    static size_t GetRequestedSize(const void* ptr) { return GetWord(ptr) >> 1; }
    static size_t GetPaddingOf(const void* ptr)
    {
        return (GetWord(ptr) & 1) ? *(reinterpret_cast<const uint32_t*>(ptr) - 2) : 0;
    }
    static void* GetRawPointer(const void* ptr)
    {
        return const_cast<char*>(static_cast<const char*>(ptr)) - 4 - GetPaddingOf(ptr);
    }
};

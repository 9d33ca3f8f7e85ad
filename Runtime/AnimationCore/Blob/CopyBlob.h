#pragma once
// Deep copy of a blob tree into one contiguous, relocatable allocation. Every OffsetPtr of the copy
// points inside it; the copy can itself be moved with memcpy.
//
//     size_t size;
//     Skeleton* copy = kinemo::CopyBlob(*skeleton, allocator, size); // null when the allocator fails
//
// `size` is the copy's byte size also when the allocator fails, so a caller reusing a buffer through an
// InPlaceAllocator knows how large to make it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Objects/Serialize/BlobWrite.h"

namespace kinemo
{
template <class T> T* CopyBlob(const T& root, memory::Allocator& allocator, size_t& size)
{
    BlobWrite::container_type buffer;
    BlobWrite write(buffer, 0, -2);
    write.WriteRoot(const_cast<T&>(root));
    buffer.resize((buffer.size() + 15) & ~size_t(15), 0);
    size = buffer.size();
    void* copy = allocator.Allocate(static_cast<uint32_t>(size), 16);
    if (!copy)
        return nullptr;
    std::memcpy(copy, buffer.data(), size);
    return static_cast<T*>(copy);
}
} // namespace kinemo

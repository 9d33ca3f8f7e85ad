#pragma once
// How blob members travel through the transfers. In the blob layout (BlobWrite, BlobSize) an array is a
// 32-bit count followed by an OffsetPtr; in serialized files and type trees it is a "vector" whose size is
// the count, and a single target is an "OffsetPtr" node with one child "data". Reading allocates every
// target from the kinemo allocator the owner set as the transfer's user data.
//
//     template <class TransferFunction> void Skeleton::Transfer(TransferFunction& transfer)
//     {
//         kinemo::TransferBlobCount(transfer, m_Count, "m_Count");
//         kinemo::TransferBlobArray(transfer, m_Node, m_Count, "m_Node");
//         kinemo::TransferBlobArray(transfer, m_ID, m_Count, "m_ID", kinemo::kBlobCountShared);
//     }
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Objects/Serialize/OffsetPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class BlobWrite;
class BlobSize;
class TypeTreeTransfer;
class StreamedBinaryRead;
class StreamedBinaryWrite;

namespace kinemo
{
enum class BlobTransferKind
{
    kBlobLayout,
    kTypeTree,
    kRead,
    kWrite,
    kOther
};

template <class TransferFunction> struct BlobTransferKindOf
{
    static constexpr BlobTransferKind value = BlobTransferKind::kOther;
};
template <> struct BlobTransferKindOf<BlobWrite>
{
    static constexpr BlobTransferKind value = BlobTransferKind::kBlobLayout;
};
template <> struct BlobTransferKindOf<BlobSize>
{
    static constexpr BlobTransferKind value = BlobTransferKind::kBlobLayout;
};
template <> struct BlobTransferKindOf<TypeTreeTransfer>
{
    static constexpr BlobTransferKind value = BlobTransferKind::kTypeTree;
};
template <> struct BlobTransferKindOf<StreamedBinaryRead>
{
    static constexpr BlobTransferKind value = BlobTransferKind::kRead;
};
template <> struct BlobTransferKindOf<StreamedBinaryWrite>
{
    static constexpr BlobTransferKind value = BlobTransferKind::kWrite;
};

// A second array whose length is the count an earlier array of the same structure already carries.
enum BlobCountMode
{
    kBlobCountOwned,
    kBlobCountShared
};

// Failure reports of reading; each also marks the reader's data corrupt, so what follows reads as zeros.
void ReportBlobArrayTooLong(StreamedBinaryRead& transfer, const char* name, int64_t count, size_t elementBytes);
void ReportBlobArrayCountMismatch(StreamedBinaryRead& transfer, const char* name, int64_t count, uint32_t expected);
void ReportBlobWithoutAllocator(StreamedBinaryRead& transfer, const char* name);
void ReportBlobFixedArrayTooLong(StreamedBinaryRead& transfer, const char* name, int64_t count, uint32_t capacity);
size_t BlobBytesLeft(StreamedBinaryRead& transfer);

// Default-constructed elements from the allocator; null for count 0 or a failed allocation.
template <class T> T* AllocateBlobArray(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(static_cast<uint32_t>(sizeof(T) * count), static_cast<uint32_t>(alignof(T)));
    if (!memory)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

template <class T> T* AllocateBlob(memory::Allocator& allocator)
{
    return AllocateBlobArray<T>(allocator, 1);
}

// The count of the arrays that follow it; only the blob layout stores it as a member of its own.
template <class TransferFunction> void TransferBlobCount(TransferFunction& transfer, uint32_t& count, const char* name)
{
    if constexpr (BlobTransferKindOf<TransferFunction>::value == BlobTransferKind::kBlobLayout)
        transfer.Transfer(count, name);
    else
    {
        (void)transfer;
        (void)count;
        (void)name;
    }
}

template <class T, class TransferFunction>
void TransferBlobArray(TransferFunction& transfer, OffsetPtr<T>& data, uint32_t& count, const char* name,
                       BlobCountMode mode = kBlobCountOwned)
{
    constexpr BlobTransferKind kind = BlobTransferKindOf<TransferFunction>::value;
    // Byte elements leave the stream unaligned; the file form realigns after them.
    constexpr bool kByteElements = sizeof(T) == 1;
    if constexpr (kind == BlobTransferKind::kBlobLayout)
        transfer.TransferBlobArray(data, data.IsNull() ? 0 : count, name);
    else if constexpr (kind == BlobTransferKind::kTypeTree)
    {
        transfer.BeginField(name, "vector", &data, kNoTransferMetaFlags);
        transfer.BeginArray("Array", "Array", &count, kNoTransferMetaFlags);
        T element{};
        transfer.Transfer(element, "data");
        transfer.EndArray();
        if (kByteElements)
            transfer.Align();
        transfer.EndField();
    }
    else if constexpr (kind == BlobTransferKind::kWrite)
    {
        T* elements = data.Get();
        int32_t size = elements ? static_cast<int32_t>(count) : 0;
        transfer.TransferBasicData(size);
        for (int32_t i = 0; i < size; ++i)
            transfer.Transfer(elements[i], "data");
        if (kByteElements)
            transfer.Align();
    }
    else if constexpr (kind == BlobTransferKind::kRead)
    {
        int32_t size = 0;
        transfer.TransferBasicData(size);
        constexpr size_t kElementBytes = SerializeTraits<T>::kMinimumStreamBytes;
        if (size < 0 || static_cast<uint64_t>(size) * kElementBytes > BlobBytesLeft(transfer))
        {
            ReportBlobArrayTooLong(transfer, name, size, kElementBytes);
            return;
        }
        if (mode == kBlobCountShared && static_cast<uint32_t>(size) != count)
        {
            ReportBlobArrayCountMismatch(transfer, name, size, count);
            return;
        }
        memory::Allocator* allocator = static_cast<memory::Allocator*>(transfer.GetUserData());
        if (size > 0 && !allocator)
        {
            ReportBlobWithoutAllocator(transfer, name);
            return;
        }
        T* elements = size > 0 ? AllocateBlobArray<T>(*allocator, static_cast<uint32_t>(size)) : nullptr;
        if (size > 0 && !elements)
            size = 0;
        for (int32_t i = 0; i < size; ++i)
            transfer.Transfer(elements[i], "data");
        if (kByteElements)
            transfer.Align();
        data.Set(elements);
        count = static_cast<uint32_t>(size);
    }
    else
    {
        (void)transfer;
        (void)data;
        (void)count;
        (void)name;
        (void)mode;
    }
}

// A member array of fixed capacity ("staticvector" in files): stored as its capacity and every element; a
// read fills the array from its start with the stored count of elements and leaves the rest as they were.
// A stored count above the capacity is refused as corrupt data, so nothing is read past the array.
template <class T, uint32_t Capacity, class TransferFunction>
void TransferBlobFixedArray(TransferFunction& transfer, T (&array)[Capacity], const char* name)
{
    constexpr BlobTransferKind kind = BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == BlobTransferKind::kBlobLayout)
    {
        for (uint32_t i = 0; i < Capacity; ++i)
            transfer.Transfer(array[i], "data");
    }
    else if constexpr (kind == BlobTransferKind::kTypeTree)
    {
        int32_t size = static_cast<int32_t>(Capacity);
        transfer.BeginField(name, "staticvector", array, kNoTransferMetaFlags);
        transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
        transfer.Transfer(array[0], "data");
        transfer.EndArray();
        transfer.EndField();
    }
    else if constexpr (kind == BlobTransferKind::kWrite)
    {
        int32_t size = static_cast<int32_t>(Capacity);
        transfer.TransferBasicData(size);
        for (uint32_t i = 0; i < Capacity; ++i)
            transfer.Transfer(array[i], "data");
    }
    else if constexpr (kind == BlobTransferKind::kRead)
    {
        int32_t size = 0;
        transfer.TransferBasicData(size);
        if (size < 0 || static_cast<uint32_t>(size) > Capacity)
        {
            ReportBlobFixedArrayTooLong(transfer, name, size, Capacity);
            return;
        }
        for (int32_t i = 0; i < size; ++i)
            transfer.Transfer(array[i], "data");
    }
    else
    {
        (void)transfer;
        (void)array;
        (void)name;
    }
}

// The "data" child of an "OffsetPtr" node: read data gets a default-constructed target when the pointer
// is null, and a null pointer is written as a default target.
template <class T, class TransferFunction> void TransferOffsetPtrTarget(TransferFunction& transfer, OffsetPtr<T>& data)
{
    constexpr BlobTransferKind kind = BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == BlobTransferKind::kBlobLayout)
        transfer.Transfer(data, "data");
    else if constexpr (kind == BlobTransferKind::kTypeTree)
    {
        T element{};
        transfer.Transfer(element, "data");
    }
    else if constexpr (kind == BlobTransferKind::kWrite)
    {
        if (data.IsNull())
        {
            T element{};
            transfer.Transfer(element, "data");
        }
        else
            transfer.Transfer(*data, "data");
    }
    else if constexpr (kind == BlobTransferKind::kRead)
    {
        if (data.IsNull())
        {
            memory::Allocator* allocator = static_cast<memory::Allocator*>(transfer.GetUserData());
            if (!allocator)
            {
                ReportBlobWithoutAllocator(transfer, "data");
                return;
            }
            T* target = AllocateBlob<T>(*allocator);
            if (!target)
                return;
            data.Set(target);
        }
        transfer.Transfer(*data, "data");
    }
    else
    {
        (void)transfer;
        (void)data;
    }
}

// A member that points at one record.
template <class T, class TransferFunction>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& data, const char* name)
{
    constexpr BlobTransferKind kind = BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == BlobTransferKind::kBlobLayout)
        transfer.Transfer(data, name);
    else if constexpr (kind == BlobTransferKind::kTypeTree)
    {
        transfer.BeginField(name, "OffsetPtr", &data, kNoTransferMetaFlags);
        TransferOffsetPtrTarget(transfer, data);
        transfer.EndField();
    }
    else
    {
        (void)name;
        TransferOffsetPtrTarget(transfer, data);
    }
}

// One element of an array of pointers to records (the controller's layers, states, transitions...).
template <class T> struct BlobRecordPointer
{
    OffsetPtr<T> m_Pointer;

    static const char* GetTypeString() { return "OffsetPtr"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtrTarget(transfer, m_Pointer);
    }
    T* Get() const { return m_Pointer.Get(); }
    void Set(const T* target) { m_Pointer.Set(target); }
};
} // namespace kinemo

/*
 * Keeps a fixed number of elements inline with a count beside them, and teaches the serializer to
 * carry them. The traits pick a branch at compile time from the kind of transfer: describe the
 * array, write it, read it, or do nothing. A read checks the stored count against the bytes left
 * before it touches an element, then fills the elements in place and sets the count last.
 */
#pragma once
// A fixed-capacity array of the runtime clip ("staticvector" in files): always written with its full
// capacity; a read keeps at most the capacity and skips the rest, so the stream stays in step.
#include <cstdint>
#include <string>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

template <class T, uint32_t Capacity> struct StaticVector
{
    static constexpr uint32_t kCapacity = Capacity;
    // Starts at the full capacity, not at zero; reading a shorter array lowers it.
    uint32_t size = Capacity;
    T data[Capacity];

    // data() value-initializes the elements, so plain numbers start at zero.
    StaticVector() : data() {}
    explicit StaticVector(const T& value) : data()
    {
        for (T& element : data)
            element = value;
    }
    // The index must be below Capacity; it is not checked, nor compared with size.
    T& operator[](uint32_t i) { return data[i]; }
    const T& operator[](uint32_t i) const { return data[i]; }
};

template <class T, uint32_t Capacity> struct SerializeTraits<StaticVector<T, Capacity>>
{
    typedef StaticVector<T, Capacity> value_type;
    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = false;
    // The shortest stream form is the four-byte count with no elements after it.
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(value_type& vector, TransferFunction& transfer)
    {
        constexpr kinemo::BlobTransferKind kind = kinemo::BlobTransferKindOf<TransferFunction>::value;
        if constexpr (kind == kinemo::BlobTransferKind::kTypeTree)
        {
            transfer.BeginArray("Array", "Array", &vector.size, kNoTransferMetaFlags);
            // One element is enough to describe the type of them all.
            transfer.Transfer(vector.data[0], "data");
            transfer.EndArray();
        }
        else if constexpr (kind == kinemo::BlobTransferKind::kWrite)
        {
            // The count comes from Capacity, not from size: a vector of capacity 4 that was read
            // with 2 elements is written back with 4.
            int32_t size = static_cast<int32_t>(Capacity);
            transfer.TransferBasicData(size);
            for (uint32_t i = 0; i < Capacity; ++i)
                transfer.Transfer(vector.data[i], "data");
        }
        else if constexpr (kind == kinemo::BlobTransferKind::kRead)
        {
            int32_t size = 0;
            transfer.TransferBasicData(size);
            constexpr size_t kElementBytes = SerializeTraits<T>::kMinimumStreamBytes;
            // The product is formed in 64 bits so that a large count can't wrap. On failure the
            // vector keeps its former size and elements.
            if (size < 0 || static_cast<uint64_t>(size) * kElementBytes > kinemo::BlobBytesLeft(transfer))
            {
                kinemo::ReportBlobArrayTooLong(transfer, "staticvector", size, kElementBytes);
                return;
            }
            uint32_t kept = static_cast<uint32_t>(size) < Capacity ? static_cast<uint32_t>(size) : Capacity;
            for (uint32_t i = 0; i < kept; ++i)
                transfer.Transfer(vector.data[i], "data");
            if (static_cast<uint32_t>(size) > Capacity)
            {
                NORVO_ERROR("Animation data is corrupt: a staticvector holds " + std::to_string(size) +
                            " elements, more than its capacity of " + std::to_string(Capacity) +
                            "; the surplus is skipped");
                // Capacity 4 and a count of 6 means two throwaway reads, which leave the stream at
                // the field that follows.
                for (uint32_t i = Capacity; i < static_cast<uint32_t>(size); ++i)
                {
                    T surplus{};
                    transfer.Transfer(surplus, "data");
                }
            }
            // Elements from `kept` on still hold what they had before the read.
            vector.size = kept;
        }
        else
        {
            (void)vector;
            (void)transfer;
        }
    }
};

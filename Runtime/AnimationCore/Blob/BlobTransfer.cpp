/*
 * Reports malformed blob data met while reading: each report logs which array failed and why, then
 * has the reader check a byte range too large to satisfy, which marks its data corrupt. The
 * reports return normally, so the calling transfer must itself stop handling the array.
 */
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"

#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

namespace kinemo
{
namespace
{
void MarkCorrupt(StreamedBinaryRead& transfer, uint64_t bytes)
{
    CachedReader& reader = transfer.GetCachedReader();
    reader.CheckReadRange(reader.GetPosition(), bytes);
}
} // namespace

size_t BlobBytesLeft(StreamedBinaryRead& transfer)
{
    return transfer.GetCachedReader().GetBytesLeftInRange();
}

void ReportBlobArrayTooLong(StreamedBinaryRead& transfer, const char* name, int64_t count, size_t elementBytes)
{
    NORVO_ERROR(std::string("Animation data is corrupt: the array \"") + name + "\" claims " + std::to_string(count) +
                " elements, more than the " + std::to_string(BlobBytesLeft(transfer)) + " bytes left");
    // A negative count has no byte size, so it asks for the largest range. Otherwise the product
    // is taken in 64 bits: 1000 elements of 4 bytes need 4000.
    uint64_t needed = count < 0 ? ~uint64_t(0) : static_cast<uint64_t>(count) * elementBytes;
    MarkCorrupt(transfer, needed);
}

void ReportBlobArrayCountMismatch(StreamedBinaryRead& transfer, const char* name, int64_t count, uint32_t expected)
{
    NORVO_ERROR(std::string("Animation data is corrupt: the array \"") + name + "\" holds " + std::to_string(count) +
                " elements where its structure counts " + std::to_string(expected));
    // A mismatched count may still fit in the bytes left, so its real size could pass the range
    // check; the largest value is used instead.
    MarkCorrupt(transfer, ~uint64_t(0));
}

void ReportBlobWithoutAllocator(StreamedBinaryRead& transfer, const char* name)
{
    NORVO_ERROR(std::string("Animation data \"") + name + "\" was read without an allocator for its blob");
    MarkCorrupt(transfer, ~uint64_t(0));
}

void ReportBlobFixedArrayTooLong(StreamedBinaryRead& transfer, const char* name, int64_t count, uint32_t capacity)
{
    NORVO_ERROR(std::string("Animation data is corrupt: the fixed array \"") + name + "\" holds " +
                std::to_string(count) + " elements, more than its capacity of " + std::to_string(capacity));
    MarkCorrupt(transfer, ~uint64_t(0));
}
} // namespace kinemo

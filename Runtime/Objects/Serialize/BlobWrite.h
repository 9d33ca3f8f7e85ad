#pragma once
// Builds a relocatable blob: walks a structure graph linked by OffsetPtr fields and lays every
// pointed-to structure out after the data written so far, aligned, with the pointer field holding
// the distance from itself to its target. The blob can be laid out for another target's pointer
// width (IsWideOffsetPlatform) and byte order (kSwapEndianess), and with SetReduceCopy a sub-block
// equal to one already written is shared instead of written again.
//
// Structures describe their fields with a Transfer routine; an array behind a pointer is transferred
// with TransferBlobArray(pointer, count, name). Fields are placed at their natural alignment in the
// target layout, so for the running program the blob has the structures' own memory layout.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Runtime/Objects/Serialize/OffsetPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/SwapEndianBytes.h"

// Where a pointer was written, so that ReduceCopy can undo its target's copy.
struct BlobReduceCopyData
{
    static constexpr size_t kNone = 0xfffff;
    size_t slotPosition = kNone;
    size_t targetOffset = kNone;
    size_t lengthBeforeTarget = kNone;
};

// A structure declared wider-aligned than its members (four-lane vectors, records that hold them) says so
// with `static constexpr size_t kBlobAlignment`; its blob layout then keeps that alignment.
template <class T, class = void> struct BlobDeclaredAlignment
{
    static constexpr size_t value = 1;
};
template <class T> struct BlobDeclaredAlignment<T, std::void_t<decltype(T::kBlobAlignment)>>
{
    static constexpr size_t value = T::kBlobAlignment;
};

// Size and alignment of a structure in a target layout (pointer slots of `slotWidth` bytes).
class BlobSize
{
  public:
    explicit BlobSize(size_t slotWidth) : m_SlotWidth(slotWidth) {}

    template <class T> static void Measure(size_t slotWidth, size_t& size, size_t& alignment)
    {
        BlobSize measure(slotWidth);
        T dummy{};
        SerializeTraits<T>::Transfer(dummy, measure);
        if (BlobDeclaredAlignment<T>::value > measure.m_Alignment)
            measure.m_Alignment = BlobDeclaredAlignment<T>::value;
        measure.m_Size = RoundUp(measure.m_Size, measure.m_Alignment);
        size = measure.m_Size;
        alignment = measure.m_Alignment;
    }

    template <class T> void Transfer(T&, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        size_t size, alignment;
        Measure<T>(m_SlotWidth, size, alignment);
        Add(size, alignment);
    }
    template <class T> void Transfer(OffsetPtr<T>&, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        Add(m_SlotWidth, m_SlotWidth);
    }
    template <class T> void TransferBasicData(T&) { Add(sizeof(T), sizeof(T)); }
    template <class T> void TransferBlobArray(OffsetPtr<T>&, uint32_t, const char*) { Add(m_SlotWidth, m_SlotWidth); }
    void AddMetaFlag(TransferMetaFlags) {}
    void Align() {}

    static size_t RoundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

  private:
    void Add(size_t size, size_t alignment)
    {
        m_Size = RoundUp(m_Size, alignment) + size;
        if (alignment > m_Alignment)
            m_Alignment = alignment;
    }

    size_t m_SlotWidth;
    size_t m_Size = 0;
    size_t m_Alignment = 1;
};

class BlobWrite
{
  public:
    typedef std::vector<uint8_t> container_type;

    // targetPlatform -2 is the running program; `output` is the caller's and receives the blob.
    BlobWrite(container_type& output, uint32_t flags, int targetPlatform);

    static bool IsWideOffsetPlatform(int targetPlatform);
    bool IsForRunningProgram() const { return m_TargetPlatform == -2; }
    void SetReduceCopy(bool reduceCopy) { m_ReduceCopy = reduceCopy; }
    // Bytes of a pointer slot in the output.
    size_t GetSlotWidth() const { return m_WideOffsets || IsForRunningProgram() ? 8 : 4; }
    bool GetCopyData() const { return m_CopyData; }

    // Writes `root` and everything it points to.
    template <class T> void WriteRoot(T& root)
    {
        size_t size, alignment;
        BlobSize::Measure<T>(GetSlotWidth(), size, alignment);
        Push(size, &root, alignment);
        SerializeTraits<T>::Transfer(root, *this);
        Pop();
    }

    void Push(size_t size, const void* source, size_t alignment);
    void Pop() { m_Frames.pop_back(); }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        size_t size, alignment;
        BlobSize::Measure<T>(GetSlotWidth(), size, alignment);
        Frame& frame = m_Frames.back();
        frame.cursor = BlobSize::RoundUp(frame.cursor, alignment);
        size_t start = frame.cursor;
        SerializeTraits<T>::Transfer(data, *this);
        m_Frames.back().cursor = start + size;
    }
    template <class T> void Transfer(OffsetPtr<T>& data, const char* name, TransferMetaFlags = kNoTransferMetaFlags)
    {
        TransferBlobArray(data, 1, name);
    }

    template <class T> void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic<T>::value, "scalar expected");
        T value = data;
        if (m_Swap)
            SwapEndianBytes(value);
        Frame& frame = m_Frames.back();
        frame.cursor = BlobSize::RoundUp(frame.cursor, sizeof(T));
        std::memcpy(m_Output.data() + frame.offset + frame.cursor, &value, sizeof(T));
        frame.cursor += sizeof(T);
    }

    // A pointer to `count` consecutive structures (none when the pointer is null or count is 0).
    template <class T> void TransferBlobArray(OffsetPtr<T>& data, uint32_t count, const char*)
    {
        size_t size, alignment;
        BlobSize::Measure<T>(GetSlotWidth(), size, alignment);
        BlobReduceCopyData record;
        WriteOffsetPtr(!data.IsNull() && count > 0, record, alignment);
        if (m_CopyData)
        {
            T* source = data.Get();
            Push(size * count, source, alignment);
            for (uint32_t i = 0; i < count; ++i)
            {
                m_Frames.back().cursor = i * size;
                SerializeTraits<T>::Transfer(source[i], *this);
            }
            Pop();
        }
        ReduceCopy(record, alignment);
    }

    // Writes the slot of a pointer at the cursor; the target, if any, goes at the next aligned end.
    void WriteOffsetPtr(bool hasTarget, BlobReduceCopyData& record, size_t alignment);
    void WriteOffsetValue(size_t position, uint32_t low, uint32_t high);
    // With reduce-copy on: when the bytes from the record's target to the end already occur earlier,
    // points the slot there and drops the new copy.
    void ReduceCopy(const BlobReduceCopyData& record, size_t alignment);

    void AddMetaFlag(TransferMetaFlags) {}
    void Align() {}

  private:
    struct Frame
    {
        size_t offset;
        size_t cursor;
        const void* source;
        size_t size;
    };

    uint32_t m_Flags;
    container_type& m_Output;
    int m_TargetPlatform;
    bool m_CopyData = true;
    bool m_ReduceCopy = false;
    bool m_WideOffsets;
    bool m_Swap;
    std::vector<Frame> m_Frames;
};

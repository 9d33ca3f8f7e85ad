/*
 * Checks how a structure with offset pointers is flattened into one block of bytes that can be
 * used in place, and how old field names are registered. A small skeleton with a node array and
 * two equal id arrays is written for the running program or for another target. The tests then
 * look at raw words, or move the blob to new memory and follow its pointers there. With copy
 * reduction on, equal sub-blocks are stored once, and several tests pin down the limits of that
 * sharing. The field rename test at the end is separate and works on a global registry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Objects/Serialize/BlobWrite.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"

namespace
{
struct SerializeBlobNode
{
    int32_t m_ParentId = 0;
    float m_Weight = 0;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ParentId);
        TRANSFER(m_Weight);
    }
};

// With 8-byte slots the fields start at 0, 8, 16, 24, 32 and 40, giving 48 bytes; with 4-byte
// slots they are packed every 4 bytes, giving 24. Tests below rely on these positions, so adding
// or reordering fields changes their numbers. Both id arrays take their length from m_IDCount.
struct SerializeBlobSkeleton
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<SerializeBlobNode> m_Node;
    uint32_t m_IDCount = 0;
    OffsetPtr<uint32_t> m_ID;
    OffsetPtr<uint32_t> m_OtherID;
    OffsetPtr<SerializeBlobNode> m_Root;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_NodeCount);
        transfer.TransferBlobArray(m_Node, m_NodeCount, "m_Node");
        TRANSFER(m_IDCount);
        transfer.TransferBlobArray(m_ID, m_IDCount, "m_ID");
        transfer.TransferBlobArray(m_OtherID, m_IDCount, "m_OtherID");
        TRANSFER(m_Root);
    }
};
} // namespace

namespace
{
// The skeleton points at the arrays beside it, so this object must outlive each write. The two id
// arrays hold equal values at different addresses, which gives copy reduction something to share.
// m_Root is left null.
struct SkeletonSource
{
    SerializeBlobNode nodes[3];
    uint32_t ids[4] = {11, 22, 33, 44};
    uint32_t sameIds[4] = {11, 22, 33, 44};
    SerializeBlobSkeleton skeleton;

    SkeletonSource()
    {
        for (int i = 0; i < 3; ++i)
        {
            // Gives parents -1, 0, 1 and weights 0, 0.5, 1.
            nodes[i].m_ParentId = i - 1;
            nodes[i].m_Weight = 0.5f * i;
        }
        skeleton.m_NodeCount = 3;
        skeleton.m_Node.Set(nodes);
        skeleton.m_IDCount = 4;
        skeleton.m_ID.Set(ids);
        skeleton.m_OtherID.Set(sameIds);
    }
};

// Reads in the host's byte order. The position must leave 4 bytes before the end of the blob.
uint32_t Word(const std::vector<uint8_t>& blob, size_t position)
{
    uint32_t value;
    std::memcpy(&value, blob.data() + position, 4);
    return value;
}
} // namespace

namespace
{
// The blob moved to memory of its own, 16-byte aligned.
struct RelocatedBlob
{
    // The division rounds down, and the two extra words cover the remainder: 104 bytes give 15
    // words, or 120 bytes.
    explicit RelocatedBlob(const std::vector<uint8_t>& blob) : storage(blob.size() / 8 + 2)
    {
        std::memcpy(storage.data(), blob.data(), blob.size());
    }
    // The pointer leads into storage and is valid as long as this object lives.
    template <class T> T* As() { return reinterpret_cast<T*>(storage.data()); }
    std::vector<uint64_t> storage;
};

TEST(SerializeBlobWrite, BlobForTheRunningProgramIsUsableInPlaceAfterMoving)
{
    SkeletonSource source;
    std::vector<uint8_t> blob;
    BlobWrite writer(blob, 0, -2);
    EXPECT_TRUE(writer.IsForRunningProgram());
    EXPECT_EQ(8u, writer.GetSlotWidth());
    writer.WriteRoot(source.skeleton);

    // Root (48 bytes, the structure's own layout), 3 nodes (24), ids (16), other ids (16).
    ASSERT_EQ(sizeof(SerializeBlobSkeleton), 48u);
    EXPECT_EQ(48u + 24u + 16u + 16u, blob.size());
    // An offset counts from its own slot: m_Node sits at 8 and the nodes start at 48, so the slot
    // holds 40. Word 12 is its upper half, and the null m_Root at 40 stores 0.
    EXPECT_EQ(48u - 8u, Word(blob, 8));
    EXPECT_EQ(0u, Word(blob, 12));
    EXPECT_EQ(0u, Word(blob, 40));

    // No pointer is patched after the move. Offsets relative to their slots stay right because the
    // whole blob moves together.
    RelocatedBlob moved(blob);
    SerializeBlobSkeleton* skeleton = moved.As<SerializeBlobSkeleton>();
    ASSERT_EQ(3u, skeleton->m_NodeCount);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i - 1, skeleton->m_Node[i].m_ParentId);
        EXPECT_EQ(0.5f * i, skeleton->m_Node[i].m_Weight);
    }
    ASSERT_EQ(4u, skeleton->m_IDCount);
    EXPECT_EQ(44u, skeleton->m_ID[3]);
    EXPECT_EQ(33u, skeleton->m_OtherID[2]);
    // Without reduction, equal arrays are still written twice.
    EXPECT_NE(skeleton->m_ID.Get(), skeleton->m_OtherID.Get());
    EXPECT_TRUE(skeleton->m_Root.IsNull());
    EXPECT_EQ(nullptr, skeleton->m_Root.Get());
}

TEST(SerializeBlobWrite, ReduceCopySharesEqualSubBlocks)
{
    SkeletonSource source;
    std::vector<uint8_t> plain, reduced;
    BlobWrite(plain, 0, -2).WriteRoot(source.skeleton);
    BlobWrite reducer(reduced, 0, -2);
    reducer.SetReduceCopy(true);
    reducer.WriteRoot(source.skeleton);
    // The second id array, 4 * 4 bytes, is gone: 104 becomes 88.
    EXPECT_EQ(plain.size() - 16, reduced.size());

    RelocatedBlob moved(reduced);
    SerializeBlobSkeleton* skeleton = moved.As<SerializeBlobSkeleton>();
    EXPECT_EQ(skeleton->m_ID.Get(), skeleton->m_OtherID.Get());
    EXPECT_EQ(22u, skeleton->m_OtherID[1]);
    EXPECT_EQ(2, skeleton->m_Node[2].m_ParentId + 1);
}

// A match must lie wholly in what stays: zeros ending the blob must not stand in for a run that
// reaches past them.
TEST(SerializeBlobWrite, ReduceCopyNeverPointsPastTheBlob)
{
    SkeletonSource source;
    for (uint32_t& id : source.ids)
        id = 0;
    for (uint32_t& id : source.sameIds)
        id = 0;
    // The last node now ends in four zero bytes, right before where the first id array would go at
    // 72. A match starting at 68 would need 16 zero bytes but find just four that stay.
    source.nodes[2].m_Weight = 0;
    std::vector<uint8_t> blob;
    BlobWrite writer(blob, 0, -2);
    writer.SetReduceCopy(true);
    writer.WriteRoot(source.skeleton);
    RelocatedBlob moved(blob);
    SerializeBlobSkeleton* skeleton = moved.As<SerializeBlobSkeleton>();
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(skeleton);
    for (const uint32_t* ids : {skeleton->m_ID.Get(), skeleton->m_OtherID.Get()})
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(ids);
        EXPECT_GE(p, begin);
        // The whole 16-byte array has to fit, not just its start.
        EXPECT_LE(p + 16, begin + blob.size());
        EXPECT_EQ(0u, ids[3]);
    }
}

TEST(SerializeBlobWrite, NullPointerWritesZeroAndAnEmptyRecord)
{
    std::vector<uint8_t> blob;
    BlobWrite writer(blob, 0, -2);
    uint64_t root = 0;
    writer.Push(16, &root, 8);
    BlobReduceCopyData record;
    // False stands for a null pointer: nothing is noted for copying and the record keeps its empty
    // values.
    writer.WriteOffsetPtr(false, record, 4);
    EXPECT_FALSE(writer.GetCopyData());
    EXPECT_EQ(0xfffffu, record.slotPosition);
    EXPECT_EQ(0xfffffu, record.targetOffset);
    EXPECT_EQ(0xfffffu, record.lengthBeforeTarget);
    writer.SetReduceCopy(true);
    // Reducing with an empty record must leave the block alone, so 16 zero bytes remain after Pop.
    writer.ReduceCopy(record, 4);
    writer.Pop();
    EXPECT_EQ(std::vector<uint8_t>(16, 0), blob);
}

TEST(SerializeBlobWrite, TargetLayoutsFollowPointerWidthAndByteOrder)
{
    struct Case
    {
        int platform;
        uint32_t flags;
        size_t slotWidth;
        size_t rootSize;
    };
    // The cases pair both slot widths with both byte orders, and the expected root size follows
    // from the width.
    const Case cases[] = {
        {24, 0, 8, 48},
        {19, kSwapEndianess, 8, 48},
        {9, 0, 4, 24},
        {9, kSwapEndianess, 4, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.platform);
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.slotWidth == 8, BlobWrite::IsWideOffsetPlatform(c.platform));
        SkeletonSource source;
        std::vector<uint8_t> blob;
        BlobWrite writer(blob, c.flags, c.platform);
        writer.SetReduceCopy(true);
        writer.WriteRoot(source.skeleton);
        EXPECT_EQ(c.slotWidth, writer.GetSlotWidth());
        // Root, 24 bytes of nodes and a single shared id array: 88 bytes with wide slots, 64 with
        // narrow ones.
        EXPECT_EQ(c.rootSize + 24 + 16, blob.size());

        bool swap = c.flags != 0;
        // Swaps back where needed, so the expectations below can be written as host values.
        auto word = [&](size_t position)
        {
            uint32_t value = Word(blob, position);
            return swap ? __builtin_bswap32(value) : value;
        };
        EXPECT_EQ(3u, word(0));
        // Slots: m_Node right after the count, then the id count, m_ID, m_OtherID.
        size_t nodeSlot = c.slotWidth;
        size_t idSlot = c.slotWidth == 8 ? 24 : 12;
        size_t otherSlot = idSlot + c.slotWidth;
        // With wide slots the node offset is 48 - 8 = 40 and the shared ids lie 72 - 32 = 40
        // ahead; with narrow ones the values are 24 - 4 = 20 and 48 - 16 = 32.
        int64_t toNodes = static_cast<int64_t>(c.rootSize) - static_cast<int64_t>(nodeSlot);
        int64_t toShared = static_cast<int64_t>(c.rootSize + 24) - static_cast<int64_t>(otherSlot);
        // A swapped 8-byte slot stores its upper half first, so the value sits 4 bytes in. A
        // 4-byte slot is a single word and has no upper half to check.
        size_t low = swap && c.slotWidth == 8 ? 4 : 0;
        size_t high = swap ? 0 : 4;
        EXPECT_EQ(static_cast<uint32_t>(toNodes), word(nodeSlot + low));
        EXPECT_EQ(static_cast<uint32_t>(toShared), word(otherSlot + low));
        if (c.slotWidth == 8)
        {
            EXPECT_EQ(0u, word(nodeSlot + high));
            EXPECT_EQ(0u, word(otherSlot + high));
        }
        // Field values are in the target byte order too.
        EXPECT_EQ(11u, word(c.rootSize + 24));
        // The first node's parent is -1, which reads as all bits set in either byte order.
        EXPECT_EQ(static_cast<uint32_t>(-1), word(c.rootSize));
    }
}

TEST(SerializeFieldRename, OldNamesCollectUnderClassAndNewName)
{
    // The registry is global, so the test empties it before and after to stay independent of other
    // tests.
    ClearFieldRenames();
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
    RegisterFieldRename("Projector", "m_Ortho", "m_Orthographic");
    // The string has its own buffer, so the lookup succeeds only if class names are matched by
    // content and not by address.
    std::string className = "Projector";
    const FieldRenameSet* renames = FindFieldRenames(className.c_str(), "m_Orthographic");
    ASSERT_NE(nullptr, renames);
    // Two old names lead to m_Orthographic; the third registration belongs to m_OrthographicSize
    // and must not be counted here.
    EXPECT_EQ(2u, renames->size());
    EXPECT_EQ(1u, renames->count("m_IsOrthoGraphic"));
    EXPECT_EQ(nullptr, FindFieldRenames("Camera", "m_Orthographic"));
    ClearFieldRenames();
    EXPECT_EQ(nullptr, FindFieldRenames("Projector", "m_Orthographic"));
}
} // namespace

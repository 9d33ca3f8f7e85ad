/*
 * Pins the byte layout of the delta state that BitstreamPacker keeps beside the stream, and how
 * reading copes with states that are too short or carry a wrong length. The WriteState calls fill
 * the vector given as second argument from position 0. The ReadState calls walk the previous state
 * given as third and fourth. No stream is needed for either. Values have no tags or padding, so
 * they must be read in the order they were written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

TEST(BitstreamPackerWriting, ValuesStandBackToBackLittleEndian)
{
    Bytes state;
    BitstreamPacker packer(nullptr, &state, nullptr, 0, false);
    packer.WriteStateString("abc");
    // A string is a four-byte length and its characters, with no terminator: 4 + 3 = 7 bytes.
    EXPECT_EQ(state, (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(packer.GetWritePosition(), 7u);
    packer.WriteStateShort(0x1234);
    packer.WriteStateBool(1);
    packer.WriteStateInt(-2);
    packer.WriteStateFloat(1.0f);
    NetworkViewID view;
    // Three different numbers show the order in the state: prefix, id, type, at four bytes each.
    view.levelPrefix = 1;
    view.m_ID = 2;
    view.m_Type = 3;
    packer.WriteStateViewID(view);
    const Bytes tail(state.begin() + 7, state.end());
    EXPECT_EQ(tail,
              (Bytes{0x34, 0x12, 1, 0xfe, 0xff, 0xff, 0xff, 0, 0, 0x80, 0x3f, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(BitstreamPackerWriting, EmptyTextsAndBlocksStoreTheirLength)
{
    Bytes state;
    BitstreamPacker packer(nullptr, &state, nullptr, 0, false);
    packer.WriteStateString("");
    const uint32_t none = 0;
    packer.WriteStateBytes(nullptr, none);
    // Two zero lengths of four bytes each, and no data behind them.
    EXPECT_EQ(state, Bytes(8, 0));
}

// The receiving side hands over a vector already as long as the previous state.
TEST(BitstreamPackerWriting, InsideALongerVectorTheSizeAndLaterBytesStay)
{
    // The filler value shows which bytes were touched: the short overwrites the first two and the
    // vector keeps its length.
    Bytes state(6, 0xaa);
    BitstreamPacker packer(nullptr, &state, nullptr, 0, true);
    packer.WriteStateShort(0x0102);
    EXPECT_EQ(state, (Bytes{2, 1, 0xaa, 0xaa, 0xaa, 0xaa}));
    packer.WriteStateString("xyz"); // from 2: 4 + 3 bytes run 3 past the end
    EXPECT_EQ(state.size(), 9u);
    EXPECT_EQ(packer.GetWritePosition(), 9u);
}

TEST(BitstreamPackerReading, WrittenTextsAndBlocksReadBackInOrder)
{
    Bytes state;
    BitstreamPacker writer(nullptr, &state, nullptr, 0, false);
    writer.WriteStateString("first");
    const uint8_t data[3] = {9, 8, 7};
    const uint32_t length = 3;
    writer.WriteStateBytes(data, length);
    writer.WriteStateString("");

    BitstreamPacker reader(nullptr, nullptr, state.data(), state.size(), true);
    std::string text = "stale";
    reader.ReadStateString(text);
    EXPECT_EQ(text, "first");
    uint8_t* block = nullptr;
    uint32_t blockLength = 0;
    // The block is allocated with new[] and belongs to the caller, who has to release it with
    // delete[].
    reader.ReadStateBytes(block, blockLength);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, block + blockLength), (Bytes{9, 8, 7}));
    delete[] block;
    reader.ReadStateString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.GetReadPosition(), state.size());
}

// Three bytes can't hold a four-byte length, so the position stays at 0. The string is emptied all
// the same, while the block's length is not written.
TEST(BitstreamPackerReading, ShortStatesGiveNothingAndKeepThePosition)
{
    const Bytes state{1, 0, 0};
    BitstreamPacker reader(nullptr, nullptr, state.data(), state.size(), true);
    std::string text = "stale";
    reader.ReadStateString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.GetReadPosition(), 0u);
    uint8_t* block = nullptr;
    uint32_t length = 77;
    reader.ReadStateBytes(block, length);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 77u) << "untouched";
}

// The length says 10 but only 6 bytes follow it. The position still moves by the claimed amount, 4
// + 10 = 14, past the state's end at 10, so later reads find nothing. The string comes back empty,
// but the block is allocated at the claimed length and filled with zeros.
TEST(BitstreamPackerReading, ALengthPastTheEndMovesThePositionPastIt)
{
    const Bytes state{10, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    {
        BitstreamPacker reader(nullptr, nullptr, state.data(), state.size(), true);
        std::string text = "stale";
        reader.ReadStateString(text);
        EXPECT_EQ(text, "");
        EXPECT_EQ(reader.GetReadPosition(), 14u);
        reader.ReadStateString(text);
        EXPECT_EQ(reader.GetReadPosition(), 14u) << "nothing more is read";
    }
    BitstreamPacker reader(nullptr, nullptr, state.data(), state.size(), true);
    uint8_t* block = nullptr;
    uint32_t length = 0;
    reader.ReadStateBytes(block, length);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(Bytes(block, block + length), Bytes(10, 0)) << "nothing of the state is copied";
    delete[] block;
    EXPECT_EQ(reader.GetReadPosition(), 14u);
}

TEST(BitstreamPackerReading, AnAbsurdBlockLengthGivesNoBlockAndEndsTheReading)
{
    const Bytes state{0xff, 0xff, 0xff, 0x7f, 1, 2};
    BitstreamPacker reader(nullptr, nullptr, state.data(), state.size(), true);
    LogCapture log;
    // A non-null start value proves that the call itself sets the pointer to null. It is never
    // dereferenced.
    uint8_t* block = reinterpret_cast<uint8_t*>(1);
    uint32_t length = 5;
    reader.ReadStateBytes(block, length);
    EXPECT_EQ(block, nullptr);
    // Set to 0 here, unlike for a state too short to hold a length, where the variable keeps its
    // value.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(log.CountContaining("claims more bytes than any state holds"), 1u);
    std::string text = "stale";
    reader.ReadStateString(text);
    EXPECT_EQ(text, "");
}

// With neither a stream nor a state vector there is nowhere to write. The call logs a message and
// the write position stays at 0.
TEST(BitstreamPackerWriting, AMessageWithoutDeltaStateRefusesWrites)
{
    BitstreamPacker packer(nullptr, nullptr, nullptr, 0, false);
    LogCapture log;
    packer.WriteStateInt(5);
    EXPECT_EQ(log.CountContaining("without a delta state"), 1u);
    EXPECT_EQ(packer.GetWritePosition(), 0u);
}
} // namespace

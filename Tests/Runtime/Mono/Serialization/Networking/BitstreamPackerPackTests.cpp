/*
 * Checks the bits BitstreamPacker puts on a BitStream and the state it leaves for the next update.
 * With delta compression, a value is compared with the previous state: a 0 bit means unchanged, a
 * 1 bit is followed by the value, and the next state records what the receiver now holds. Plain
 * packers have no state and write values without change bits. The same Pack calls read or write
 * depending on the packer's last constructor argument, so both sides must make them in the same
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

// Copies the float's bytes as they lie in memory, which equals the packer's little-endian state on
// a little-endian host.
Bytes FloatState(float value)
{
    Bytes state(4);
    std::memcpy(state.data(), &value, 4);
    return state;
}

struct FloatDeltaCase
{
    float previous;
    float value;
    float maxDelta;
    bool sent;
};

TEST(BitstreamPackerDelta, AFloatIsSentOnlyWhenItMovedByTheMaximumDeltaOrMore)
{
    // From 1.4 to 1.0 is a move of 0.4, below 0.5, so it is held back. From 1.0 to 0.5 the value
    // falls by exactly 0.5 and is sent, so the size of the move counts and not its direction.
    const FloatDeltaCase cases[] = {
        {1.4f, 1.0f, 0.5f, false},                           // kept: the next state holds 1.4, not 1.0
        {1.4f, 1.9f, 0.5f, true},  {1.0f, 1.5f, 0.5f, true}, // exactly the maximum delta is a change
        {1.0f, 0.5f, 0.5f, true},  {2.0f, 2.0f, 0.0f, true}, // a maximum delta of 0 sends even an equal float
    };
    for (const FloatDeltaCase& c : cases)
    {
        const Bytes previous = FloatState(c.previous);
        Bytes next;
        BitStream stream;
        BitstreamPacker packer(&stream, &next, previous.data(), previous.size(), false);
        float value = c.value;
        packer.PackFloat(value, c.maxDelta);
        // A sent float costs its change bit plus 32 bits. A held one costs the change bit alone.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.sent ? 33u : 1u) << c.previous << " -> " << c.value;
        // The first bit written is the top bit of byte 0, so the shift by 7 isolates the change
        // bit.
        EXPECT_EQ(stream.GetData()[0] >> 7, c.sent ? 1 : 0);
        EXPECT_EQ(next, FloatState(c.sent ? c.value : c.previous));
        EXPECT_EQ(packer.HasChanged(), c.sent);
    }
}

// The next state has to keep the last sent value, not the latest one. Steps 0.1 and 0.2 stay
// within 0.25 of 0.0, then 0.3 is sent and becomes the new base. If unsent values were stored,
// each step would differ by just 0.1 and nothing would ever be sent.
TEST(BitstreamPackerDelta, SmallDriftsAddUpUntilTheyAreSent)
{
    Bytes state = FloatState(0.0f);
    int sends = 0;
    for (int step = 1; step <= 10; ++step)
    {
        Bytes next;
        BitStream stream;
        BitstreamPacker packer(&stream, &next, state.data(), state.size(), false);
        float value = 0.1f * step;
        packer.PackFloat(value, 0.25f);
        sends += packer.HasChanged() ? 1 : 0;
        state = next;
    }
    // 0.3, 0.6, 0.9 each pass the last sent value by 0.25 or more.
    EXPECT_EQ(sends, 3);
}

// The stream carries numbers in the opposite byte order to the delta state, which is
// little-endian. The two must not be compared byte for byte.
TEST(BitstreamPackerPlain, AnIntIs32BitsMostSignificantByteFirst)
{
    BitStream stream;
    BitstreamPacker packer(&stream, false);
    int32_t one = 1;
    packer.PackInt(one);
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 32u);
    EXPECT_EQ(Bytes(stream.GetData(), stream.GetData() + 4), (Bytes{0, 0, 0, 1}));
    // Without a previous state there is nothing to compare with, so a plain write counts as a
    // change.
    EXPECT_TRUE(packer.HasChanged());
    EXPECT_TRUE(packer.IsWriting());

    int16_t shortValue = 0x0102;
    float floatValue = 1.0f; // 0x3F800000
    char charValue = 'A';
    packer.PackShort(shortValue);
    packer.PackFloat(floatValue, 0.0f);
    packer.PackChar(charValue);
    // The int took bytes 0 to 3. The short, the float and the char follow without padding: 2 + 4 +
    // 1 = 7 bytes, up to offset 11.
    EXPECT_EQ(Bytes(stream.GetData() + 4, stream.GetData() + 11), (Bytes{1, 2, 0x3F, 0x80, 0, 0, 'A'}));
}

// The bit on the stream is the value itself, since a change bit in front would cost as much as the
// bool. With a previous state of 1, true leaves HasChanged unset and false sets it, both for one
// bit.
TEST(BitstreamPackerDelta, ABoolAlwaysCostsOneBitAndChangingItSetsChanged)
{
    const Bytes previous{1};
    for (bool value : {true, false})
    {
        Bytes next;
        BitStream stream;
        BitstreamPacker packer(&stream, &next, previous.data(), previous.size(), false);
        bool v = value;
        packer.PackBool(v);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
        EXPECT_EQ(packer.HasChanged(), !value);
        EXPECT_EQ(next, Bytes{static_cast<uint8_t>(value ? 1 : 0)});
    }
}

// Writes a set of values with delta compression against `previous`, reads them back on a receiving
// side with the same previous state, and checks both sides agree on the values and next states.
TEST(BitstreamPackerDelta, EveryTypeRoundTripsAndBothSidesKeepTheSameNextState)
{
    Bytes previous;
    {
        // A packer with no stream can still write state bytes, which makes it a way to build a
        // previous state by hand. The bytes carry no field tags, so this order must match the Pack
        // calls below: bool, char, short, int, string.
        BitstreamPacker seed(nullptr, &previous, nullptr, 0, false);
        seed.WriteStateBool(0);
        seed.WriteStateChar('a');
        seed.WriteStateShort(7);
        seed.WriteStateInt(100);
        seed.WriteStateString("same");
    }
    bool flag = true;
    char letter = 'a'; // unchanged
    int16_t small = -3;
    int32_t count = 100; // unchanged
    std::string name = "same";
    // The previous state ends after the string, so the vector, the rotation and the view id have
    // no previous value to compare with.
    Vector3f position(1, 2, 3);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID view = NetworkViewID::AllocatedID(777);

    Bytes sentState;
    BitStream stream;
    BitstreamPacker writer(&stream, &sentState, previous.data(), previous.size(), false);
    writer.PackBool(flag);
    writer.PackChar(letter);
    writer.PackShort(small);
    writer.PackInt(count);
    writer.PackString(name);
    writer.PackVector3(position, 0.01f);
    writer.PackQuaternion(rotation, 0.01f);
    writer.PackViewID(view);
    EXPECT_TRUE(writer.HasChanged());

    // The receiver's vector starts at the length of the previous state, while the sender's starts
    // empty. Both still have to end up with the same bytes.
    Bytes receivedState(previous.size(), 0);
    bool flagIn = false;
    char letterIn = 0;
    int16_t smallIn = 0;
    int32_t countIn = 0;
    std::string nameIn;
    Vector3f positionIn(0, 0, 0);
    // Starts with values that differ from the expected ones, so a component that is never assigned
    // would show.
    Quaternionf rotationIn(9, 9, 9, 9);
    NetworkViewID viewIn;
    BitstreamPacker reader(&stream, &receivedState, previous.data(), previous.size(), true);
    reader.PackBool(flagIn);
    reader.PackChar(letterIn);
    reader.PackShort(smallIn);
    reader.PackInt(countIn);
    reader.PackString(nameIn);
    reader.PackVector3(positionIn, 0.01f);
    reader.PackQuaternion(rotationIn, 0.01f);
    reader.PackViewID(viewIn);
    EXPECT_TRUE(reader.IsOk());
    // No bits left over means the reader took exactly the bits the writer produced, field by
    // field.
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    EXPECT_TRUE(flagIn);
    EXPECT_EQ(letterIn, 'a');
    EXPECT_EQ(smallIn, -3);
    EXPECT_EQ(countIn, 100);
    EXPECT_EQ(nameIn, "same");
    EXPECT_EQ(positionIn.y, 2.0f);
    EXPECT_EQ(rotationIn.w, 1.0f);
    EXPECT_EQ(viewIn, view);
    // Each side uses its next state as the previous state of the following update. If they
    // differed, a 0 bit would stand for different values on the two sides.
    EXPECT_EQ(receivedState, sentState);
}

TEST(BitstreamPackerDelta, AStreamThatEndsBeforeAChangeBitKeepsThePreviousValuesAndClearsOk)
{
    Bytes previous;
    {
        BitstreamPacker seed(nullptr, &previous, nullptr, 0, false);
        seed.WriteStateInt(5);
        seed.WriteStateFloat(2.5f);
        seed.WriteStateString("abc");
    }
    BitStream stream;
    // Written by hand, this is what a delta writer sends for a changed int: the change bit, then
    // 32 bits. The stream ends there, so even the float's change bit is missing.
    stream.Write1();
    stream.WriteUInt32(9); // the int arrives; nothing after it
    Bytes next(previous.size(), 0);
    BitstreamPacker reader(&stream, &next, previous.data(), previous.size(), true);
    int32_t count = 0;
    float speed = 0;
    std::string name = "other";
    reader.PackInt(count);
    EXPECT_TRUE(reader.IsOk());
    reader.PackFloat(speed, 0.1f);
    // The string falls back as well. It starts as "other", so "abc" can only come from the
    // previous state.
    reader.PackString(name);
    EXPECT_FALSE(reader.IsOk());
    EXPECT_EQ(count, 9);
    EXPECT_EQ(speed, 2.5f);
    EXPECT_EQ(name, "abc");
}

TEST(BitstreamPackerDelta, APreviousStateShorterThanTheValuesGivesZeros)
{
    // Four bytes are needed for an int, so these two are not used at all. Read as part of a value
    // they would give 7, and packing 0 would count as a change.
    const Bytes previous{7, 0}; // half an int
    Bytes next;
    BitStream stream;
    BitstreamPacker writer(&stream, &next, previous.data(), previous.size(), false);
    int32_t zero = 0;
    float zeroFloat = 0.0f;
    writer.PackInt(zero);
    writer.PackFloat(zeroFloat, 0.5f);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 2u) << "both equal the missing previous values, 0";
    EXPECT_FALSE(writer.HasChanged());
}

TEST(BitstreamPackerPlain, AStringIsEncodedAsWithDeltaAfterItsChangeBit)
{
    std::string text = "hello";
    BitStream plain;
    BitstreamPacker plainPacker(&plain, false);
    plainPacker.PackString(text);
    BitStream expected;
    // Encodes the text directly with the same limit the packer's output is measured against, which
    // gives the reference bits.
    StringCompressor::EncodeString("hello", 4096, expected);
    ASSERT_EQ(plain.GetNumberOfBitsUsed(), expected.GetNumberOfBitsUsed());
    EXPECT_EQ(0, std::memcmp(plain.GetData(), expected.GetData(), expected.GetNumberOfBytesUsed()));

    Bytes next;
    BitStream delta;
    BitstreamPacker deltaPacker(&delta, &next, nullptr, 0, false);
    deltaPacker.PackString(text);
    EXPECT_EQ(delta.GetNumberOfBitsUsed(), 1 + expected.GetNumberOfBitsUsed());
    // Once the change bit is skipped, the rest is an ordinary plain string, so a packer without
    // delta can read it.
    delta.IgnoreBits(1);
    std::string back;
    BitstreamPacker reader(&delta, true);
    reader.PackString(back);
    EXPECT_EQ(back, "hello");
}

// A failed string read empties the text and leaves IsOk true, so callers can't detect it through
// IsOk. A failed int keeps its old value and clears IsOk, and a failed view id clears IsOk and
// becomes unassigned.
TEST(BitstreamPackerPlain, ReadsPastTheEndClearOkButABadStringOnlyEmptiesIt)
{
    BitStream empty;
    BitstreamPacker reader(&empty, true);
    std::string text = "kept?";
    reader.PackString(text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.IsOk());
    int32_t value = 4;
    reader.PackInt(value);
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(reader.IsOk());

    const uint8_t two[2] = {1, 2};
    BitStream shortBlock(two, 2);
    BitstreamPacker blockReader(&shortBlock, true);
    uint8_t block[3] = {};
    blockReader.PackBytes(block, 3);
    EXPECT_FALSE(blockReader.IsOk());

    BitStream viewStream;
    BitstreamPacker viewReader(&viewStream, true);
    NetworkViewID view = NetworkViewID::SceneID(4);
    viewReader.PackViewID(view);
    EXPECT_FALSE(viewReader.IsOk());
    EXPECT_EQ(view, NetworkViewID::GetUnassigned());
}
} // namespace

/*
 * Checks that a NetMessageQueue gives its messages back first in, first out, with fields, targets
 * and bytes intact. Messages are pushed, sometimes moved to another queue by Append or Swap, and
 * then popped and compared. The helpers build messages whose port tells them apart, so a drained
 * queue can be compared as a plain list of "port:bytes" texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/NetKit/NetMessageQueue.h"

namespace
{
NetQueuedMessage Addressed(uint16_t port, uint64_t guid, uint8_t channel = 0, uint32_t flags = 0)
{
    NetQueuedMessage message;
    message.address.binaryAddress = 0x0100007Fu;
    message.address.port = port;
    message.guid.g = guid;
    message.channel = channel;
    message.flags = flags;
    return message;
}

std::string BytesOf(const NetQueuedMessage& message)
{
    return std::string(reinterpret_cast<const char*>(message.data), message.length);
}

// The port doubles as the guid, so one number identifies the message.
void PushText(NetMessageQueue& queue, uint16_t port, const std::string& text)
{
    queue.Push(Addressed(port, port), reinterpret_cast<const uint8_t*>(text.data()),
               static_cast<uint32_t>(text.size()));
}

// Pops every waiting message as "port:bytes".
std::vector<std::string> Drain(NetMessageQueue& queue)
{
    std::vector<std::string> out;
    NetQueuedMessage message;
    // BytesOf copies the payload into a string before the next Pop overwrites message, so the list
    // does not depend on how long the queue keeps its bytes.
    while (queue.Pop(message))
        out.push_back(std::to_string(message.address.port) + ":" + BytesOf(message));
    return out;
}
} // namespace

TEST(NetMessageQueue, MessagesComeOutInOrderWithTheirFieldsAndBytesOfAnyLength)
{
    NetMessageQueue queue;
    const std::string large(3000, 'x');
    queue.Push(Addressed(7, 70, 3, 1), reinterpret_cast<const uint8_t*>("abc"), 3);
    // A null pointer with length 0 is a valid message: it counts and comes out in its turn.
    queue.Push(Addressed(8, 80), nullptr, 0);
    uint8_t* copy = queue.Push(Addressed(9, 90), reinterpret_cast<const uint8_t*>(large.data()), 3000);
    copy[0] = 'y'; // the queued copy may be changed in place
    EXPECT_EQ(queue.Count(), 3u);

    NetQueuedMessage message;
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(message.address.port, 7);
    EXPECT_EQ(message.guid.g, 70u);
    EXPECT_EQ(message.channel, 3);
    EXPECT_EQ(message.flags, 1u);
    EXPECT_EQ(BytesOf(message), "abc");
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(message.guid.g, 80u);
    EXPECT_EQ(message.length, 0u);
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(BytesOf(message), "y" + large.substr(1));
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.Pop(message));

    // Emptied, it starts again from the front.
    PushText(queue, 1, "again");
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"1:again"}));
}

TEST(NetMessageQueue, AppendAndSwapHandOverOnlyWhatIsStillWaitingInOrder)
{
    NetMessageQueue source;
    PushText(source, 1, "one");
    PushText(source, 2, "two");
    PushText(source, 3, "three");
    NetQueuedMessage first;
    // Taking "one" out first leaves the source partly read, so Append and Swap must start at the
    // first waiting message, not at the first ever pushed.
    ASSERT_TRUE(source.Pop(first));

    NetMessageQueue target;
    PushText(target, 9, "own");
    // Append copies and leaves the source as it was, which is why the Swap below still finds "two"
    // and "three" there.
    target.Append(source);
    EXPECT_EQ(target.Count(), 3u);
    EXPECT_EQ(Drain(target), (std::vector<std::string>{"9:own", "2:two", "3:three"}));

    NetMessageQueue taken;
    taken.Swap(source);
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(Drain(taken), (std::vector<std::string>{"2:two", "3:three"}));
}

TEST(NetMessageQueue, ASendToSeveralTargetsKeepsThemInOrderAndTheRecordsAroundItWhole)
{
    // Records of every length, one with targets among them, through a swap and an append: each comes out
    // with its own fields, targets and bytes.
    NetMessageQueue queue;
    NetAddress targets[3];
    for (int i = 0; i < 3; ++i)
        targets[i] = Addressed(static_cast<uint16_t>(100 + i), 0).address;
    PushText(queue, 1, "a");
    // Port 0 in the message itself is no destination here; the three targets carry ports 100 to
    // 102.
    queue.Push(Addressed(0, 5, 2, 4), targets, 3, reinterpret_cast<const uint8_t*>("state"), 5);
    PushText(queue, 2, "bcdefg");

    NetMessageQueue moved;
    moved.Swap(queue);
    NetMessageQueue joined;
    // A record already in place makes Append put the others at new positions, so the targets and
    // bytes read back must follow the move.
    PushText(joined, 9, "xyz");
    joined.Append(moved);
    EXPECT_EQ(joined.Count(), 4u);

    NetQueuedMessage message;
    ASSERT_TRUE(joined.Pop(message));
    EXPECT_EQ(BytesOf(message), "xyz");
    EXPECT_EQ(message.targetCount, 0u);
    EXPECT_EQ(message.targets, nullptr);
    ASSERT_TRUE(joined.Pop(message));
    EXPECT_EQ(BytesOf(message), "a");
    ASSERT_TRUE(joined.Pop(message));
    EXPECT_EQ(BytesOf(message), "state");
    EXPECT_EQ(message.guid.g, 5u);
    EXPECT_EQ(message.channel, 2);
    EXPECT_EQ(message.flags, 4u);
    ASSERT_EQ(message.targetCount, 3u);
    ASSERT_NE(message.targets, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(message.targets[i], targets[i]) << i;
    ASSERT_TRUE(joined.Pop(message));
    EXPECT_EQ(message.address.port, 2);
    EXPECT_EQ(BytesOf(message), "bcdefg");
    EXPECT_FALSE(joined.Pop(message));
}

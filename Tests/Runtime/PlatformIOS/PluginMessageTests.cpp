#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/PlatformIOS/PluginMessageDelivery.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<std::string> s_Delivered;
PluginMessageQueue* s_Queue = nullptr;

PluginMessageResult Record(const PluginMessage& message)
{
    s_Delivered.push_back(message.objectName + "." + message.methodName + "(" + message.argument.stringValue + ")");
    // A script answering "Ping" sends its own message from inside the drain.
    if (message.methodName == "Ping")
    {
        PluginMessage pong;
        pong.objectName = message.objectName;
        pong.methodName = "Pong";
        s_Queue->Push(&pong, 1);
    }
    return message.objectName == "Missing"
               ? kPluginMessageObjectNotFound
               : (message.methodName == "Nope" ? kPluginMessageNoReceiver : kPluginMessageDelivered);
}

PluginMessage Message(const char* object, const char* method)
{
    PluginMessage message;
    message.objectName = object;
    message.methodName = method;
    return message;
}

class PluginMessageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Delivered.clear();
        s_Queue = &queue;
    }
    PluginMessageQueue queue;
};
} // namespace

TEST_F(PluginMessageTest, AMessageSentDuringTheDrainArrivesInTheSameDrain)
{
    const PluginMessage first[] = {Message("Hero", "Ping"), Message("Hero", "Second")};
    queue.Push(first, 2);
    DeliverPluginMessages(queue, &Record);
    EXPECT_EQ(s_Delivered, (std::vector<std::string>{"Hero.Ping()", "Hero.Second()", "Hero.Pong()"}));
    EXPECT_EQ(queue.Count(), 0u);

    s_Delivered.clear();
    DeliverPluginMessages(queue, &Record);
    EXPECT_TRUE(s_Delivered.empty()) << "an empty queue delivers nothing";
}

TEST_F(PluginMessageTest, AMessageFromAWorkerThreadArrivesInTheNextFrame)
{
    std::atomic<bool> sent{false};
    std::thread worker(
        [&]
        {
            PluginMessage message = Message("Store", "OnPurchase");
            message.argument.kind = PluginMessageArgument::kString;
            message.argument.stringValue = "gems";
            queue.Push(&message, 1);
            sent = true;
        });
    worker.join();
    ASSERT_TRUE(sent);
    DeliverPluginMessages(queue, &Record);
    EXPECT_EQ(s_Delivered, std::vector<std::string>{"Store.OnPurchase(gems)"});
}

TEST_F(PluginMessageTest, SendersOnManyThreadsNeverWaitForScriptsAndLoseNothing)
{
    // The receiver runs while other threads keep pushing: with the queue locked during delivery they
    // would stall; here every message is delivered exactly once across the drains.
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 250; ++i)
                {
                    PluginMessage message = Message("Counter", "Add");
                    message.argument.stringValue = std::to_string(t * 1000 + i);
                    queue.Push(&message, 1);
                }
            });
    size_t drains = 0;
    while (s_Delivered.size() < 1000 && drains < 100000)
    {
        DeliverPluginMessages(queue, &Record);
        ++drains;
    }
    for (std::thread& sender : senders)
        sender.join();
    DeliverPluginMessages(queue, &Record);
    EXPECT_EQ(s_Delivered.size(), 1000u);
}

TEST_F(PluginMessageTest, MissingObjectsAndReceiversAreReportedAndDropped)
{
    LogCapture log;
    const PluginMessage messages[] = {Message("Missing", "Any"), Message("Hero", "Nope"), Message("Hero", "Fine")};
    queue.Push(messages, 3);
    DeliverPluginMessages(queue, &Record);
    EXPECT_TRUE(log.Contains("SendMessage: object Missing not found!"));
    EXPECT_TRUE(log.Contains("SendMessage: object Hero does not have receiver for function Nope!"));
    EXPECT_EQ(s_Delivered.size(), 3u);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(PluginMessageTest, TheScriptReceiverFindsNoObjectWithoutAScene)
{
    LogCapture log;
    const PluginMessage message = Message("/Root/Child", "OnEvent");
    queue.Push(&message, 1);
    DeliverPluginMessages(queue);
    EXPECT_TRUE(log.Contains("SendMessage: object /Root/Child not found!"));
}

TEST(SendPluginMessage, QueuesATextMessageAndRefusesANullText)
{
    LogCapture log;
    std::vector<PluginMessage> taken;
    GetPluginMessageQueue().TakeAll(taken);
    SendPluginMessage(nullptr, "OnText", "hello");
    SendPluginMessage("Hero", "OnText", nullptr);
    EXPECT_TRUE(log.Contains("the message text is null"));
    ASSERT_TRUE(GetPluginMessageQueue().TakeAll(taken));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].objectName, "");
    EXPECT_EQ(taken[0].argument.kind, PluginMessageArgument::kString);
    EXPECT_EQ(taken[0].argument.stringValue, "hello");
    EXPECT_EQ(taken[0].argument.integerValue, -1);
    EXPECT_EQ(taken[0].argument.floatValue, -1.0f);
    EXPECT_EQ(&GetPluginMessageQueue(), &GetPluginMessageQueue());
}

TEST_F(PluginMessageTest, ControlCharactersInNamesCannotForgeConsoleLines)
{
    LogCapture log;
    const PluginMessage missing = Message("Missing\nSendMessage: forged", "Any");
    queue.Push(&missing, 1);
    DeliverPluginMessages(queue, [](const PluginMessage&) { return kPluginMessageObjectNotFound; });
    const PluginMessage unknown = Message("Hero", "Nope\r\x1b[2J");
    queue.Push(&unknown, 1);
    DeliverPluginMessages(queue, [](const PluginMessage&) { return kPluginMessageNoReceiver; });
    EXPECT_TRUE(log.Contains("SendMessage: object Missing?SendMessage: forged not found!"));
    EXPECT_TRUE(log.Contains("does not have receiver for function Nope??[2J!"));
    EXPECT_FALSE(log.Contains("\n SendMessage: forged"));
}

TEST_F(PluginMessageTest, NestedArrayArgumentsAreCopiedToTheFullDepth)
{
    PluginMessage message = Message("Hero", "OnArray");
    message.argument.kind = PluginMessageArgument::kArray;
    PluginMessageArgument inner;
    inner.kind = PluginMessageArgument::kArray;
    PluginMessageArgument leaf;
    leaf.kind = PluginMessageArgument::kString;
    leaf.stringValue = "deep";
    inner.arrayValue.push_back(leaf);
    message.argument.arrayValue.push_back(inner);
    queue.Push(&message, 1);
    message.argument.arrayValue.clear(); // the sender frees its value

    std::vector<PluginMessage> taken;
    ASSERT_TRUE(queue.TakeAll(taken));
    ASSERT_EQ(taken[0].argument.arrayValue.size(), 1u);
    ASSERT_EQ(taken[0].argument.arrayValue[0].arrayValue.size(), 1u);
    EXPECT_EQ(taken[0].argument.arrayValue[0].arrayValue[0].stringValue, "deep");
}

#include <gtest/gtest.h>

#include <cstring>

#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/LegacyNetworking/IcmpEcho.h"
#include "Runtime/LegacyNetworking/PingTime.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(IcmpEcho, TheChecksumFollowsRfc1071)
{
    // The example of RFC 1071 section 3: the folded sum is 0xddf2 in network order, so the checksum
    // is 0x220d.
    const uint8_t example[8] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    const uint16_t checksum = InternetChecksum(example, sizeof(example));
    uint8_t stored[2];
    std::memcpy(stored, &checksum, 2);
    EXPECT_EQ(stored[0], 0x22);
    EXPECT_EQ(stored[1], 0x0d);
    // An odd byte counts as the first byte of a word.
    const uint8_t odd[3] = {0x00, 0x01, 0xf2};
    const uint8_t padded[4] = {0x00, 0x01, 0xf2, 0x00};
    EXPECT_EQ(InternetChecksum(odd, 3), InternetChecksum(padded, 4));
}

TEST(IcmpEcho, TheRequestIsAnEchoOf55LettersXThatChecksToZero)
{
    uint8_t request[kIcmpEchoSize];
    BuildEchoRequest(request);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(request[i], 0) << "identifier and sequence";
    for (int i = 8; i < 63; ++i)
        EXPECT_EQ(request[i], 'X');
    EXPECT_EQ(InternetChecksum(request, sizeof(request)), 0);
}

// Runs the job on an engine thread, as the network manager's ping worker does, and waits for done.
bool RunPing(PingTime* ping, uint32_t timeoutMs)
{
    Thread worker;
    ping->Retain(); // the thread's reference
    worker.Run(PingJob, ping);
    const uint64_t until = NetPeer::GetTime() + timeoutMs;
    while (!ping->IsDone() && NetPeer::GetTime() < until)
        NetPeer::Sleep(5);
    worker.WaitForExit();
    return ping->IsDone();
}

TEST(PingJob, APingToLoopbackEndsDone)
{
    PingTime* ping = new PingTime("127.0.0.1");
    EXPECT_FALSE(ping->IsDone());
    EXPECT_EQ(ping->GetTime(), -1);
    ASSERT_TRUE(RunPing(ping, 5000));
    // Without permission for ICMP datagram sockets the ping still ends, with time -1.
    EXPECT_GE(ping->GetTime(), -1);
    EXPECT_LT(ping->GetTime(), 1000);
    EXPECT_EQ(ping->GetAddress(), "127.0.0.1");
    ping->Release();
}

TEST(PingJob, EveryFailureEndsDoneWithTimeMinusOne)
{
    LogCapture log;
    for (const char* address : {"", "not an address"})
    {
        PingTime* ping = new PingTime(address);
        ping->SetTime(12);
        ASSERT_TRUE(RunPing(ping, 5000)) << address;
        EXPECT_EQ(ping->GetTime(), -1) << address;
        ping->Release();
    }
    EXPECT_TRUE(log.Contains("No IP present in PingTime structure."));
}

TEST(PingJob, TheScriptMayDropItsPingWhileTheThreadWorks)
{
    PingTime* ping = new PingTime("127.0.0.1");
    Thread worker;
    ping->Retain();
    worker.Run(PingJob, ping);
    ping->Release(); // the script's reference; the thread's keeps the object alive
    worker.WaitForExit();
}
} // namespace

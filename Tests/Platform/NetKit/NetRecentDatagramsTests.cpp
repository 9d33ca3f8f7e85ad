// The record of a host's last 4096 datagrams: a repeat of one of them is found, an older one is not,
// and nothing that differs by a byte, a length or its sender counts as a repeat; no sender can aim its
// datagrams at one slot of a record's index.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "Platform/NetKit/NetPeerInternals.h"

namespace
{
const uint32_t kHost = 0x0100007Fu;

// A datagram of `length` bytes numbered n: its bytes spell n, so that any two numbers differ.
std::vector<uint8_t> Numbered(uint32_t n, size_t length = 23)
{
    std::vector<uint8_t> bytes(length, 0xAB);
    for (size_t i = 0; i < 4 && i < length; ++i)
        bytes[i] = static_cast<uint8_t>(n >> (8 * i));
    return bytes;
}

bool Seen(NetRecentDatagrams& recent, const std::vector<uint8_t>& bytes, uint16_t port = 5000)
{
    return recent.SeenBefore(kHost, port, bytes.data(), bytes.size());
}
} // namespace

TEST(NetRecentDatagrams, ARepeatOfOneOfTheLast4096IsFoundAndAnOlderOneIsNot)
{
    // Many times the remembered number, so that the oldest are forgotten again and again all over the table.
    NetRecentDatagrams recent;
    const uint32_t total = 5 * 4096 + 123;
    for (uint32_t n = 0; n < total; ++n)
        ASSERT_FALSE(Seen(recent, Numbered(n))) << "datagram " << n << " came for the first time";
    // A repeat changes nothing, so all of the last 4096 are asked for, newest first.
    for (uint32_t n = total; n-- > total - 4096;)
        EXPECT_TRUE(Seen(recent, Numbered(n))) << "datagram " << n;
    // The one before them was forgotten: it is taken as new (and remembered, forgetting the oldest kept).
    EXPECT_FALSE(Seen(recent, Numbered(total - 4097)));
    EXPECT_FALSE(Seen(recent, Numbered(total - 4096)));
}

TEST(NetRecentDatagrams, OnlyTheSameBytesFromTheSameSenderAreARepeat)
{
    NetRecentDatagrams recent;
    std::vector<uint8_t> sent = Numbered(7, 43);
    ASSERT_FALSE(Seen(recent, sent));
    EXPECT_TRUE(Seen(recent, sent));
    EXPECT_FALSE(Seen(recent, sent, 5001)) << "another port";
    EXPECT_FALSE(recent.SeenBefore(kHost + 1, 5000, sent.data(), sent.size())) << "another host";
    struct Change
    {
        const char* what;
        size_t at;
    };
    // A byte changed in the first word, in a middle one and in the last few, past the whole words.
    for (const Change& change : {Change{"first", 1}, Change{"middle", 17}, Change{"tail", 41}})
    {
        std::vector<uint8_t> other = sent;
        other[change.at] ^= 0x01;
        EXPECT_FALSE(Seen(recent, other)) << change.what;
    }
    std::vector<uint8_t> longer = sent;
    longer.push_back(0);
    EXPECT_FALSE(Seen(recent, longer)) << "one zero byte more";
    EXPECT_FALSE(recent.SeenBefore(kHost, 5000, sent.data(), 40)) << "a prefix of whole words";
    EXPECT_FALSE(recent.SeenBefore(kHost, 5000, sent.data(), 0)) << "nothing";
    EXPECT_TRUE(recent.SeenBefore(kHost, 5000, sent.data(), 0)) << "nothing again";
}

TEST(NetRecentDatagrams, NewDatagramsRepeatsAndOnesJustForgottenInAnyMixAreToldApartAsTheyCame)
{
    // Against a plain list of the last 4096 datagrams that came for the first time: repeats of every age
    // within them (which change nothing), ones just past them and new ones, drawn at random, so that the
    // forgetting happens from every state of the record.
    NetRecentDatagrams recent;
    std::deque<uint32_t> window;
    std::set<uint32_t> inWindow;
    std::vector<uint32_t> came; // every datagram taken as new, in order
    std::mt19937 random(254);
    uint32_t nextNew = 0;
    for (int step = 0; step < 60000; ++step)
    {
        const uint32_t draw = random() % 10;
        uint32_t n = nextNew;
        if (draw < 4 && !window.empty())
            n = window[random() % window.size()];
        else if (draw < 6 && came.size() > window.size())
            n = came[random() % (came.size() - window.size())]; // forgotten
        const bool repeat = inWindow.count(n) != 0;
        ASSERT_EQ(Seen(recent, Numbered(n)), repeat) << "datagram " << n << " at step " << step;
        if (repeat)
            continue;
        nextNew += n == nextNew ? 1 : 0;
        came.push_back(n);
        window.push_back(n);
        inWindow.insert(n);
        if (window.size() > 4096)
        {
            inWindow.erase(window.front());
            window.pop_front();
        }
    }
}

TEST(NetRecentDatagrams, DatagramsMadeToShareOneRecordsSlotSpreadOverAnothersIndex)
{
    // A sender who could compute a record's hash could send datagrams that all start their probe in one
    // slot, so that every look-up walks the whole run. Made against one record (what an attacker would
    // have if the hash had no secret), 200 such datagrams spread over another record's index as any
    // others would.
    NetRecentDatagrams known;
    NetRecentDatagrams attacked;
    const std::vector<uint8_t> probe = Numbered(0);
    const size_t target = NetRecentDatagrams::HomeOf(known.HashOf(kHost, 5000, probe.data(), probe.size()));
    std::vector<std::vector<uint8_t>> crafted;
    for (uint32_t n = 0; crafted.size() < 200; ++n)
    {
        std::vector<uint8_t> bytes = Numbered(n);
        if (NetRecentDatagrams::HomeOf(known.HashOf(kHost, 5000, bytes.data(), bytes.size())) == target)
            crafted.push_back(bytes);
    }
    std::set<size_t> homes;
    for (const std::vector<uint8_t>& bytes : crafted)
        homes.insert(NetRecentDatagrams::HomeOf(attacked.HashOf(kHost, 5000, bytes.data(), bytes.size())));
    // 200 draws over 8192 slots: about 198 distinct on average; far fewer only by a shared key.
    EXPECT_GT(homes.size(), 180u);
}

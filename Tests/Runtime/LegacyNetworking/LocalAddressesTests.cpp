#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct FakeInterface
{
    const char* address;
    bool up;
    int family;
};

// An interface list the tests make up; the source hands it out and checks it comes back.
struct FakeInterfaceList
{
    std::vector<ifaddrs> entries;
    std::vector<sockaddr_in> addresses;
    std::vector<std::string> names;
};

FakeInterfaceList* g_List = nullptr;
bool g_Released = false;

int GetFake(ifaddrs** list)
{
    *list = g_List && !g_List->entries.empty() ? g_List->entries.data() : nullptr;
    return 0;
}

void ReleaseFake(ifaddrs*)
{
    g_Released = true;
}

const InterfaceListSource kFakeSource = {GetFake, ReleaseFake};

class LocalAddressesTest : public ::testing::Test
{
  protected:
    void Use(const std::vector<FakeInterface>& interfaces)
    {
        m_List.entries.assign(interfaces.size(), ifaddrs());
        m_List.addresses.assign(interfaces.size(), sockaddr_in());
        m_List.names.clear();
        for (size_t i = 0; i < interfaces.size(); ++i)
            m_List.names.push_back("if" + std::to_string(i));
        for (size_t i = 0; i < interfaces.size(); ++i)
        {
            sockaddr_in& address = m_List.addresses[i];
            address.sin_family = static_cast<sa_family_t>(interfaces[i].family);
            inet_pton(AF_INET, interfaces[i].address, &address.sin_addr);
            ifaddrs& entry = m_List.entries[i];
            entry.ifa_name = &m_List.names[i][0];
            entry.ifa_flags = interfaces[i].up ? IFF_UP : 0;
            entry.ifa_addr = reinterpret_cast<sockaddr*>(&address);
            entry.ifa_next = i + 1 < interfaces.size() ? &m_List.entries[i + 1] : nullptr;
        }
        g_List = &m_List;
        g_Released = false;
    }
    void TearDown() override { g_List = nullptr; }

    std::vector<std::string> List()
    {
        char buffer[kInterfaceAddressBufferSize];
        std::memset(buffer, 0x7f, sizeof(buffer));
        const int count = GetInterfaceAddresses(buffer, kFakeSource);
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i)
            result.push_back(buffer + i * kInterfaceAddressSlot);
        for (int i = count * kInterfaceAddressSlot; i < kInterfaceAddressBufferSize; ++i)
            EXPECT_EQ(buffer[i], 0) << "unused slots are cleared";
        return result;
    }

    FakeInterfaceList m_List;
};

TEST_F(LocalAddressesTest, LoopbackIsLeftOutAndItsSlotUsedAgain)
{
    Use({{"127.0.0.1", true, AF_INET}, {"192.168.1.5", true, AF_INET}});
    EXPECT_EQ(List(), (std::vector<std::string>{"192.168.1.5"}));
    EXPECT_TRUE(g_Released);
}

TEST_F(LocalAddressesTest, OnlyInterfacesThatAreUpWithIPv4CountAndTenAtMost)
{
    std::vector<FakeInterface> interfaces = {{"10.0.0.9", false, AF_INET}, {"10.0.0.8", true, AF_INET6}};
    static const char* const kEleven[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.6",
                                          "10.0.0.7", "10.0.1.1", "10.0.1.2", "10.0.1.3", "10.0.1.4"};
    for (const char* address : kEleven)
        interfaces.push_back({address, true, AF_INET});
    Use(interfaces);
    const std::vector<std::string> listed = List();
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed.front(), "10.0.0.1");
    EXPECT_EQ(listed.back(), "10.0.1.3");
}

TEST_F(LocalAddressesTest, WithoutANetworkTheLocalAddressIsAllZeros)
{
    Use({});
    // A broadcast address refuses a connect without the broadcast option, as a machine without
    // a route refuses any.
    EXPECT_EQ(GetLocalIP("255.255.255.255", kFakeSource), "0.0.0.0");
    Use({{"127.0.0.1", true, AF_INET}, {"192.168.1.5", true, AF_INET}});
    EXPECT_EQ(GetLocalIP("255.255.255.255", kFakeSource), "192.168.1.5") << "the first interface address";
    EXPECT_EQ(GetLocalIP("127.0.0.1", kFakeSource), "127.0.0.1") << "the route's own address";
}

TEST_F(LocalAddressesTest, APublicAddressIsOneOutsideThePrivateRanges)
{
    struct Case
    {
        const char* address;
        bool isPublic;
    };
    const Case cases[] = {{"10.0.0.1", false},      {"10.255.255.254", false}, {"169.254.0.1", false},
                          {"172.16.0.1", false},    {"172.31.255.254", false}, {"172.32.0.1", true},
                          {"172.15.255.255", true}, {"192.168.0.1", false},    {"192.168.255.254", false},
                          {"127.0.0.1", false},     {"8.8.8.8", true},         {"192.169.0.1", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPublicAddress(c.address), c.isPublic) << c.address;

    Use({});
    EXPECT_FALSE(HavePublicAddress(kFakeSource));
    Use({{"192.168.1.5", true, AF_INET}, {"10.1.1.1", true, AF_INET}});
    EXPECT_FALSE(HavePublicAddress(kFakeSource));
    Use({{"192.168.1.5", true, AF_INET}, {"93.184.216.34", true, AF_INET}});
    EXPECT_TRUE(HavePublicAddress(kFakeSource));
}

TEST(ResolveDefaultAddress, OnlyAnAddressWithoutIPIsResolvedAndThePortStays)
{
    NetAddress address;
    address.binaryAddress = 0;
    address.port = 23466;
    ResolveDefaultAddress(address, "127.0.0.1", "unused", "no master server");
    EXPECT_EQ(address.ToString(), "127.0.0.1:23466");

    NetAddress set;
    set.FromString("10.1.2.3:5");
    ResolveDefaultAddress(set, "127.0.0.1", "unused", "no master server");
    EXPECT_EQ(set.ToString(), "10.1.2.3:5");

    LogCapture log;
    NetAddress unresolved;
    unresolved.binaryAddress = 0;
    ResolveDefaultAddress(unresolved, "", "127.0.0.1", "Could not resolve the facilitator");
    EXPECT_TRUE(log.Contains("Could not resolve the facilitator"));
    EXPECT_EQ(unresolved.binaryAddress, 0u) << "the alternative host is not consulted";
}
} // namespace

#include "Tests/Platform/NetKit/UdpRelay.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
uint64_t NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

sockaddr_in LoopbackAddress(uint16_t port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}
} // namespace

UdpRelay::UdpRelay(uint16_t serverPort) : m_ServerPort(serverPort)
{
    m_Socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof(address);
    if (m_Socket >= 0 && bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_Port = ntohs(address.sin_port);
    m_Thread = std::thread([this] { Run(); });
}

UdpRelay::~UdpRelay()
{
    m_Stop = true;
    m_Thread.join();
    if (m_Socket >= 0)
        close(m_Socket);
}

void UdpRelay::SetRule(Rule rule)
{
    std::lock_guard<std::mutex> lock(m_RuleLock);
    m_Rule = std::move(rule);
}

void UdpRelay::Run()
{
    std::vector<uint8_t> buffer(65536);
    while (!m_Stop && m_Socket >= 0)
    {
        pollfd wait = {m_Socket, POLLIN, 0};
        poll(&wait, 1, 1);
        sockaddr_in from = {};
        socklen_t length = sizeof(from);
        const ssize_t got =
            recvfrom(m_Socket, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        if (got > 0)
        {
            const bool toServer = ntohs(from.sin_port) != m_ServerPort;
            if (toServer)
                m_ClientPort = ntohs(from.sin_port);
            std::vector<uint8_t> datagram(buffer.begin(), buffer.begin() + got);
            Fate fate;
            {
                std::lock_guard<std::mutex> lock(m_RuleLock);
                if (m_Rule)
                    fate = m_Rule(toServer, datagram);
            }
            if (!fate.drop)
                m_Held.push_back({NowMs() + static_cast<uint64_t>(fate.delayMs), toServer, std::move(datagram)});
        }
        const uint64_t now = NowMs();
        for (size_t i = 0; i < m_Held.size();)
        {
            if (m_Held[i].dueMs > now)
            {
                ++i;
                continue;
            }
            const sockaddr_in to = LoopbackAddress(m_Held[i].toServer ? m_ServerPort : m_ClientPort);
            sendto(m_Socket, m_Held[i].bytes.data(), m_Held[i].bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof(to));
            m_Held.erase(m_Held.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

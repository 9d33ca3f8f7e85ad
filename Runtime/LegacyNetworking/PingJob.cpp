// The ping thread's body: one ICMP echo over a datagram socket, measured on the kit's clock.
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/IcmpEcho.h"
#include "Runtime/LegacyNetworking/PingTime.h"

namespace
{
// Every way out of the job ends the ping: a script polling isDone must see it end, with time -1 when
// it failed (no ICMP permission is common).
void FinishPing(PingTime& ping, int time)
{
    ping.SetTime(time);
    ping.SetDone(true);
    ping.Release();
}

void FailPing(PingTime& ping, const char* message, int sock)
{
    std::perror(message);
    if (sock >= 0)
        close(sock);
    FinishPing(ping, -1);
}
} // namespace

void* PingJob(void* pingTime)
{
    PingTime& ping = *static_cast<PingTime*>(pingTime);
    ping.SetTime(-1);
    ping.SetDone(false);
    const std::string address = ping.GetAddress();
    if (address.empty())
    {
        NORVO_ERROR("No IP present in PingTime structure.");
        FinishPing(ping, -1);
        return nullptr;
    }

    const int sock = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (sock < 0)
    {
        FailPing(ping, "Ping: Error creating socket", -1);
        return nullptr;
    }
    timeval timeout = {1, 0};
    if (setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        FailPing(ping, "Ping: Error setting socket options", sock);
        return nullptr;
    }
    sockaddr_in remote = {};
    remote.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &remote.sin_addr) != 1 ||
        connect(sock, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)) != 0)
    {
        FailPing(ping, "Ping: Error during connect", sock);
        return nullptr;
    }

    uint8_t request[kIcmpEchoSize];
    BuildEchoRequest(request);
    const uint64_t sentAt = NetPeer::GetTime();
    if (send(sock, request, sizeof(request), 0) != static_cast<ssize_t>(sizeof(request)))
    {
        FailPing(ping, "Ping: Error sending ICMP packet", sock);
        return nullptr;
    }

    int time = -1;
    uint8_t reply[kIcmpEchoSize];
    const ssize_t received = recv(sock, reply, sizeof(reply), 0);
    if (received < 0)
    {
        std::perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    }
    else if (received == 0)
    {
        ConsolePrintf("Ping: Nothing to receive\n");
        close(sock);
        FinishPing(ping, -1);
        return nullptr;
    }
    else
    {
        time = static_cast<int>(NetPeer::GetTime() - sentAt);
    }
    if (close(sock) != 0)
        std::perror("Ping: Error closing socket");
    FinishPing(ping, time);
    return nullptr;
}

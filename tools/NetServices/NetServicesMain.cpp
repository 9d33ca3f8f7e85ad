// The networking services as programs: "norvo_net_services master [--port N] [--message TEXT]",
// "norvo_net_services facilitator [--port N]", "norvo_net_services proxy [--port N] [--relay-ports N]
// [--password TEXT]" and "norvo_net_services tester [--port N] [--nat-type T]" run until interrupted.
// Default ports: the master server 23466, the facilitator 50005, the proxy 10746, the connection
// tester 10737.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/NetKit/NetPeer.h"
#include "tools/NetServices/ConnectionTester.h"
#include "tools/NetServices/Facilitator.h"
#include "tools/NetServices/MasterServer.h"
#include "tools/NetServices/ProxyServer.h"

namespace
{
// Shared by the signal handler and the loop in Run; volatile sig_atomic_t is a type a handler may
// write.
volatile std::sig_atomic_t s_Stop = 0;

// Sets the flag and does no more, since little else is allowed in a handler. Run then returns and
// the service is destroyed in the normal way at the end of its block in main.
void Stop(int)
{
    s_Stop = 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: norvo_net_services master|facilitator|proxy|tester [--port N] [--message TEXT] "
                         "[--relay-ports N] [--password TEXT] [--nat-type 0-4]\n");
    // Bad arguments exit with 2, a service that cannot start with 1.
    return 2;
}

// A template because the services share no base class; it needs GetPort and Serve. Start must have
// succeeded first, as with port 0 the real number is known only then.
template <class Service> int Run(Service& service, const char* name)
{
    std::printf("%s listening on port %u\n", name, static_cast<unsigned>(service.GetPort()));
    // Output to a pipe or file is buffered, so without the flush the port line could stay unseen
    // while the service runs.
    std::fflush(stdout);
    while (!s_Stop)
    {
        service.Serve();
        // Keeps the loop from taking a whole processor core while no packets come in.
        NetPeer::Sleep(1);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string kind = argv[1];
    // An unknown kind also gets the tester's port here; it is turned away at the end of main.
    long port = kind == "master" ? 23466 : kind == "facilitator" ? 50005 : kind == "proxy" ? 10746 : 10737;
    long natType = 0;
    long relayPorts = 16;
    std::string message;
    std::string password;
    // Options are read as pairs of name and value, the same set for every service. One that the
    // chosen service has no use for is accepted and has no effect.
    for (int i = 2; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--message") == 0)
            message = argv[i + 1];
        else if (std::strcmp(argv[i], "--relay-ports") == 0)
            relayPorts = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--password") == 0)
            password = argv[i + 1];
        else if (std::strcmp(argv[i], "--nat-type") == 0)
            natType = std::strtol(argv[i + 1], nullptr, 10);
        else
            return Usage();
    }
    // Checked while the values are still long: after the casts below, 65536 would have become port
    // 0 and passed.
    if (port < 0 || port > 65535 || natType < 0 || natType > 4 || relayPorts < 0 || relayPorts > 65535)
        return Usage();
    // Installed before a service starts, so a signal during startup is kept in the flag and Run
    // returns without serving.
    std::signal(SIGINT, &Stop);
    std::signal(SIGTERM, &Stop);
    if (kind == "master")
    {
        MasterServer master;
        // Set before Start, so that the first peer to connect is greeted too.
        master.SetGreeting(message);
        if (!master.Start(static_cast<uint16_t>(port)))
            return 1;
        return Run(master, "master server");
    }
    if (kind == "facilitator")
    {
        Facilitator facilitator;
        if (!facilitator.Start(static_cast<uint16_t>(port)))
            return 1;
        return Run(facilitator, "facilitator");
    }
    if (kind == "proxy")
    {
        ProxyServer proxy;
        if (!proxy.Start(static_cast<uint16_t>(port), static_cast<uint16_t>(relayPorts), password))
            return 1;
        return Run(proxy, "proxy server");
    }
    if (kind == "tester")
    {
        ConnectionTester tester;
        if (!tester.Start(static_cast<uint16_t>(port), static_cast<uint8_t>(natType)))
            return 1;
        return Run(tester, "connection tester");
    }
    return Usage();
}

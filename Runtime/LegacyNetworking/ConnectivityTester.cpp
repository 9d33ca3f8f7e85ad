/*
 * Finds out whether this machine can be reached from outside by talking to a remote tester over a
 * network peer of its own. RunTest chooses between NAT detection (mode 1) and a public address
 * check (mode 2) and begins connecting; Update must then be called repeatedly, since it reads the
 * replies, starts the test proper once connected and notices the timeout. Mode 0 means no test is
 * running. The status holds the outcome: -1 while undecided, -2 after a failure, otherwise a
 * result, and it stays until another test or address replaces it.
 */
#include "Runtime/LegacyNetworking/ConnectivityTester.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"

namespace
{
// A test gives up after this many whole seconds, and a failed one is not tried again sooner.
const long kTestSeconds = 60;
const uint32_t kShutdownMs = 200;

// The status of each NAT type the detection reports (none, full cone, address restricted, port
// restricted, symmetric).
const int kNatTypeStatus[] = {2, 7, 8, 5, 6};
} // namespace

ConnectivityTester::ConnectivityTester(NetworkManager& manager, const NetAddress& testerAddress,
                                       const InterfaceListSource& interfaces)
    : m_Manager(manager), m_Peer(NetPeer::Create()), m_Address(testerAddress), m_Interfaces(interfaces)
{
    // The peer is given the address of a member, and the detection's result comes back as a packet
    // that Update reads from this same peer.
    m_Peer->AttachPlugin(&m_Detection);
}

ConnectivityTester::~ConnectivityTester()
{
    // Detached before the peer is destroyed, while the member is still alive, so the peer never
    // holds a pointer to a dead plugin.
    m_Peer->DetachPlugin(&m_Detection);
    NetPeer::Destroy(m_Peer);
}

// A result belongs to the tester that gave it, so a new address drops the old status and any
// running test. Clearing -2 also lifts the wait that RunTest imposes after a failure.
void ConnectivityTester::SetAddress(const NetAddress& address)
{
    m_Address = address;
    m_Status = -1;
    m_Mode = 0;
    m_Peer->Shutdown(kShutdownMs);
}

int ConnectivityTester::RunTest(bool natTest)
{
    const long now = NetworkWallClockSeconds();
    if (m_Status == -2)
    {
        // The wait counts from the start of the failed test, not from its failure: one that began
        // at 100 and failed at 105 blocks calls through 160 and may run again at 161. A test that
        // timed out has already used up its wait.
        if (now - m_StartTime <= kTestSeconds)
            return -2;
        m_StartTime = now;
        m_Status = -1;
    }
    // Calling again during a test only reports it as undecided; the start time is left alone, so
    // frequent polling cannot put off the timeout.
    if (m_Mode > 0)
        return -1;
    if (!m_Peer->IsActive() && !m_Peer->Startup(2, 1, 0, 0))
    {
        ReportLogMessage("Failed to initialize network connection before NAT test.", 0, "", 0, kLogModeError);
        return -2;
    }
    m_StartTime = now;
    const std::string address = m_Address.ToString(false);
    // NAT detection is used when no interface has a public address, or when the caller asks for it
    // despite having one.
    if (!HavePublicAddress(m_Interfaces) || natTest)
    {
        // On an open connection no acceptance message will arrive to trigger the test, so it is
        // started directly. The mode is set first because StartTest branches on it.
        if (m_Peer->IsConnected(m_Address))
        {
            m_Status = -1;
            m_Mode = 1;
            StartTest();
            return -1;
        }
        NetworkInfo(m_Manager, Format("Connecting to connection tester at %s", m_Address.ToString().c_str()));
        if (!m_Peer->Connect(address.c_str(), m_Address.port, "", 0))
        {
            ReportLogMessage("Failed to connect to connection tester during NAT test.", 0, "", 0, kLogModeError);
            return -2;
        }
        // From here Update carries the test on: the accepted connection makes it call StartTest,
        // which reads this mode.
        m_Status = -1;
        m_Mode = 1;
        return -1;
    }
    NetworkInfo(m_Manager, "Starting public address connection test.");
    // The public check asks the tester to reach the local game port, which needs a running server.
    // Without one the answer is 4 at once, with no connection made.
    if (!m_Manager.IsServer())
    {
        m_Status = 4;
        m_Mode = 0;
        m_Peer->Shutdown(kShutdownMs);
        return 4;
    }
    if (!m_Peer->Connect(address.c_str(), m_Address.port, "", 0))
    {
        ReportLogMessage("Failed to connect the connection tester.", 0, "", 0, kLogModeError);
        return -2;
    }
    m_Status = -1;
    m_Mode = 2;
    return -1;
}

void ConnectivityTester::StartTest()
{
    if (m_Mode == 1)
    {
        NetworkInfo(m_Manager, "Starting NAT connection test.");
        m_Detection.DetectNATType(m_Address);
        return;
    }
    // The request is the message id in one byte followed by the local port in 16 bits; the tester
    // is sent no IP address in it.
    BitStream request;
    request.WriteUInt8(kNetworkTesterPublicAddressRequest);
    request.WriteUInt16(static_cast<uint16_t>(m_Manager.GetLocalPort()));
    m_Peer->Send(request, kNetHighPriority, kNetReliable, 0, m_Address);
    NetworkInfo(m_Manager,
                Format("Connection Tester requesting test on external IP and port %d", m_Manager.GetLocalPort()));
}

// Ends a test whatever its outcome. Setting the mode to 0 also stops the packet loop in Update and
// lets RunTest begin another test.
void ConnectivityTester::Finish(int status)
{
    m_Status = status;
    m_Mode = 0;
    m_Peer->Shutdown(kShutdownMs);
}

void ConnectivityTester::ReachedPublicAddress()
{
    // Gives the same status as a detected NAT type of 0.
    Finish(2);
}

int ConnectivityTester::Update()
{
    // Strictly greater, in whole seconds: a test begun at 100 still runs at 160 and is ended at
    // 161. Checked before any packet is read, so a reply still waiting then is not considered.
    if (m_Mode > 0 && NetworkWallClockSeconds() - m_StartTime > kTestSeconds)
    {
        ReportLogMessage("Timeout during connection test", 0, "", 0, kLogModeLog);
        Finish(-2);
        return -2;
    }
    if (!m_Peer->IsActive() || m_Mode == 0)
        return m_Status;
    // The mode is tested again for each packet, because a case that calls Finish ends the test;
    // the current packet is still released below before the loop stops.
    while (m_Mode > 0)
    {
        NetPacket* packet = m_Peer->Receive();
        if (!packet)
            break;
        const std::string sender = packet->systemAddress.ToString();
        switch (packet->data[0])
        {
        case kNetConnectionRequestAccepted:
            StartTest();
            break;
        case kNetAlreadyConnected:
            NetworkInfo(m_Manager, "Already connected to connection tester, attempting to trigger new test.");
            StartTest();
            break;
        case kNetConnectionAttemptFailed:
            NetworkInfo(m_Manager, Format("Failed to connect to connection tester at %s", sender.c_str()));
            Finish(-2);
            break;
        case kNetNoFreeIncomingConnections:
            NetworkError(m_Manager, "The connection tester is not accepting new connections, test finished.");
            Finish(-2);
            break;
        case kNetDisconnectionNotification:
            NetworkInfo(m_Manager, "Disconnected from connection tester.");
            Finish(-2);
            break;
        case kNetConnectionLost:
            NetworkError(m_Manager, "Lost connection to connection tester.");
            Finish(-2);
            break;
        case kNetConnectionBanned:
            NetworkInfo(m_Manager, "The connection tester has banned this connection.");
            Finish(-2);
            break;
        case kNetNatTypeDetectionResult:
            // The length is checked before the type byte is read, and the type before it indexes
            // the table. Type 3 gives status 5, while type 5 is past the last entry and fails the
            // test.
            if (packet->length >= 2 && packet->data[1] < sizeof(kNatTypeStatus) / sizeof(kNatTypeStatus[0]))
                Finish(kNatTypeStatus[packet->data[1]]);
            else
            {
                NetworkError(m_Manager, "Connection Tester returned invalid NAT type.");
                Finish(-2);
            }
            break;
        case kNetworkTesterPublicAddressFailed:
            Finish(3);
            break;
        // An unknown message is logged but does not end the test, which goes on until a real
        // answer or the timeout.
        default:
            NetworkInfo(m_Manager, Format("Received invalid message type %d from connection tester at %s",
                                          packet->data[0], sender.c_str()));
            break;
        }
        m_Peer->DeallocatePacket(packet);
    }
    return m_Status;
}

// The network manager's side of the NAT facilitator (punch-through to a server known by its GUID) and
// of the connection tester.
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/LegacyNetworking/ConnectivityTester.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"

namespace
{

const char* const kFacilitatorResolveError =
    "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server "
    "with NAT punchthrough enabled";
const char* const kTesterResolveError = "Cannot resolve connection tester address, you must be connected to the "
                                        "internet before performing this or set the address to something accessible "
                                        "to you.";
} // namespace

// The early return keeps attach and detach paired: a second call with the same value must not
// attach the plugin twice or detach one that is not there.
void NetworkManager::SetUseNat(bool on)
{
    if (on == m_UseNat)
        return;
    m_UseNat = on;
    if (on)
        m_Peer->AttachPlugin(&m_NatPunchthrough);
    else
        m_Peer->DetachPlugin(&m_NatPunchthrough);
}

void NetworkManager::ResolveFacilitator()
{
    ResolveDefaultAddress(m_FacilitatorAddress, kDefaultServiceHost, nullptr, kFacilitatorResolveError);
}

// Resolves before it answers, so a caller may ask before any connect has needed the facilitator.
NetAddress NetworkManager::GetFacilitatorAddress()
{
    ResolveFacilitator();
    return m_FacilitatorAddress;
}

// Only starts the connect; kNetworkNoError means the request to the facilitator went out, not that
// the server was reached. The rest runs in HandleServicePacket: the facilitator accepts, OpenNAT
// is asked for the GUID, and a successful punch-through connects to the server with the password.
int NetworkManager::ConnectToGuid(const NetGuid& guid, int localPort, const std::string& password)
{
    SetUseNat(true);
    Disconnect(200, true);
    // The port's range is tested before the cast, which would otherwise wrap it: 70000 would
    // become port 4464.
    if (localPort < 0 || localPort > 0xFFFF || !m_Peer->Startup(2, 1, static_cast<uint16_t>(localPort), 0))
    {
        NetworkErrorAlways("Failed to initialize network connection before connecting.");
        return kNetworkCreateSocketOrThreadFailure;
    }
    ResolveFacilitator();
    const std::string facilitator = m_FacilitatorAddress.ToString();
    if (!m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, "", 0))
    {
        NetworkErrorAlways(Format("Failed to connect to NAT facilitator at %s\n", facilitator.c_str()));
        return kNetworkCreateSocketOrThreadFailure;
    }
    NetworkInfo(*this, Format("Sent connect request to facilitator at %s\n", facilitator.c_str()));
    if (!password.empty())
        m_ServerPassword = password;
    // Kept for later, as the GUID is needed only when the facilitator's acceptance arrives as a
    // packet.
    m_ConnectGuid = guid;
    return kNetworkNoError;
}

// Returns true when the packet is dealt with here, refused ones included, and false to leave it to
// the caller. The connection tester's and the facilitator's packets are told by sender address
// first; the NAT results after them are told by message id.
bool NetworkManager::HandleServicePacket(int messageId)
{
    const NetAddress sender = m_Packet->systemAddress;
    if (sender == m_ConnTesterAddress)
    {
        if (messageId == kNetNewIncomingConnection && m_ConnTester)
        {
            // The tester reached this server's listen port.
            m_ConnStatus = 2;
            // With the status now 2, TestConnection answers 2 without a new run unless it is
            // forced.
            m_ConnTester->ReachedPublicAddress();
            return true;
        }
        // The tester's comings and goings end here, even with no tester object, so they are not
        // taken for a client's. Its other messages go on to the checks below.
        if (messageId == kNetNewIncomingConnection || messageId == kNetDisconnectionNotification ||
            messageId == kNetConnectionLost)
            return true;
    }
    if (sender == m_FacilitatorAddress)
    {
        if (messageId == kNetConnectionRequestAccepted)
        {
            NetworkInfo(*this, Format("Connected to facilitator at %s\n", sender.ToString().c_str()));
            // Its introductions are the only ones the punch-through takes.
            m_NatPunchthrough.SetFacilitator(sender);
            // A server only needs the link to the facilitator; a client goes on to ask for the
            // punch-through to the GUID that ConnectToGuid kept.
            if (m_UseNat && !IsServer())
            {
                NetworkInfo(*this, Format("Doing NAT punch through to %s using %s\n", m_ConnectGuid.ToString().c_str(),
                                          sender.ToString().c_str()));
                m_NatPunchthrough.OpenNAT(m_ConnectGuid, m_FacilitatorAddress);
            }
            return true;
        }
        // A server connects again at once to stay reachable through the facilitator. On a client
        // the same message matches nothing below either, and the method returns false.
        if ((messageId == kNetDisconnectionNotification || messageId == kNetConnectionLost) && IsServer())
        {
            if (m_Peer->Connect(sender.ToString(false).c_str(), sender.port, "", 0))
                ReportLogMessage("Connection lost to NAT facilitator, reconnecting.\n", 0, "", 0, kLogModeLog);
            else
                NetworkErrorAlways(Format("Failed to reconnect to NAT facilitator at %s\n", sender.ToString().c_str()));
            return true;
        }
    }
    switch (messageId)
    {
    case kNetNatTargetNotConnected:
    case kNetNatTargetUnresponsive:
    {
        // Only the facilitator this peer asked says so; the punch-through's own results (73, 74) are the
        // kit's, which no connection may send.
        if (sender != m_FacilitatorAddress || sender != m_NatPunchthrough.GetFacilitator())
        {
            RefuseForged("A NAT result");
            return true;
        }
        BitStream stream(m_Packet->data, m_Packet->length);
        // Skips the message id byte; the target's 64-bit GUID follows it.
        stream.IgnoreBits(8);
        NetGuid target;
        stream.ReadUInt64(target.g);
        if (messageId == kNetNatTargetNotConnected)
            NetworkErrorAlways(Format("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                                      sender.ToString().c_str()));
        else
            NetworkErrorAlways(Format("Connection to target %s lost\n", target.ToString().c_str()));
        // Scripts get the message id itself as the error, where failures to start use the negative
        // NetworkConnectionError codes.
        NotifyNetworkScripts(*this, Messages::kFailedToConnect, messageId);
        return true;
    }
    case kNetNatPunchthroughFailed:
    {
        BitStream stream(m_Packet->data, m_Packet->length);
        stream.IgnoreBits(8);
        bool asked = false;
        // The bit after the id tells whether this peer began the attempt. Only then did a script
        // here ask for a connection, so only then do scripts hear of the failure; a message too
        // short to hold the bit counts as not asked.
        if (stream.ReadBit(asked) && asked)
        {
            NetworkErrorAlways(
                Format("Initiating NAT punchthrough attempt to target %s failed\n", m_Packet->guid.ToString().c_str()));
            NotifyNetworkScripts(*this, Messages::kFailedToConnect, kNetNatPunchthroughFailed);
        }
        else
            NetworkErrorAlways(Format("Receiving NAT punchthrough attempt from target %s failed\n",
                                      m_Packet->guid.ToString().c_str()));
        return true;
    }
    case kNetNatPunchthroughSucceeded:
        // A nonzero byte after the id marks the side that began the punch-through, and that side
        // connects. The other side only logs and waits for the connection to come in. The length
        // test comes first, since data[1] exists only from two bytes on.
        if (m_Packet->length >= 2 && m_Packet->data[1] != 0)
        {
            NetworkInfo(*this, Format("Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str()));
            // Until now the server was known only by GUID; the sender of this packet is the
            // address that the punch-through opened.
            m_ServerAddress = sender;
            if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ServerPassword.data(),
                                 static_cast<int>(m_ServerPassword.size())))
                NetworkErrorAlways(
                    "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                    "existing connections.");
        }
        else
            NetworkInfo(*this, Format("Successfully accepted NAT punchthrough connection from %s\n",
                                      sender.ToString().c_str()));
        return true;
    default:
        return false;
    }
}

void NetworkManager::SetInterfaceListSource(const InterfaceListSource* source)
{
    // Read only when a tester is created, so it has to be set before the first
    // SetConnTesterAddress or TestConnection; a tester that exists keeps its list.
    m_Interfaces = source;
}

void NetworkManager::SetConnTesterAddress(const NetAddress& address)
{
    m_ConnTesterAddress = address;
    if (!m_ConnTester)
        m_ConnTester = new ConnectivityTester(*this, address, m_Interfaces ? *m_Interfaces : SystemInterfaceList());
    m_ConnTester->SetAddress(address);
    // -1 stands for no result yet, so the next TestConnection runs against the new address instead
    // of returning the old answer.
    m_ConnStatus = -1;
}

// Returns the kept result while there is one, whatever natTest says; forceTest runs again. A run
// that gives -1 keeps nothing, so the next call runs once more.
int NetworkManager::TestConnection(bool natTest, bool forceTest)
{
    if (m_ConnStatus != -1 && !forceTest)
        return m_ConnStatus;
    if (!m_ConnTester)
    {
        ResolveDefaultAddress(m_ConnTesterAddress, kDefaultServiceHost, nullptr, kTesterResolveError);
        m_ConnTester =
            new ConnectivityTester(*this, m_ConnTesterAddress, m_Interfaces ? *m_Interfaces : SystemInterfaceList());
    }
    m_ConnStatus = m_ConnTester->RunTest(natTest);
    return m_ConnStatus;
}

#pragma once
// Byte 0 of every packet the kit hands out, and the send options. Priorities order what waits to be
// sent (NetPeer.h); the ids 14 to 26 and 28 only the kit itself hands out.
#include <cstdint>

enum NetMessageId : uint8_t
{
    kNetRpc = 11,
    kNetConnectionRequestAccepted = 14,
    kNetConnectionAttemptFailed = 15,
    kNetAlreadyConnected = 16,
    kNetNewIncomingConnection = 17,
    kNetNoFreeIncomingConnections = 18,
    kNetDisconnectionNotification = 19,
    kNetConnectionLost = 20,
    kNetRsaPublicKeyMismatch = 21,
    kNetConnectionBanned = 22,
    kNetInvalidPassword = 23,
    kNetModifiedPacket = 26,
    kNetTimestamp = 27,
    kNetPong = 28,
    kNetNatTargetNotConnected = 69,
    kNetNatTargetUnresponsive = 71,
    kNetNatPunchthroughFailed = 73,
    kNetNatPunchthroughSucceeded = 74,
    kNetDatabaseQueryReply = 78,
    kNetDatabaseUnknownTable = 79,
    kNetDatabaseIncorrectPassword = 80,
    kNetNatTypeDetectionResult = 108,

    // Requests of the kit's plug-ins to their servers (the protocol is the kit's own).
    kNetNatTypeDetectionRequest = 65,
    kNetNatPunchthroughRequest = 66,
    kNetNatConnectAt = 67, // facilitator to both peers: GUID, address (48 bits), a bit: this peer asked
    kNetDatabaseUpdateRow = 81,
    kNetDatabaseQuery = 82,
    kNetDatabaseRemoveRow = 83,
};

enum NetPriority
{
    kNetHighPriority = 1,
    kNetMediumPriority = 2,
    kNetLowPriority = 3,
};

enum NetReliability
{
    kNetUnreliable = 0,
    kNetUnreliableSequenced = 1,
    kNetReliable = 2,
    kNetReliableOrdered = 3,
};

// Ordering channels a message may name.
const uint8_t kNetOrderingChannels = 32;

// The largest message a peer takes from a connection unless told otherwise (bytes).
const uint32_t kNetDefaultMaximumMessageBytes = 256 * 1024;

// NAT types of the detection result (byte 1 of kNetNatTypeDetectionResult).
enum NetNatType : uint8_t
{
    kNetNatNone = 0,
    kNetNatFullCone = 1,
    kNetNatAddressRestricted = 2,
    kNetNatPortRestricted = 3,
    kNetNatSymmetric = 4,
};

#pragma once
// The encryption of a secure session (private to the peer): each side makes an X25519 key pair per
// connection, the handshake carries the public halves, and both derive one ChaCha20-Poly1305 key per
// direction from the shared secret (HKDF-SHA256 over both public keys). A sealed message is the
// sender's 64-bit message counter (big-endian), the ciphertext and the 16-byte tag; the nonce is the
// ENet channel the message travels on and the counter, so a message moved to another channel does not
// open. A message whose tag does not verify is rejected whole, and so is one whose counter is not above
// the last one opened on its channel: ENet hands a channel's messages over in the order they were given
// to it (a sequenced channel skips those lost, a reliable one repeats none), and messages are sealed in
// that order, so a datagram sent again by anyone opens at most once. Of unsequenced messages a late one
// is dropped as well.
#include <cstddef>
#include <cstdint>
#include <vector>

const size_t kNetPublicKeyBytes = 32;
const size_t kNetSealOverhead = 8 + 16;

struct NetKeyPair
{
    uint8_t publicKey[kNetPublicKeyBytes] = {};
    uint8_t privateKey[32] = {};
};

// The channels a session tells apart (an ENet channel id is one byte).
const size_t kNetSealChannels = 256;

struct NetSessionKeys
{
    uint8_t sendKey[32] = {};
    uint8_t receiveKey[32] = {};
    uint64_t sendCounter = 0;
    // Per channel, the lowest counter a message may still open with.
    uint64_t nextReceive[kNetSealChannels] = {};
};

bool NetMakeKeyPair(NetKeyPair& pair);
// initiator: this side connected. False when the other key is unusable (a low-order point).
bool NetDeriveSessionKeys(const NetKeyPair& own, const uint8_t* otherPublicKey, bool initiator, NetSessionKeys& keys);
// channel: the ENet channel the message goes on; seal in the order the messages are handed to ENet.
void NetSeal(NetSessionKeys& keys, uint8_t channel, const uint8_t* data, size_t length, std::vector<uint8_t>& sealed);
bool NetOpen(NetSessionKeys& keys, uint8_t channel, const uint8_t* data, size_t length, std::vector<uint8_t>& opened);
// Overwrites key material before it is freed.
void NetWipe(void* bytes, size_t length);

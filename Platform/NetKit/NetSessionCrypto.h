#pragma once
// The encryption of a secure session (private to the peer): each side makes an X25519 key pair per
// connection, the handshake carries the public halves, and both derive one ChaCha20-Poly1305 key per
// direction from the shared secret (HKDF-SHA256 over both public keys). A sealed message is the
// sender's 64-bit message counter (big-endian, the nonce), the ciphertext and the 16-byte tag; a
// message whose tag does not verify is rejected whole.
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

struct NetSessionKeys
{
    uint8_t sendKey[32] = {};
    uint8_t receiveKey[32] = {};
    uint64_t sendCounter = 0;
};

bool NetMakeKeyPair(NetKeyPair& pair);
// initiator: this side connected. False when the other key is unusable (a low-order point).
bool NetDeriveSessionKeys(const NetKeyPair& own, const uint8_t* otherPublicKey, bool initiator, NetSessionKeys& keys);
void NetSeal(NetSessionKeys& keys, const uint8_t* data, size_t length, std::vector<uint8_t>& sealed);
bool NetOpen(const NetSessionKeys& keys, const uint8_t* data, size_t length, std::vector<uint8_t>& opened);
// Overwrites key material before it is freed.
void NetWipe(void* bytes, size_t length);

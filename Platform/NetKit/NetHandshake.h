#pragma once
// The first messages of a connection, on the kit's own channel: the connecting peer's request
// (password and GUID) and the answer of the peer it reaches (14 accepted, 16 already connected,
// 18 full, 23 wrong password). Both carry the sender's clock, so each side can turn the other's
// time stamps into its own clock, and the answer carries the address the requester was seen from.
// The request always carries the requester's public key and whether it asks for security; the answer
// carries the answerer's key when the session is to be encrypted (either side asked for it).
#include <cstdint>
#include <string>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetSessionCrypto.h"

class BitStream;

const uint32_t kNetMaximumPasswordLength = 256;

struct NetHandshakeRequest
{
    NetGuid guid;
    uint64_t time = 0; // ms, requester's clock
    std::string password;
    bool wantsSecurity = false;
    uint8_t publicKey[kNetPublicKeyBytes] = {};
};

struct NetHandshakeAnswer
{
    uint8_t code = 0; // a NetMessageId
    NetGuid guid;
    uint64_t time = 0; // ms, answerer's clock
    NetAddress seenAddress;
    bool secure = false;
    uint8_t publicKey[kNetPublicKeyBytes] = {}; // when secure
};

void WriteHandshakeRequest(BitStream& output, const NetHandshakeRequest& request);
bool ReadHandshakeRequest(const uint8_t* data, size_t length, NetHandshakeRequest& request);
void WriteHandshakeAnswer(BitStream& output, const NetHandshakeAnswer& answer);
// False for any code but the four answers.
bool ReadHandshakeAnswer(const uint8_t* data, size_t length, NetHandshakeAnswer& answer);

// Compares in time independent of where the texts differ.
bool PasswordsMatch(const std::string& expected, const std::string& given);

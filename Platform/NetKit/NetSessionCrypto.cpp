/*
 * Agrees on the keys of a session between two peers and seals and opens their messages with them.
 * Each peer makes a key pair, and NetDeriveSessionKeys turns its own pair and the other's public
 * key into one key for each direction. NetSeal and NetOpen then work on the same NetSessionKeys,
 * whose counters they advance without a lock, so callers must not run them at once on one session.
 * A sealed message is the 8-byte counter, the ciphertext and a 16-byte tag.
 */
#include "Platform/NetKit/NetSessionCrypto.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

namespace NetSessionCryptoDetail
{
const size_t kTagBytes = 16;

// Frees its key on every way out, also when none was made, as OpenSSL's free functions accept
// null. A copy would free the key twice.
struct KeyHolder
{
    EVP_PKEY* key = nullptr;
    ~KeyHolder() { EVP_PKEY_free(key); }
};

struct ContextHolder
{
    EVP_PKEY_CTX* context = nullptr;
    ~ContextHolder() { EVP_PKEY_CTX_free(context); }
};

// Three zero bytes, the channel, then the counter with its highest byte first: channel 2 and
// counter 258 give 0 0 0 2 0 0 0 0 0 0 1 2. As the channel is part of the nonce, a message opened
// on another channel than it was sealed for fails its tag.
void MakeNonce(uint8_t channel, uint64_t counter, uint8_t nonce[12])
{
    std::memset(nonce, 0, 12);
    nonce[3] = channel;
    for (int i = 0; i < 8; ++i)
        nonce[4 + i] = static_cast<uint8_t>(counter >> (56 - 8 * i));
}

bool Hkdf(const uint8_t* secret, size_t secretLength, const uint8_t* salt, size_t saltLength, const char* label,
          uint8_t out[32])
{
    ContextHolder context;
    context.context = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    size_t outLength = 32;
    // OpenSSL may report failure as 0 or as a negative number, so each step is tested with > 0.
    return context.context && EVP_PKEY_derive_init(context.context) > 0 &&
           EVP_PKEY_CTX_set_hkdf_md(context.context, EVP_sha256()) > 0 &&
           EVP_PKEY_CTX_set1_hkdf_salt(context.context, salt, static_cast<int>(saltLength)) > 0 &&
           EVP_PKEY_CTX_set1_hkdf_key(context.context, secret, static_cast<int>(secretLength)) > 0 &&
           EVP_PKEY_CTX_add1_hkdf_info(context.context, reinterpret_cast<const unsigned char*>(label),
                                       static_cast<int>(std::strlen(label))) > 0 &&
           EVP_PKEY_derive(context.context, out, &outLength) > 0 && outLength == 32;
}
} // namespace NetSessionCryptoDetail

using namespace NetSessionCryptoDetail;

// A plain memset of memory that is not read again may be optimized away; OPENSSL_cleanse is not.
void NetWipe(void* bytes, size_t length)
{
    OPENSSL_cleanse(bytes, length);
}

bool NetMakeKeyPair(NetKeyPair& pair)
{
    ContextHolder context;
    context.context = EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr);
    KeyHolder key;
    if (!context.context || EVP_PKEY_keygen_init(context.context) <= 0 ||
        EVP_PKEY_keygen(context.context, &key.key) <= 0)
        return false;
    // The lengths go in as the room in each buffer and come back as the bytes written.
    size_t publicLength = sizeof(pair.publicKey), privateLength = sizeof(pair.privateKey);
    return EVP_PKEY_get_raw_public_key(key.key, pair.publicKey, &publicLength) > 0 &&
           EVP_PKEY_get_raw_private_key(key.key, pair.privateKey, &privateLength) > 0;
}

bool NetDeriveSessionKeys(const NetKeyPair& own, const uint8_t* otherPublicKey, bool initiator, NetSessionKeys& keys)
{
    KeyHolder privateKey, publicKey;
    privateKey.key = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, own.privateKey, sizeof(own.privateKey));
    publicKey.key = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, otherPublicKey, kNetPublicKeyBytes);
    ContextHolder context;
    if (privateKey.key && publicKey.key)
        context.context = EVP_PKEY_CTX_new(privateKey.key, nullptr);
    uint8_t secret[32];
    size_t secretLength = sizeof(secret);
    if (!context.context || EVP_PKEY_derive_init(context.context) <= 0 ||
        EVP_PKEY_derive_set_peer(context.context, publicKey.key) <= 0 ||
        EVP_PKEY_derive(context.context, secret, &secretLength) <= 0 || secretLength != sizeof(secret))
        return false;
    // Both peers must build the same salt, so the initiator's public key comes first on either
    // side. Exactly one of the two must pass initiator as true, or their keys will not match.
    uint8_t salt[2 * kNetPublicKeyBytes];
    std::memcpy(salt, initiator ? own.publicKey : otherPublicKey, kNetPublicKeyBytes);
    std::memcpy(salt + kNetPublicKeyBytes, initiator ? otherPublicKey : own.publicKey, kNetPublicKeyBytes);
    const char* const toResponder = "norvo session: initiator to responder";
    const char* const toInitiator = "norvo session: responder to initiator";
    // The labels swap with the role, so that one peer's sendKey is the other's receiveKey.
    // Separate keys also let both peers count from 0 without sharing a key and nonce.
    const bool derived =
        Hkdf(secret, sizeof(secret), salt, sizeof(salt), initiator ? toResponder : toInitiator, keys.sendKey) &&
        Hkdf(secret, sizeof(secret), salt, sizeof(salt), initiator ? toInitiator : toResponder, keys.receiveKey);
    NetWipe(secret, sizeof(secret));
    keys.sendCounter = 0;
    std::memset(keys.nextReceive, 0, sizeof(keys.nextReceive));
    return derived;
}

void NetSeal(NetSessionKeys& keys, uint8_t channel, const uint8_t* data, size_t length, std::vector<uint8_t>& sealed)
{
    // Moves on even when sealing fails, because a nonce must never serve twice under one key. All
    // channels share this counter.
    const uint64_t counter = keys.sendCounter++;
    uint8_t nonce[12];
    MakeNonce(channel, counter, nonce);
    sealed.resize(8 + length + kTagBytes);
    std::memcpy(sealed.data(), nonce + 4, 8);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    bool sealedWhole =
        context && EVP_EncryptInit_ex(context, EVP_chacha20_poly1305(), nullptr, keys.sendKey, nonce) > 0 &&
        (length == 0 || EVP_EncryptUpdate(context, sealed.data() + 8, &written, data, static_cast<int>(length)) > 0) &&
        EVP_EncryptFinal_ex(context, sealed.data() + 8 + written, &written) > 0 &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_GET_TAG, kTagBytes, sealed.data() + 8 + length) > 0;
    EVP_CIPHER_CTX_free(context);
    // Empty means failure; even an empty message seals to 24 bytes.
    if (!sealedWhole)
        sealed.clear();
}

bool NetOpen(NetSessionKeys& keys, uint8_t channel, const uint8_t* data, size_t length, std::vector<uint8_t>& opened)
{
    if (length < kNetSealOverhead)
        return false;
    uint64_t counter = 0;
    for (int i = 0; i < 8; ++i)
        counter = counter << 8 | data[i];
    // Opened already, or older than one that was: a repeat.
    if (counter < keys.nextReceive[channel])
        return false;
    uint8_t nonce[12];
    MakeNonce(channel, counter, nonce);
    const size_t plainLength = length - kNetSealOverhead;
    opened.resize(plainLength);
    uint8_t tag[kTagBytes];
    std::memcpy(tag, data + 8 + plainLength, kTagBytes);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0;
    // The tag must be set before the final step, which compares it. The plaintext is written
    // before that, hence the clearing of opened on failure.
    const bool verified =
        context && EVP_DecryptInit_ex(context, EVP_chacha20_poly1305(), nullptr, keys.receiveKey, nonce) > 0 &&
        (plainLength == 0 ||
         EVP_DecryptUpdate(context, opened.data(), &written, data + 8, static_cast<int>(plainLength)) > 0) &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_TAG, kTagBytes, tag) > 0 &&
        EVP_DecryptFinal_ex(context, opened.data() + written, &written) > 0;
    EVP_CIPHER_CTX_free(context);
    if (!verified)
    {
        opened.clear();
        return false;
    }
    // The counter is the sender's count of messages sealed, so it never reaches the end of its range.
    keys.nextReceive[channel] = counter + 1;
    return true;
}

/*
 * Hashes with one OpenSSL call and spells the 20 digest bytes as text; when length is 0, bytes may
 * be null.
 */
#include "Runtime/Foundation/Streams/Sha1.h"

#include <openssl/evp.h>

std::string ComputeSha1Hex(const void* bytes, size_t length)
{
    uint8_t digest[20];
    unsigned int size = sizeof(digest);
    static const uint8_t kNothing = 0;
    EVP_Digest(length ? bytes : &kNothing, length, digest, &size, EVP_sha1(), nullptr);

    static const char kHex[] = "0123456789abcdef";
    std::string text(sizeof(digest) * 2, '0');
    for (size_t i = 0; i < sizeof(digest); ++i)
    {
        // High nibble first: 0x3F gives '3', then 'f'.
        text[i * 2] = kHex[digest[i] >> 4];
        text[i * 2 + 1] = kHex[digest[i] & 0xF];
    }
    return text;
}

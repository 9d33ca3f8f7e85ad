#include "Runtime/Foundation/Streams/Sha1.h"

#include <nettle/sha1.h>

std::string ComputeSha1Hex(const void* bytes, size_t length)
{
    sha1_ctx context;
    sha1_init(&context);
    if (length)
        sha1_update(&context, length, static_cast<const uint8_t*>(bytes));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, sizeof(digest), digest);

    static const char kHex[] = "0123456789abcdef";
    std::string text(SHA1_DIGEST_SIZE * 2, '0');
    for (size_t i = 0; i < SHA1_DIGEST_SIZE; ++i)
    {
        text[i * 2] = kHex[digest[i] >> 4];
        text[i * 2 + 1] = kHex[digest[i] & 0xF];
    }
    return text;
}

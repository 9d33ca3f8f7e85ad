/*
 * Hashes with OpenSSL's one-shot digest call; when length is 0, bytes may be null.
 */
#include "Runtime/Foundation/Streams/Md5.h"

#include <openssl/evp.h>

void ComputeMd5(const void* bytes, size_t length, uint8_t digest[16])
{
    unsigned int size = 16;
    static const uint8_t kNothing = 0;
    EVP_Digest(length ? bytes : &kNothing, length, digest, &size, EVP_md5(), nullptr);
}

/*
 * Computes MD5 through libcrypto's one-shot EVP call and renders bytes as lower-case hex;
 * shortDigest joins the two to give the 16 hex digits of digest bytes 4 to 11.
 */
#include "Md5.h"

#include <openssl/evp.h>

Md5::Digest Md5::digest(const void *data, std::size_t size)
{
    Digest result{};
    unsigned int length = 0;
    // On any libcrypto failure or unexpected length, the whole digest is zeroed rather than left
    // partly filled.
    if (EVP_Digest(data, size, result.data(), &length, EVP_md5(), nullptr) != 1 || length != result.size())
        result.fill(0);
    return result;
}

std::string Md5::hex(const unsigned char *bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

std::string Md5::shortDigest(const std::string &text)
{
    const Digest full = digest(text);
    return hex(full.data() + 4, 8);
}

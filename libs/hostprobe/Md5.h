#pragma once

#include <array>
#include <cstddef>
#include <string>

// The MD5 message digest, computed by libcrypto.
class Md5
{
public:
    using Digest = std::array<unsigned char, 16>;

    static Digest digest(const void *data, std::size_t size);
    static Digest digest(const std::string &text) { return digest(text.data(), text.size()); }
    // The middle eight bytes (4 to 11) of the text's digest as 16 lower-case hex
    // digits: the identity's short digest.
    static std::string shortDigest(const std::string &text);
    static std::string hex(const unsigned char *bytes, std::size_t size);
};

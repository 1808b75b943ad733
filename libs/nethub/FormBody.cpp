#include "FormBody.h"

#include <cstring>

namespace {

// Characters a form value carries as they are: letters, digits, the unreserved
// and sub-delimiter marks, and "&" and "=" that structure the body.
bool standsRaw(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != '\0' && std::strchr("-._~!$'()*+,;:@/?&=", c) != nullptr;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

QByteArray FormBody::encodeUnsafeBytes(const QByteArray &body)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(body.size());
    for (int i = 0; i < body.size(); ++i) {
        const char c = body[i];
        const bool escape = c == '%' && i + 2 < body.size() && isHex(body[i + 1]) && isHex(body[i + 2]);
        if (standsRaw(c) || escape) {
            result += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += hex[byte >> 4];
        result += hex[byte & 0x0F];
    }
    return result;
}

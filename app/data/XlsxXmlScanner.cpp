/*
 * A small pull parser for the UTF-8 XML of workbook parts. readNext answers one token at a time
 * from a byte buffer that fill tops up from the device in 64 KiB chunks, dropping bytes already
 * passed. Names, attribute values and text are kept as places in that buffer, so callers take them
 * before reading on. The open element names in m_open are matched against end tags, and an
 * empty-element tag answers StartElement and then EndElement through m_pendingEnd. Any failure
 * sets the token to Invalid; from then on readNext keeps answering Invalid, and the message stays
 * in m_error.
 */
#include "XlsxXmlScanner.h"

#include <QCoreApplication>
#include <QIODevice>
#include <cstring>

namespace {

// 65536 bytes read from the device per fill.
constexpr int chunkSize = 1 << 16;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// '=' ends a name too, so "r="A1"" splits into the name and its value.
bool isNameEnd(char c)
{
    return isSpace(c) || c == '/' || c == '>' || c == '=';
}

QString tr(const char *text)
{
    return QCoreApplication::translate("XlsxXmlScanner", text);
}

// The character of "&name;" or "&#n;" / "&#xn;"; 0 for none.
uint entityValue(const char *begin, int length)
{
    // Named entities come first: "amp" gives '&'. Otherwise "#65" gives 65 and "#x41" gives 0x41.
    // Zero, values past 0x10FFFF and unparsable numbers give 0, which appendDecoded takes as
    // unknown.
    const QByteArray name = QByteArray::fromRawData(begin, length);
    static const std::pair<const char *, uint> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[text, value] : named) {
        if (name == text)
            return value;
    }
    if (length < 2 || begin[0] != '#')
        return 0;
    bool ok = false;
    const uint value = begin[1] == 'x' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
    return ok && value > 0 && value <= 0x10FFFF ? value : 0;
}

} // namespace

XlsxXmlScanner::XlsxXmlScanner(QIODevice *device) : m_device(device)
{
    m_buffer.reserve(chunkSize * 2);
}

void XlsxXmlScanner::raiseError(const QString &message)
{
    // Keeps the first error: once the token is Invalid, later messages are dropped.
    if (m_token != Invalid)
        fail(message);
}

XlsxXmlScanner::Token XlsxXmlScanner::fail(const QString &message)
{
    m_error = message;
    m_token = Invalid;
    return m_token;
}

// Moves the bytes from keepFrom on to the front and reads one chunk after them. m_position shifts
// by the same amount, so it still names the same byte. Once the device gives nothing, every later
// call answers false.
bool XlsxXmlScanner::fill(int keepFrom)
{
    if (m_deviceDone)
        return false;
    // Bytes before keepFrom are read: they make room.
    m_buffer.remove(0, keepFrom);
    m_position -= keepFrom;
    const int size = m_buffer.size();
    m_buffer.resize(size + chunkSize);
    const qint64 got = m_device->read(m_buffer.data() + size, chunkSize);
    // A failed read answers -1, which is treated like the end of the data.
    m_buffer.resize(size + int(std::max<qint64>(got, 0)));
    if (got <= 0)
        m_deviceDone = true;
    return got > 0;
}

bool XlsxXmlScanner::ensure(int count)
{
    // Loops because one fill may give fewer bytes than asked.
    while (m_buffer.size() - m_position < count) {
        if (!fill(m_position))
            return false;
    }
    return true;
}

// After each fill only the new bytes are searched: searched holds how far the search got, measured
// from m_position, which fill moves. On failure at is the end of the data.
bool XlsxXmlScanner::findByte(char byte, int &at)
{
    int from = m_position;
    for (;;) {
        const char *data = m_buffer.constData();
        const void *found = std::memchr(data + from, byte, size_t(m_buffer.size() - from));
        if (found) {
            at = int(static_cast<const char *>(found) - data);
            return true;
        }
        const int searched = m_buffer.size() - m_position;
        if (!fill(m_position)) {
            at = m_buffer.size();
            return false;
        }
        from = m_position + searched;
    }
}

bool XlsxXmlScanner::findSequence(const char *sequence, int &at)
{
    const int length = int(std::strlen(sequence));
    int from = m_position;
    for (;;) {
        const QByteArray view = QByteArray::fromRawData(m_buffer.constData(), m_buffer.size());
        const int found = view.indexOf(sequence, from);
        if (found >= 0) {
            at = found;
            return true;
        }
        // The last length - 1 bytes are searched again after a fill, so a sequence split between
        // chunks is still found; for "-->" the search resumes two bytes before the old end.
        const int searched = std::max(0, m_buffer.size() - m_position - length + 1);
        if (!fill(m_position))
            return false;
        from = m_position + searched;
    }
}

// Drops a namespace prefix: "x:row" gives "row". The result points into the buffer.
QLatin1String XlsxXmlScanner::localName(int begin, int length) const
{
    const char *name = m_buffer.constData() + begin;
    const void *colon = std::memchr(name, ':', size_t(length));
    if (colon) {
        const int prefix = int(static_cast<const char *>(colon) - name) + 1;
        return QLatin1String(name + prefix, length - prefix);
    }
    return QLatin1String(name, length);
}

XlsxXmlScanner::Token XlsxXmlScanner::readNext()
{
    // Invalid and EndDocument are final: every later call answers them again.
    if (m_token == Invalid || m_token == EndDocument)
        return m_token;
    // The EndElement owed to an empty-element tag such as "<c/>"; no bytes are read for it.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        --m_depth;
        return m_token = EndElement;
    }
    for (;;) {
        // The data may end only outside every element.
        if (!ensure(1)) {
            if (m_depth > 0)
                return fail(tr("the part ends inside an element"));
            return m_token = EndDocument;
        }
        // Only before the first token: a UTF-8 byte order mark is passed over, and a UTF-16 one
        // fails the read.
        if (m_token == NoToken) {
            if (ensure(3) && m_buffer.startsWith("\xEF\xBB\xBF"))
                m_position += 3;
            else if (ensure(2) && (m_buffer.startsWith("\xFF\xFE") || m_buffer.startsWith("\xFE\xFF")))
                return fail(tr("UTF-16 parts are not read"));
        }
        // Text runs to the next '<', or to the end of the data; its entities are decoded only when
        // appendText is called.
        if (m_buffer.at(m_position) != '<') {
            int at = 0;
            findByte('<', at);
            m_textBegin = m_position;
            m_textLength = at - m_position;
            m_textIsRaw = false;
            m_position = at;
            return m_token = Characters;
        }
        const Token token = readTag();
        if (token != NoToken)
            return token;
        // A declaration, instruction or comment: read on.
    }
}

XlsxXmlScanner::Token XlsxXmlScanner::readTag()
{
    if (!ensure(2))
        return fail(tr("the part ends inside a tag"));
    // The byte after '<' picks the kind of tag: '/' an end tag, '?' or '!' a declaration, comment
    // or CDATA, anything else a start tag.
    const char second = m_buffer.at(m_position + 1);
    if (second == '/')
        return readEndTag();
    if (second == '?' || second == '!')
        return readSpecial();
    return readStartTag();
}

XlsxXmlScanner::Token XlsxXmlScanner::readSpecial()
{
    int at = 0;
    // A comment is skipped whole, a CDATA section becomes raw Characters, any other "<!" fails,
    // and "<?" is skipped up to "?>".
    if (ensure(4) && std::memcmp(m_buffer.constData() + m_position, "<!--", 4) == 0) {
        if (!findSequence("-->", at))
            return fail(tr("the part ends inside a comment"));
        m_position = at + 3;
        return NoToken;
    }
    if (ensure(9) && std::memcmp(m_buffer.constData() + m_position, "<![CDATA[", 9) == 0) {
        if (!findSequence("]]>", at))
            return fail(tr("the part ends inside a CDATA section"));
        m_textBegin = m_position + 9;
        m_textLength = at - m_textBegin;
        m_textIsRaw = true;
        m_position = at + 3;
        return m_token = Characters;
    }
    if (m_buffer.at(m_position + 1) == '!')
        return fail(tr("document type declarations are not read"));
    if (!findSequence("?>", at))
        return fail(tr("the part ends inside a declaration"));
    m_position = at + 2;
    return NoToken;
}

XlsxXmlScanner::Token XlsxXmlScanner::readEndTag()
{
    int at = 0;
    if (!findByte('>', at))
        return fail(tr("the part ends inside a tag"));
    const char *data = m_buffer.constData();
    // The name runs up to the first space or the '>'.
    int nameEnd = m_position + 2;
    while (nameEnd < at && !isSpace(data[nameEnd]))
        ++nameEnd;
    const int begin = m_position + 2;
    const int length = nameEnd - begin;
    // Compared byte for byte with the name as it was opened, prefix included, so "</x:row>" closes
    // only "<x:row>".
    if (m_depth == 0 || m_open[m_depth - 1].compare(0, std::string::npos, data + begin, size_t(length)) != 0)
        return fail(tr("an end tag does not match its start"));
    --m_depth;
    m_name = localName(begin, length);
    m_position = at + 1;
    return m_token = EndElement;
}

XlsxXmlScanner::Token XlsxXmlScanner::readStartTag()
{
    // The tag ends at the first '>' outside a quoted value.
    int end = m_position + 1;
    char quote = 0;
    for (;;) {
        // At the buffer's end it refills; end is kept as an offset from m_position, because fill
        // moves the bytes.
        if (end >= m_buffer.size()) {
            const int offset = end - m_position;
            if (!fill(m_position))
                return fail(tr("the part ends inside a tag"));
            end = m_position + offset;
            continue;
        }
        const char c = m_buffer.at(end);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            // A quote opens a value, so a '>' inside "a>b" does not end the tag.
            quote = c;
        } else if (c == '<') {
            return fail(tr("a tag holds a '<'"));
        } else if (c == '>') {
            break;
        }
        ++end;
    }
    const char *data = m_buffer.constData();
    int i = m_position + 1;
    while (i < end && !isNameEnd(data[i]))
        ++i;
    const int nameBegin = m_position + 1;
    const int nameLength = i - nameBegin;
    if (nameLength == 0)
        return fail(tr("a tag has no name"));
    m_attributes.clear();
    bool empty = false;
    while (i < end) {
        if (isSpace(data[i])) {
            ++i;
            continue;
        }
        // A '/' marks an empty element only when it stands right before the '>'.
        if (data[i] == '/' && i + 1 == end) {
            empty = true;
            break;
        }
        const int attributeBegin = i;
        while (i < end && !isNameEnd(data[i]))
            ++i;
        const int attributeLength = i - attributeBegin;
        while (i < end && isSpace(data[i]))
            ++i;
        if (attributeLength == 0 || i >= end || data[i] != '=')
            return fail(tr("an attribute has no value"));
        ++i;
        while (i < end && isSpace(data[i]))
            ++i;
        if (i >= end || (data[i] != '"' && data[i] != '\''))
            return fail(tr("an attribute value is not quoted"));
        const char valueQuote = data[i++];
        const int valueBegin = i;
        while (i < end && data[i] != valueQuote)
            ++i;
        // Only offsets are kept; the value's entities are not decoded.
        m_attributes.push_back({attributeBegin, attributeLength, valueBegin, i - valueBegin});
        ++i;
    }
    // m_open grows to the deepest nesting seen and its strings are reused by later tags.
    if (m_open.size() <= m_depth)
        m_open.resize(m_depth + 1);
    m_open[m_depth++].assign(data + nameBegin, size_t(nameLength));
    m_name = localName(nameBegin, nameLength);
    m_pendingEnd = empty;
    m_position = end + 1;
    return m_token = StartElement;
}

QLatin1String XlsxXmlScanner::attribute(const char *local) const
{
    // Compares local names, so a prefixed attribute such as "r:id" is found by "id". A missing
    // attribute gives a null QLatin1String.
    const QLatin1String wanted(local);
    for (const Attribute &attribute : m_attributes) {
        if (localName(attribute.nameBegin, attribute.nameLength) == wanted)
            return QLatin1String(m_buffer.constData() + attribute.valueBegin, attribute.valueLength);
    }
    return QLatin1String();
}

void XlsxXmlScanner::appendUtf8(QString &out, const char *text, int length)
{
    // Most texts come in one piece: the decoded string itself, not a copy of it.
    if (out.isEmpty())
        out = QString::fromUtf8(text, length);
    else
        out += QString::fromUtf8(text, length);
}

// Copies the text between entities and decodes each "&...;": "a&lt;b" gives "a<b". A '&' without a
// later ';', or an unknown entity, answers false, with the text before it already appended.
bool XlsxXmlScanner::appendDecoded(QString &out, const char *begin, int length)
{
    const char *end = begin + length;
    while (begin < end) {
        const char *amp = static_cast<const char *>(std::memchr(begin, '&', size_t(end - begin)));
        if (!amp) {
            appendUtf8(out, begin, int(end - begin));
            return true;
        }
        out += QString::fromUtf8(begin, int(amp - begin));
        const char *semicolon = static_cast<const char *>(std::memchr(amp, ';', size_t(end - amp)));
        const uint value = semicolon ? entityValue(amp + 1, int(semicolon - amp - 1)) : 0;
        if (value == 0)
            return false;
        out += QString::fromUcs4(&value, 1);
        begin = semicolon + 1;
    }
    return true;
}

void XlsxXmlScanner::appendText(QString &out)
{
    // Only a Characters token holds text; on any other token out is left alone.
    if (m_token != Characters)
        return;
    const char *text = m_buffer.constData() + m_textBegin;
    if (m_textIsRaw)
        appendUtf8(out, text, m_textLength);
    else if (!appendDecoded(out, text, m_textLength))
        fail(tr("a text holds an unknown entity"));
}

// Called on a start element; collects the text of everything below it, nested elements included,
// and ends on its end tag. depth counts the open element itself.
QString XlsxXmlScanner::readElementText()
{
    QString text;
    int depth = 1;
    while (depth > 0 && !atEnd()) {
        switch (readNext()) {
        case StartElement:
            ++depth;
            break;
        case EndElement:
            --depth;
            break;
        case Characters:
            appendText(text);
            break;
        default:
            break;
        }
    }
    return text;
}

void XlsxXmlScanner::skipCurrentElement()
{
    // depth starts at 1 for the element the scanner stands on, so the loop ends on that element's
    // own end tag, or at the end of the data or the first error.
    int depth = 1;
    while (depth > 0 && !atEnd()) {
        const Token token = readNext();
        if (token == StartElement)
            ++depth;
        else if (token == EndElement)
            --depth;
    }
}

#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <string>
#include <vector>

class QIODevice;

// A pull reader for the large parts of an .xlsx package (sheets, shared
// strings): UTF-8 XML read in chunks from a device, element names without
// their prefix, attribute values as raw bytes. It does a fraction of what
// QXmlStreamReader does (no DTD, no namespaces), and so reads these parts
// several times faster; what it does not take is an error, never a guess.
class XlsxXmlScanner
{
public:
    enum Token
    {
        NoToken,
        StartElement,
        EndElement,
        Characters,
        EndDocument,
        Invalid,
    };

    explicit XlsxXmlScanner(QIODevice *device);

    Token readNext();
    Token tokenType() const { return m_token; }
    bool atEnd() const { return m_token == EndDocument || m_token == Invalid; }
    bool hasError() const { return m_token == Invalid; }
    QString errorString() const { return m_error; }
    void raiseError(const QString &message);

    // The current element's name, prefix dropped; valid until the next read.
    QLatin1String name() const { return m_name; }
    bool isNamed(const char *local) const { return m_name == QLatin1String(local); }
    // An attribute of the current start element, raw (entities left as
    // they are): the attributes read here are numbers and names.
    QLatin1String attribute(const char *local) const;
    // The current characters, decoded; appended to out.
    void appendText(QString &out);
    // From a start element: the text up to its end (child elements' texts
    // included), the reader left on the end.
    QString readElementText();
    // From a start element: on to its end, unread.
    void skipCurrentElement();

private:
    struct Attribute
    {
        int nameBegin;
        int nameLength;
        int valueBegin;
        int valueLength;
    };

    bool fill(int keepFrom);
    bool ensure(int count);
    bool findByte(char byte, int &at);
    bool findSequence(const char *sequence, int &at);
    Token readTag();
    Token readStartTag();
    Token readEndTag();
    Token readSpecial();
    Token fail(const QString &message);
    QLatin1String localName(int begin, int length) const;
    bool appendDecoded(QString &out, const char *begin, int length);
    static void appendUtf8(QString &out, const char *text, int length);

    QIODevice *m_device;
    QByteArray m_buffer;
    int m_position = 0;
    bool m_deviceDone = false;
    Token m_token = NoToken;
    QString m_error;
    QLatin1String m_name;
    std::vector<Attribute> m_attributes;
    // The characters of the current token.
    int m_textBegin = 0;
    int m_textLength = 0;
    bool m_textIsRaw = false; // CDATA: no entities
    bool m_pendingEnd = false; // an empty element's end comes next
    std::vector<std::string> m_open;
    std::size_t m_depth = 0;
};

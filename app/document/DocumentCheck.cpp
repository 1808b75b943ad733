/*
 * Decides whether a label document's text may be parsed into a DOM tree, for byte input and for
 * QString input alike. check runs two linear passes in order. First, MarkupScan walks the raw
 * characters and refuses entity declarations and start tags with too many attributes. Only if that
 * passes does streamCheck run QXmlStreamReader to bound the nesting of groups and elements and to
 * report malformed XML. parse clears the target document and builds it only when the text is
 * Readable.
 */
#include "DocumentCheck.h"

#include "DocumentValue.h"
#include "DrawObjectReader.h"
#include "Log.h"

#include <QDomDocument>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace {

using Verdict = DocumentCheck::Verdict;

// Bytes are compared as unsigned codes, so a byte above 127 can never compare equal to an ASCII
// delimiter through a negative char value.
inline int codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

inline int codeOf(QChar c)
{
    return c.unicode();
}

// The markup of a text, read once from the front without building anything:
// comments, sections, instructions and declarations are stepped over, start
// tags have their attributes counted. Enough of XML to find what a parser
// would spend minutes on; the stream pass after it judges everything else.
template <class Char> class MarkupScan
{
public:
    MarkupScan(const Char *begin, const Char *end) : m_at(begin), m_end(end) {}

    Verdict run()
    {
        // Each branch leaves m_at past its construct or at the end. An unterminated comment,
        // section or instruction runs to the end of the text, ending the loop with Readable and
        // leaving the text to the stream pass.
        while (skipTo('<')) {
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                skipPast("]]>");
            } else if (startsWith("<!")) {
                if (!skipDeclaration())
                    return Verdict::Refused;
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("</")) {
                // An end tag's name is not examined. The scan stops on its '>', and the next
                // search moves on from there.
                skipTo('>');
            } else if (!startTagWithinBound()) {
                return Verdict::Refused;
            }
        }
        return Verdict::Readable;
    }

private:
    int current() const { return codeOf(*m_at); }

    bool startsWith(const char *text) const
    {
        const Char *at = m_at;
        // A match needs the whole of text before m_end, so a prefix cut off by the end is no
        // match.
        for (; *text; ++text, ++at)
            if (at == m_end || codeOf(*at) != codeOf(*text))
                return false;
        return true;
    }

    // True when the character is found (and stands under m_at).
    bool skipTo(char wanted)
    {
        while (m_at != m_end && current() != codeOf(wanted))
            ++m_at;
        return m_at != m_end;
    }

    void skipPast(const char *text)
    {
        while (m_at != m_end && !startsWith(text))
            ++m_at;
        // When text is found, m_at lands just past it. When it is not, the loop has reached m_end
        // and the min keeps m_at there.
        m_at = std::min(m_end, m_at + qstrlen(text));
    }

    void skipQuoted()
    {
        // Called with m_at on the opening quote. An unclosed quote consumes the rest of the text.
        const int quote = current();
        ++m_at;
        while (m_at != m_end && current() != quote)
            ++m_at;
        if (m_at != m_end)
            ++m_at;
    }

    // A document type declaration with its internal subset; false when it
    // declares an entity, whose every use a parser would expand in full.
    bool skipDeclaration()
    {
        // depth counts '[' against ']' so that a '>' inside the internal subset does not end the
        // declaration. For example, <!DOCTYPE a [<!ELEMENT a ANY>]> ends only at its last '>'.
        // Quoted text and comments are skipped whole, so brackets inside them are not counted.
        int depth = 0;
        m_at += 2;
        while (m_at != m_end) {
            const int c = current();
            if (c == '"' || c == '\'') {
                skipQuoted();
                continue;
            }
            if (startsWith("<!--")) {
                skipPast("-->");
                continue;
            }
            // Any entity declaration inside the declaration, at whatever depth, refuses the
            // document before a parser sees it.
            if (startsWith("<!ENTITY")) {
                LOG_ERROR("the document declares entities: it is not read");
                return false;
            }
            ++m_at;
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0)
                return true;
        }
        // Reaching the end without a closing '>' passes this scan and leaves the text to the
        // stream pass.
        return true;
    }

    bool startTagWithinBound()
    {
        int attributes = 0;
        ++m_at;
        // The loop stops at the first '>' outside quotes, which also ends an empty element's "/>".
        while (m_at != m_end && current() != '>') {
            if (current() == '"' || current() == '\'') {
                skipQuoted();
                continue;
            }
            // Each '=' outside quotes counts as one attribute, and quoted values are skipped, so
            // an '=' inside a value is not counted. For example, a tag with 257 attributes is
            // refused at its 257th '='.
            if (current() == '=' && ++attributes > DocumentCheck::kMaxAttributes) {
                LOG_ERROR("an element holds more than %d attributes: the document is not read",
                          DocumentCheck::kMaxAttributes);
                return false;
            }
            ++m_at;
        }
        return true;
    }

    const Char *m_at;
    const Char *const m_end;
};

// Nesting and well-formedness, in one streaming pass.
Verdict streamCheck(QXmlStreamReader &xml)
{
    enum Kind : char
    {
        Other,
        Group,
        GroupMembers,
    };
    xml.setNamespaceProcessing(false);
    // open mirrors the stack of open elements, tagging a group drawobj and the objects element
    // directly under it. groups counts the open objects lists of groups, which is how deep group
    // items nest.
    std::vector<Kind> open;
    int groups = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The stream reader's own DTD report is a second guard: any entity declaration it lists
        // refuses the document.
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty()) {
            LOG_ERROR("the document declares entities: it is not read");
            return Verdict::Refused;
        }
        // An end element pops its own entry. When that entry was a group's objects list, the group
        // depth drops with it.
        if (token == QXmlStreamReader::EndElement) {
            if (!open.empty() && open.back() == GroupMembers)
                --groups;
            if (!open.empty())
                open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const Kind parent = open.empty() ? Other : open.back();
        Kind kind = Other;
        // A drawobj counts as a group only by its itemtype. An objects element counts only as a
        // direct child of such a drawobj. For example, drawobj(group) > objects > drawobj(group) >
        // objects gives groups 2.
        if (xml.name() == QLatin1String("drawobj") &&
            DocumentValue::toInt(xml.attributes().value(QLatin1String("itemtype")).toString()) ==
                DrawObjectReader::kGroupType)
            kind = Group;
        else if (parent == Group && xml.name() == QLatin1String("objects"))
            kind = GroupMembers;
        open.push_back(kind);
        if (kind == GroupMembers)
            ++groups;
        // More than kMaxElementDepth open elements also refuses the document, even with no groups
        // at all.
        if (groups > DrawObjectReader::kMaxGroupDepth ||
            int(open.size()) > DrawObjectReader::kMaxElementDepth) {
            LOG_ERROR("groups nested deeper than %d: the label's items are not read",
                      DrawObjectReader::kMaxGroupDepth);
            return Verdict::Refused;
        }
    }
    return xml.hasError() ? Verdict::Malformed : Verdict::Readable;
}

} // namespace

DocumentCheck::Verdict DocumentCheck::check(const QByteArray &text)
{
    // The scan only returns Readable or Refused, and a refusal returns before any stream reader is
    // built.
    const Verdict markup = MarkupScan<char>(text.constData(), text.constData() + text.size()).run();
    if (markup != Verdict::Readable)
        return markup;
    QXmlStreamReader xml(text);
    return streamCheck(xml);
}

DocumentCheck::Verdict DocumentCheck::check(const QString &text)
{
    const Verdict markup = MarkupScan<QChar>(text.constData(), text.constData() + text.size()).run();
    if (markup != Verdict::Readable)
        return markup;
    QXmlStreamReader xml(text);
    return streamCheck(xml);
}

bool DocumentCheck::parse(const QByteArray &text, QDomDocument &document)
{
    document.clear();
    // isReadable runs both passes again. When they fail, setContent is never called and the
    // document stays cleared.
    return isReadable(text) && document.setContent(text, false);
}

bool DocumentCheck::parse(const QString &text, QDomDocument &document)
{
    document.clear();
    return isReadable(text) && document.setContent(text, false);
}

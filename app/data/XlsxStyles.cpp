#include "XlsxStyles.h"

#include <QXmlStreamReader>

namespace {

// Built-in number formats that show dates or times, the East Asian ones included.
struct FormatRange
{
    int first;
    int last;
};
constexpr FormatRange builtInDateTimeFormats[] = {{14, 22}, {27, 36}, {45, 47}, {50, 58}};

// Skips from an opening character to its closing one; answers the index of the
// closing character (or the end).
int skipTo(const QString &code, int from, QChar closing)
{
    int i = from + 1;
    while (i < code.size() && code.at(i) != closing)
        ++i;
    return i;
}

bool isElapsedTime(const QString &code, int bracket)
{
    // [h], [mm], [ss]: elapsed hours, minutes or seconds.
    const int end = skipTo(code, bracket, ']');
    const QString inside = code.mid(bracket + 1, end - bracket - 1).toLower();
    return !inside.isEmpty() && (inside.count('h') == inside.size() || inside.count('m') == inside.size() ||
                                 inside.count('s') == inside.size());
}

} // namespace

bool XlsxStyles::isBuiltInDateTimeFormat(int formatId)
{
    for (const FormatRange &range : builtInDateTimeFormats) {
        if (formatId >= range.first && formatId <= range.last)
            return true;
    }
    return false;
}

bool XlsxStyles::isDateTimeFormatCode(const QString &code)
{
    // Only the first section counts: a date is never negative.
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        switch (c.toLower().unicode()) {
        case '[':
            if (isElapsedTime(code, i))
                return true;
            i = skipTo(code, i, ']'); // colour or condition
            break;
        case '"':
            i = skipTo(code, i, '"'); // literal text
            break;
        case '\\':
        case '_':
        case '*':
            ++i; // the next character is literal (or padding)
            break;
        case ';':
        case '#':
        case '0':
        case '?':
            return false;
        case 'd':
        case 'y':
        case 'h':
        case 's':
        case 'm':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString XlsxStyles::read(QIODevice *device)
{
    m_customFormats.clear();
    m_dateTimeStyles.clear();
    QXmlStreamReader xml(device);
    bool inCellFormats = false;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            m_customFormats.insert(attributes.value("numFmtId").toInt(), attributes.value("formatCode").toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            const int formatId = attributes.value("numFmtId").toInt();
            const auto custom = m_customFormats.constFind(formatId);
            m_dateTimeStyles.append(custom != m_customFormats.constEnd() ? isDateTimeFormatCode(*custom)
                                                                         : isBuiltInDateTimeFormat(formatId));
        }
    }
    return xml.hasError() ? xml.errorString() : QString();
}

bool XlsxStyles::isDateTime(int styleIndex) const
{
    return styleIndex >= 0 && styleIndex < m_dateTimeStyles.size() && m_dateTimeStyles.at(styleIndex);
}

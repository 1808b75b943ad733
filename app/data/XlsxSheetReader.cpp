#include "XlsxSheetReader.h"

#include "Log.h"
#include "XlsxSharedStrings.h"
#include "XlsxStyles.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <QXmlStreamReader>
#include <cmath>

namespace {

constexpr qint64 secondsPerDay = 24 * 60 * 60;
// The 31st of December 9999, the last day a workbook can show.
constexpr double lastSerial = 2958466;

enum class CellKind
{
    Number,
    SharedString,
    InlineString,
    Boolean,
    OtherText, // formula strings, errors, ISO dates
};

CellKind kindOf(const QStringRef &type)
{
    if (type.isEmpty() || type == QLatin1String("n"))
        return CellKind::Number;
    if (type == QLatin1String("s"))
        return CellKind::SharedString;
    if (type == QLatin1String("inlineStr"))
        return CellKind::InlineString;
    if (type == QLatin1String("b"))
        return CellKind::Boolean;
    return CellKind::OtherText;
}

void putCell(QStringList &row, int column, QString &&text)
{
    while (row.size() < column)
        row.append(QString());
    row[column - 1] = std::move(text);
}

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A row's "r": 0 when absent or not a number, -1 past the sheet's rows.
int rowAttribute(const QStringRef &text)
{
    qint64 row = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return 0;
        row = row * 10 + (c.unicode() - '0');
        if (row > XlsxSheetReader::sheetRowLimit)
            return -1;
    }
    return int(row);
}

// Text that "%.15g" gives back unchanged: an integer of at most 15 digits
// without leading zeros. Most number cells are such, and skip the formatting.
bool isPlainInteger(const QString &value)
{
    const int sign = value.startsWith('-') ? 1 : 0;
    const int digits = value.size() - sign;
    if (digits < 1 || digits > 15 || (digits > 1 && value.at(sign) == '0') || value == QLatin1String("-0"))
        return false;
    for (int i = sign; i < value.size(); ++i) {
        if (!isAsciiDigit(value.at(i)))
            return false;
    }
    return true;
}

void logSkippedOnce(XlsxSheetReader::Cells &out)
{
    if (out.skippedCells++ == 0)
        LOG_ERROR("cells outside the sheet's %d rows and %d columns were left out",
                  XlsxSheetReader::sheetRowLimit, XlsxSheetReader::sheetColumnLimit);
}

} // namespace

QString XlsxSheetReader::runText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 0;    // below the opening element
    int phonetic = 0; // open phonetic hints
    int textOpen = 0; // open <t> elements outside the hints
    while (!xml.atEnd() && !xml.hasError()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > textDepthLimit) {
                xml.raiseError(
                    QCoreApplication::translate("XlsxSheetReader", "a text nests deeper than %1 elements")
                        .arg(textDepthLimit));
                return QString();
            }
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (phonetic == 0 && (textOpen > 0 || xml.name() == QLatin1String("t")))
                ++textOpen;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return text;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (textOpen > 0)
                --textOpen;
            break;
        case QXmlStreamReader::Characters:
            if (textOpen > 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

XlsxSheetReader::XlsxSheetReader(XlsxSharedStrings &sharedStrings, const XlsxStyles &styles, bool date1904)
    : m_sharedStrings(sharedStrings), m_styles(styles), m_date1904(date1904)
{
}

bool XlsxSheetReader::cellPosition(const QStringRef &reference, int &row, int &column)
{
    row = 0;
    column = 0;
    int i = 0;
    for (; i < reference.size() && isAsciiLetter(reference.at(i)); ++i) {
        column = column * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
        if (column > sheetColumnLimit)
            return false;
    }
    for (; i < reference.size() && isAsciiDigit(reference.at(i)); ++i) {
        row = row * 10 + (reference.at(i).unicode() - '0');
        if (row > sheetRowLimit)
            return false;
    }
    return true;
}

QString XlsxSheetReader::dateTimeText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= lastSerial)
        return QString::asprintf("%.15g", serial);
    double whole = 0;
    const double fraction = std::modf(serial, &whole);
    qint64 seconds = std::llround(fraction * secondsPerDay);
    qint64 days = static_cast<qint64>(whole);
    if (seconds >= secondsPerDay) {
        seconds -= secondsPerDay;
        ++days;
    }
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (whole <= 0)
        return time.toString(QStringLiteral("hh:mm:ss"));
    // Serial 60 is the 29th of February 1900 that never was: later serials
    // count from a day earlier.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days > 60 ? 30 : 31);
    const QDate date = epoch.addDays(days);
    if (fraction > 0)
        return date.toString(QStringLiteral("yyyy/MM/dd")) + ' ' + time.toString(QStringLiteral("hh:mm:ss"));
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString XlsxSheetReader::numberText(const QString &value)
{
    if (value.isEmpty() || isPlainInteger(value))
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::asprintf("%.15g", number) : value;
}

QString XlsxSheetReader::cellText(QXmlStreamReader &xml) const
{
    // Attribute texts point into the reader's buffer: take what they say
    // before reading on.
    const QXmlStreamAttributes attributes = xml.attributes();
    const CellKind kind = kindOf(attributes.value(QLatin1String("t")));
    const QStringRef styleText = attributes.value(QLatin1String("s"));
    const int style = styleText.isNull() ? -1 : styleText.toInt();
    QString value;
    bool hasValue = false;
    QString inlineText;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = runText(xml);
            } else {
                xml.skipCurrentElement(); // formulas and extensions
            }
        } else if (token == QXmlStreamReader::EndElement) {
            break; // the cell's own end: its children end above
        }
    }
    switch (kind) {
    case CellKind::InlineString:
        return inlineText;
    case CellKind::SharedString: {
        bool isIndex = false;
        const int index = value.toInt(&isIndex);
        const QString *text = hasValue && isIndex ? m_sharedStrings.at(index) : nullptr;
        if (m_sharedStrings.hasError())
            xml.raiseError(m_sharedStrings.error());
        return text ? *text : QString();
    }
    case CellKind::Boolean:
        return value == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    case CellKind::OtherText:
        return value;
    case CellKind::Number:
        break;
    }
    if (!value.isEmpty() && m_styles.isDateTime(style)) {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        if (ok)
            return dateTimeText(serial, m_date1904);
    }
    return numberText(value);
}

void XlsxSheetReader::skipRestOfRow(QXmlStreamReader &xml, int cellsBefore, int rowNumber)
{
    int depth = 1;
    int cells = cellsBefore;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // No sound row holds more cells than a sheet has columns: past
            // them it is damage, and walking on could take minutes.
            if (depth++ == 1 && ++cells > sheetColumnLimit) {
                xml.raiseError(QCoreApplication::translate("XlsxSheetReader",
                                                           "row %1 has more cells than a sheet's %2 columns")
                                   .arg(rowNumber)
                                   .arg(sheetColumnLimit));
                return;
            }
        } else if (token == QXmlStreamReader::EndElement && --depth == 0) {
            return;
        }
    }
}

bool XlsxSheetReader::read(QIODevice *device, int rowLimit, int columnLimit,
                           const std::function<bool()> &stop, Cells &out) const
{
    QXmlStreamReader xml(device);
    int rowNumber = 0;
    int column = 0;
    int cellsInRow = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            if (stop && stop()) {
                out.stopped = true;
                return true;
            }
            const int given = rowAttribute(xml.attributes().value(QLatin1String("r")));
            const int next = given > rowNumber ? given : rowNumber + 1;
            if (given < 0 || next > sheetRowLimit) {
                logSkippedOnce(out);
                xml.skipCurrentElement();
                continue;
            }
            rowNumber = next;
            column = 0;
            cellsInRow = 0;
            continue;
        }
        if (xml.name() == QLatin1String("dimension")) {
            const QStringRef range = xml.attributes().value(QLatin1String("ref"));
            int column = 0;
            if (!cellPosition(range.mid(range.indexOf(':') + 1), out.declaredRows, column))
                out.declaredRows = sheetRowLimit;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        ++cellsInRow;
        int row = 0;
        int given = 0;
        const bool inSheet = cellPosition(xml.attributes().value(QLatin1String("r")), row, given);
        if (!inSheet || (given == 0 && column >= sheetColumnLimit)) {
            logSkippedOnce(out);
            xml.skipCurrentElement();
            continue;
        }
        column = given > column ? given : column + 1;
        if (row <= 0)
            row = std::max(rowNumber, 1);
        if (row > rowLimit) {
            out.cutAtLimit = true;
            return true;
        }
        out.lastColumn = std::max(out.lastColumn, column);
        if (column > columnLimit) {
            xml.skipCurrentElement();
            skipRestOfRow(xml, cellsInRow, rowNumber);
            continue;
        }
        QString text = cellText(xml);
        while (out.rows.size() < row)
            out.rows.append(QStringList());
        putCell(out.rows[row - 1], column, std::move(text));
    }
    if (xml.hasError())
        out.error = xml.errorString();
    return !xml.hasError();
}

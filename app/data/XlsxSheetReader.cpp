#include "XlsxSheetReader.h"

#include "XlsxStyles.h"

#include <QDate>
#include <QTime>
#include <QXmlStreamReader>
#include <cmath>

namespace {

constexpr qint64 secondsPerDay = 24 * 60 * 60;

} // namespace

QString XlsxSheetReader::runText(QXmlStreamReader &xml)
{
    QString text;
    const QString outerName = xml.name().toString();
    int phoneticDepth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phoneticDepth;
            else if (xml.name() == QLatin1String("t") && phoneticDepth == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phoneticDepth;
            else if (xml.name() == outerName)
                break;
        }
    }
    return text;
}

namespace {

void putCell(QStringList &row, int column, const QString &text)
{
    while (row.size() < column)
        row.append(QString());
    row[column - 1] = text;
}

} // namespace

XlsxSheetReader::XlsxSheetReader(const QStringList &sharedStrings, const XlsxStyles &styles, bool date1904)
    : m_sharedStrings(sharedStrings), m_styles(styles), m_date1904(date1904)
{
}

void XlsxSheetReader::cellPosition(const QStringRef &reference, int &row, int &column)
{
    row = 0;
    column = 0;
    int i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
    for (; i < reference.size() && reference.at(i).isDigit(); ++i)
        row = row * 10 + reference.at(i).digitValue();
}

QString XlsxSheetReader::dateTimeText(double serial, bool date1904)
{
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
    if (value.isEmpty())
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::asprintf("%.15g", number) : value;
}

QString XlsxSheetReader::cellText(QXmlStreamReader &xml) const
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString type = attributes.value("t").toString();
    const int style = attributes.hasAttribute("s") ? attributes.value("s").toInt() : -1;
    QString value;
    bool hasValue = false;
    QString inlineText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = runText(xml);
            } else {
                xml.skipCurrentElement(); // formulas and extensions
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            break;
        }
    }
    if (type == QLatin1String("inlineStr"))
        return inlineText;
    if (type == QLatin1String("s")) {
        const int index = value.toInt();
        return hasValue && index >= 0 && index < m_sharedStrings.size() ? m_sharedStrings.at(index) : QString();
    }
    if (type == QLatin1String("b"))
        return value == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    if (!type.isEmpty() && type != QLatin1String("n"))
        return value; // formula strings, errors, ISO dates
    if (!value.isEmpty() && m_styles.isDateTime(style)) {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        if (ok)
            return dateTimeText(serial, m_date1904);
    }
    return numberText(value);
}

bool XlsxSheetReader::read(QIODevice *device, int rowLimit, int columnLimit, const std::function<bool()> &stop,
                           Cells &out) const
{
    QXmlStreamReader xml(device);
    int rowNumber = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            if (stop && stop()) {
                out.stopped = true;
                return true;
            }
            const int given = xml.attributes().value("r").toInt();
            rowNumber = given > rowNumber ? given : rowNumber + 1;
            column = 0;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        int row = 0;
        int given = 0;
        cellPosition(xml.attributes().value("r"), row, given);
        column = given > column ? given : column + 1;
        if (row <= 0)
            row = std::max(rowNumber, 1);
        if (row > rowLimit) {
            out.cutAtLimit = true;
            return true;
        }
        const QString text = cellText(xml);
        out.lastColumn = std::max(out.lastColumn, column);
        while (out.rows.size() < row)
            out.rows.append(QStringList());
        if (column <= columnLimit)
            putCell(out.rows[row - 1], column, text);
    }
    return !xml.hasError();
}

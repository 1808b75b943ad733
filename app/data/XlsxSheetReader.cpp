/*
 * Turns one worksheet part into rows of cell texts in a single forward pass over an
 * XlsxXmlScanner. read walks the row, dimension and cell elements. It tracks the current row and
 * column, so cells and rows without an "r" still land in order. Each kept cell goes to cellText,
 * which reads the cell's children and picks a text by the cell's type: shared strings come from
 * the shared string table, numbers in a date or time style go through dateTimeText, and other
 * numbers go through numberText. Scanner attribute texts point into its buffer, so each one is
 * taken before the scanner reads on.
 */
#include "XlsxSheetReader.h"

#include "Log.h"
#include "XlsxSharedStrings.h"
#include "XlsxStyles.h"
#include "XlsxXmlScanner.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <cmath>

namespace {

// Turns the fraction of a serial into seconds: 0.75 of a day is 64800 seconds, or 18:00:00.
constexpr qint64 secondsPerDay = 24 * 60 * 60;
// The 31st of December 9999, the last day a workbook can show.
constexpr double lastSerial = 2958466;

// What a cell's "t" attribute says its value holds; cellText picks how to turn the value into text
// by it.
enum class CellKind
{
    Number,
    SharedString,
    InlineString,
    Boolean,
    OtherText, // formula strings, errors, ISO dates
};

// A missing or empty "t" counts as a number, and any type not named here falls to OtherText, whose
// value is shown as written.
CellKind kindOf(QLatin1String type)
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

// Pads the row with empty texts up to column, which counts from 1: cells in A and D give a row of
// four with B and C empty. A column already filled is overwritten.
void putCell(QStringList &row, int column, QString &&text)
{
    while (row.size() < column)
        row.append(QString());
    row[column - 1] = std::move(text);
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The QChar form, for the QString digits that isPlainInteger walks.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A row's "r": 0 when absent or not a number, -1 past the sheet's rows.
int rowAttribute(QLatin1String text)
{
    // Stops as soon as the value passes sheetRowLimit, so a long run of digits cannot overflow. An
    // empty text gives 0, and so does "12a".
    qint64 row = 0;
    for (const char c : text) {
        if (!isAsciiDigit(c))
            return 0;
        row = row * 10 + (c - '0');
        if (row > XlsxSheetReader::sheetRowLimit)
            return -1;
    }
    return int(row);
}

// Text that "%.15g" gives back unchanged: an integer of at most 15 digits
// without leading zeros. Most number cells are such, and skip the formatting.
bool isPlainInteger(const QString &value)
{
    // sign is 1 for a leading minus, so "-42" has 2 digits, starting at index 1.
    const int sign = value.startsWith('-') ? 1 : 0;
    const int digits = value.size() - sign;
    // "", "-", more than 15 digits, a leading zero as in "007", and "-0" all go through the
    // formatting instead.
    if (digits < 1 || digits > 15 || (digits > 1 && value.at(sign) == '0') || value == QLatin1String("-0"))
        return false;
    for (int i = sign; i < value.size(); ++i) {
        if (!isAsciiDigit(value.at(i)))
            return false;
    }
    return true;
}

// Counts every skipped cell or row in skippedCells but logs only the first, so a damaged sheet
// gives one log line.
void logSkippedOnce(XlsxSheetReader::Cells &out)
{
    if (out.skippedCells++ == 0)
        LOG_ERROR("cells outside the sheet's %d rows and %d columns were left out",
                  XlsxSheetReader::sheetRowLimit, XlsxSheetReader::sheetColumnLimit);
}

} // namespace

// Keeps the characters inside each <t> and anything nested below it, except under <rPh>. depth
// counts elements below the opening one, so that element's own end tag is met at depth 0 and
// returns the text.
QString XlsxSheetReader::runText(XlsxXmlScanner &xml)
{
    QString text;
    int depth = 0;    // below the opening element
    int phonetic = 0; // open phonetic hints
    int textOpen = 0; // open <t> elements outside the hints
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case XlsxXmlScanner::StartElement:
            // Once the error is raised, later readNext calls answer Invalid, so the callers' loops
            // stop too.
            if (++depth > textDepthLimit) {
                xml.raiseError(
                    QCoreApplication::translate("XlsxSheetReader", "a text nests deeper than %1 elements")
                        .arg(textDepthLimit));
                return QString();
            }
            // textOpen also counts elements nested inside an open <t>, so their end tags do not
            // close the <t> early. Inside a phonetic hint a <t> is not counted, and its characters
            // are left out.
            if (xml.isNamed("rPh"))
                ++phonetic;
            else if (phonetic == 0 && (textOpen > 0 || xml.isNamed("t")))
                ++textOpen;
            break;
        case XlsxXmlScanner::EndElement:
            // depth-- == 0 means this is the end of the opening element itself.
            if (depth-- == 0)
                return text;
            if (xml.isNamed("rPh"))
                --phonetic;
            else if (textOpen > 0)
                --textOpen;
            break;
        case XlsxXmlScanner::Characters:
            if (textOpen > 0)
                xml.appendText(text);
            break;
        default:
            break;
        }
    }
    return text;
}

// Holds references, so the shared strings and styles must outlive the reader; date1904 picks the
// epoch that dateTimeText counts from.
XlsxSheetReader::XlsxSheetReader(XlsxSharedStrings &sharedStrings, const XlsxStyles &styles, bool date1904)
    : m_sharedStrings(sharedStrings), m_styles(styles), m_date1904(date1904)
{
}

bool XlsxSheetReader::cellPosition(QLatin1String reference, int &row, int &column)
{
    row = 0;
    column = 0;
    int i = 0;
    for (; i < reference.size() && isAsciiLetter(reference.at(i).toLatin1()); ++i) {
        // Clearing bit 0x20 upper-cases the letter, so "aa" reads like "AA": 1 * 26 + 1 = 27.
        column = column * 26 + ((reference.at(i).toLatin1() & ~0x20) - 'A' + 1);
        // Returning as soon as the limit is passed also keeps a long run of letters from
        // overflowing.
        if (column > sheetColumnLimit)
            return false;
    }
    for (; i < reference.size() && isAsciiDigit(reference.at(i).toLatin1()); ++i) {
        row = row * 10 + (reference.at(i).toLatin1() - '0');
        if (row > sheetRowLimit)
            return false;
    }
    // Anything after the digits is ignored; a reference of digits only leaves column 0.
    return true;
}

QString XlsxSheetReader::dateTimeText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= lastSerial)
        return QString::asprintf("%.15g", serial);
    double whole = 0;
    // modf splits 45000.75 into whole 45000 and fraction 0.75, which rounds to 64800 seconds.
    const double fraction = std::modf(serial, &whole);
    qint64 seconds = std::llround(fraction * secondsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding can reach a whole day: a fraction of 0.9999999 gives 86400 seconds, which becomes
    // 00:00:00 of the next day.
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
    // With the 1900 epoch, serial 1 is 1899-12-31 plus one day, 1900-01-01. Serial 61 counts from
    // 1899-12-30 and gives 1900-03-01.
    const QDate date = epoch.addDays(days);
    // The time shows for any positive fraction, even one that rounded to 00:00:00.
    if (fraction > 0)
        return date.toString(QStringLiteral("yyyy/MM/dd")) + ' ' + time.toString(QStringLiteral("hh:mm:ss"));
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// Gives other numbers at most 15 significant digits: "0.30000000000000004" becomes "0.3". A value
// that is not a number comes back as it stands.
QString XlsxSheetReader::numberText(const QString &value)
{
    if (value.isEmpty() || isPlainInteger(value))
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::asprintf("%.15g", number) : value;
}

QString XlsxSheetReader::cellText(XlsxXmlScanner &xml) const
{
    // Attribute texts point into the reader's buffer: take what they say
    // before reading on.
    const CellKind kind = kindOf(xml.attribute("t"));
    const QLatin1String styleText = xml.attribute("s");
    // A missing "s" gives -1, which isDateTime answers false for; a non-numeric "s" gives 0 from
    // toInt.
    const int style = styleText.isNull() ? -1 : QByteArray::fromRawData(styleText.data(), styleText.size()).toInt();
    QString value;
    bool hasValue = false;
    QString inlineText;
    // Reads the cell's children up to its own end tag. When several <v> elements appear, only the
    // last one is kept, and <is> goes to runText, which returns on the end of <is>.
    while (!xml.atEnd()) {
        const XlsxXmlScanner::Token token = xml.readNext();
        if (token == XlsxXmlScanner::StartElement) {
            if (xml.isNamed("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.isNamed("is")) {
                inlineText = runText(xml);
            } else {
                xml.skipCurrentElement(); // formulas and extensions
            }
        } else if (token == XlsxXmlScanner::EndElement) {
            break; // the cell's own end: its children end above
        }
    }
    switch (kind) {
    case CellKind::InlineString:
        return inlineText;
    case CellKind::SharedString: {
        bool isIndex = false;
        // A missing or non-numeric <v> skips the lookup and gives "". A failed lookup that leaves
        // an error in the table raises that error on the scanner, which ends the read.
        const int index = value.toInt(&isIndex);
        QString text;
        if (hasValue && isIndex && !m_sharedStrings.at(index, &text) && m_sharedStrings.hasError())
            xml.raiseError(m_sharedStrings.error());
        return text;
    }
    case CellKind::Boolean:
        // Only "1" gives true; "0", "" and any other value give "false".
        return value == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
    case CellKind::OtherText:
        return value;
    case CellKind::Number:
        break;
    }
    // A date style applies only to a value that parses as a number; anything else falls through to
    // numberText.
    if (!value.isEmpty() && m_styles.isDateTime(style)) {
        bool ok = false;
        const double serial = value.toDouble(&ok);
        if (ok)
            return dateTimeText(serial, m_date1904);
    }
    return numberText(value);
}

// Runs after the cell past the column limit has been skipped, with the scanner between cells of
// the row. depth starts at 1 for the open <row>, so each element started at that level counts as a
// cell, and the first end tag met at that level is the row's own and ends the skip.
void XlsxSheetReader::skipRestOfRow(XlsxXmlScanner &xml, int cellsBefore, int rowNumber)
{
    int depth = 1;
    int cells = cellsBefore;
    while (!xml.atEnd()) {
        const XlsxXmlScanner::Token token = xml.readNext();
        if (token == XlsxXmlScanner::StartElement) {
            // No sound row holds more cells than a sheet has columns: past
            // them it is damage, and walking on could take minutes.
            if (depth++ == 1 && ++cells > sheetColumnLimit) {
                xml.raiseError(QCoreApplication::translate("XlsxSheetReader",
                                                           "row %1 has more cells than a sheet's %2 columns")
                                   .arg(rowNumber)
                                   .arg(sheetColumnLimit));
                return;
            }
        } else if (token == XlsxXmlScanner::EndElement && --depth == 0) {
            return;
        }
    }
}

// rowNumber is the last row placed and column the last column placed in it. cellsInRow counts
// every cell of the row, including skipped ones, for skipRestOfRow.
bool XlsxSheetReader::read(QIODevice *device, int rowLimit, int columnLimit, const std::function<bool()> &stop,
                           Cells &out) const
{
    XlsxXmlScanner xml(device);
    int rowNumber = 0;
    int column = 0;
    int cellsInRow = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != XlsxXmlScanner::StartElement)
            continue;
        if (xml.isNamed("row")) {
            // stop is asked only where a row starts, so a stopped read keeps whole rows. It still
            // returns true, because stopping is not a failure.
            if (stop && stop()) {
                out.stopped = true;
                return true;
            }
            const int given = rowAttribute(xml.attribute("r"));
            // A row whose "r" is missing, or not past the current row, becomes the next row: "r" 3
            // and then none give rows 3 and 4, so rows never go back.
            const int next = given > rowNumber ? given : rowNumber + 1;
            // A row past the sheet's limit is skipped along with all its cells.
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
        if (xml.isNamed("dimension")) {
            const QLatin1String range = xml.attribute("ref");
            // The ref "A1:D20" gives colon 2 and "D20" after it, so declaredRows is 20. A ref
            // without a colon gives -1, and mid(0) reads the whole ref.
            const int colon = QByteArray::fromRawData(range.data(), range.size()).indexOf(':');
            int lastColumn = 0;
            // A ref past the sheet's limits is taken to mean the full sheet.
            if (!cellPosition(range.mid(colon + 1), out.declaredRows, lastColumn))
                out.declaredRows = sheetRowLimit;
            continue;
        }
        if (!xml.isNamed("c"))
            continue;
        ++cellsInRow;
        int row = 0;
        int given = 0;
        const bool inSheet = cellPosition(xml.attribute("r"), row, given);
        // A cell whose "r" has no letters takes the next column; when that next column would pass
        // the sheet's last column, the cell is skipped.
        if (!inSheet || (given == 0 && column >= sheetColumnLimit)) {
            logSkippedOnce(out);
            xml.skipCurrentElement();
            continue;
        }
        // As with rows, a given column that is not past the last one becomes the next: a cell in C
        // and then one without "r" give 3 and 4.
        column = given > column ? given : column + 1;
        // A reference without row digits takes the current row, or row 1 before any row element.
        if (row <= 0)
            row = std::max(rowNumber, 1);
        // The first cell past rowLimit ends the whole read with success and leaves the rest of the
        // part unread.
        if (row > rowLimit) {
            out.cutAtLimit = true;
            return true;
        }
        // Updated before the column check, so lastColumn can name the first column past
        // columnLimit.
        out.lastColumn = std::max(out.lastColumn, column);
        // The rest of the row is passed over unread, so each row is seen at most one column past
        // the limit.
        if (column > columnLimit) {
            xml.skipCurrentElement();
            skipRestOfRow(xml, cellsInRow, rowNumber);
            continue;
        }
        QString text = cellText(xml);
        // Rows in between get empty lists; a reference that points back to an earlier row writes
        // into that row's existing list.
        while (out.rows.size() < row)
            out.rows.append(QStringList());
        putCell(out.rows[row - 1], column, std::move(text));
    }
    if (xml.hasError())
        out.error = xml.errorString();
    return !xml.hasError();
}

/*
 * Builds the translated reasons that the parsers report. Each goes through withReason, so
 * notAWorkbook("x") gives "this is not an Excel workbook (x)" and notAWorkbook("") gives the bare
 * text.
 */
#include "ParserMessage.h"

#include <QCoreApplication>

QString ParserMessage::withReason(const QString &text, const QString &reason)
{
    if (reason.isEmpty())
        return text;
    // The pattern itself is translated, so a language can change the brackets or the order.
    return QCoreApplication::translate("ParserMessage", "%1 (%2)").arg(text, reason);
}

QString ParserMessage::notAWorkbook(const QString &reason)
{
    return withReason(QCoreApplication::translate("ParserMessage", "this is not an Excel workbook"), reason);
}

QString ParserMessage::sheetUnreadable(const QString &reason)
{
    return withReason(QCoreApplication::translate("ParserMessage", "the sheet cannot be read"), reason);
}

QString ParserMessage::damagedWorkbook()
{
    return QCoreApplication::translate("ParserMessage", "the file is damaged or cut short");
}

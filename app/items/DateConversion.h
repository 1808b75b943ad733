#pragma once

#include <QDate>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

// Writes dates and times in the formats of the date and time lists: a Qt
// format, then a note in parentheses. The note "汉字" asks for the numbers of a
// date in Chinese numerals.
class DateConversion : public QObject
{
    Q_OBJECT

public:
    static DateConversion *instance();

    QString dateToString(const QDate &date, const QString &format) const;
    QString timeToString(const QTime &time, const QString &format) const;

private:
    DateConversion();

    QString digitNumerals(const QString &digits) const;
    QString numberForm(const QString &digits) const;

    QMap<int, QString> m_numerals;
};

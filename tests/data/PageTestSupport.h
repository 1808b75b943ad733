#pragma once

#include "MessageWidget.h"

#include <QMap>
#include <QStringList>
#include <QTimer>

// Closes the program's message box whenever it shows, counting how often, so a
// call that blocks in it returns and the test sees that it appeared.
class MessageCloser
{
public:
    MessageCloser()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            MessageWidget *box = MessageWidget::instance();
            if (box->isVisible()) {
                ++m_shown;
                m_lastText = box->findChild<QObject *>(QStringLiteral("label"))
                                 ? box->findChild<QObject *>(QStringLiteral("label"))->property("text").toString()
                                 : QString();
                box->done(0);
            }
        });
        m_poll.start();
    }
    int shown() const { return m_shown; }
    QString lastText() const { return m_lastText; }

private:
    QTimer m_poll;
    int m_shown = 0;
    QString m_lastText;
};

// Columns "1".."fields" of records rows: cell (r, c) from 0 is "r<r>c<c>".
inline QMap<QString, QStringList> makeColumns(int rows, int fields)
{
    QMap<QString, QStringList> columns;
    for (int field = 0; field < fields; ++field) {
        QStringList values;
        values.reserve(rows);
        for (int row = 0; row < rows; ++row)
            values.append(QStringLiteral("r%1c%2").arg(row).arg(field));
        columns.insert(QString::number(field + 1), values);
    }
    return columns;
}

inline QStringList makeFieldNames(int fields)
{
    QStringList names;
    for (int field = 0; field < fields; ++field)
        names.append(QStringLiteral("field%1").arg(field));
    return names;
}

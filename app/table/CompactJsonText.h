#pragma once

#include <QByteArray>
#include <QString>

// The compact JSON text Qt's writer gives for the same values, keys in its
// (sorted) order, written straight into one buffer: building a QJsonObject
// tree first costs several allocations for every key and value. The caller
// gives keys in sorted order and opens and closes arrays and objects itself.
class CompactJsonText
{
public:
    void open(char bracket)
    {
        m_text += bracket;
        m_first = true;
    }
    void close(char bracket)
    {
        m_text += bracket;
        m_first = false;
    }
    // Before an element of an array.
    void element();
    // A key whose value (an array or object) the next call opens.
    void key(const char *name) { separate(name); }
    void field(const char *name, bool value);
    void field(const char *name, int value) { field(name, qint64(value)); }
    void field(const char *name, qint64 value);
    void field(const char *name, double value);
    void field(const char *name, const QString &value);
    QByteArray take() { return std::move(m_text); }

private:
    void separate(const char *name);
    void appendInteger(qint64 value);
    void appendNumber(double value);
    void appendString(const QString &value);

    QByteArray m_text;
    bool m_first = true;
};

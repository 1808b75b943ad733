#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// Code 39 modules of a text: "*", the text and "*" again, each character's
// pattern followed by a one-module gap. Characters outside the symbology are
// left out and counted.
class Code39Object : public QObject
{
    Q_OBJECT

public:
    Code39Object();

    const QString &text() const { return m_text; }
    const QString &modules() const { return m_modules; }
    // Characters of the last text that Code 39 cannot carry.
    int skippedCharacters() const { return m_skipped; }
    // Characters of the last text that went into the symbol.
    int encodedCharacters() const { return m_encoded; }

public slots:
    void setBarText(const QString &text);

private:
    const QMap<QString, QString> &m_patterns;
    QString m_text;
    QString m_modules;
    int m_skipped = 0;
    int m_encoded = 0;
};

#pragma once

#include <QObject>
#include <QString>

class QTranslator;

// Installs and removes the translators of the interface language. Code 0 is
// Simplified Chinese; every other code shows the English source texts.
class OptionManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int chinese = 0;
    static constexpr int english = 1;

    static OptionManager *instance();

    void setLanguage(int language);

    // Where all three files lie: beside the program.
    static QString programTranslationFolder();

private:
    OptionManager();
    void removeTranslator(QTranslator *&slot);
    QTranslator *installTranslator(const QString &fileName, const QString &folder);

    QTranslator *m_qtTranslator = nullptr;
    QTranslator *m_widgetsTranslator = nullptr;
    QTranslator *m_programTranslator = nullptr;
};

#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class MainWidget;

// The program's options and language: the options dialog and what its save
// changes, the window's texts after a change of language, the quick new
// label of the home page and the prompt to restart.
class OptionsLanguage : public QObject
{
    Q_OBJECT

public:
    explicit OptionsLanguage(MainWidget *window);

    void openOptions();
    void saveOptions(QMap<QString, int> values);
    void languageChanged();
    void customValueChanged(const char *key, const QVariant &value);
    void quicklyNewLabel(const QVariant &data);
    int promptRestart();

private:
    MainWidget *m_window;
};

#pragma once

#include <QChar>
#include <QFont>
#include <QObject>

class QAbstractButton;
class QLabel;

// Puts characters of the icon font on labels and buttons.
class IconHelper : public QObject
{
    Q_OBJECT

public:
    explicit IconHelper(QObject *parent = nullptr);

    void setIcon(QLabel *label, QChar character, int pointSize = 10);
    void setIcon(QAbstractButton *button, QChar character, int pointSize = 10);
    QFont iconFont() const { return m_iconFont; }

private:
    QFont m_iconFont;
};

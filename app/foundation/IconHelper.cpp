/*
 * Loads an icon font from the application resources once, at construction, and sets single glyphs
 * of it on labels and buttons at a chosen point size.
 */
#include "IconHelper.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>

// With no parent given, the application object becomes the parent, so the helper is destroyed
// together with it.
IconHelper::IconHelper(QObject *parent) : QObject(parent ? parent : QCoreApplication::instance())
{
    const int id = QFontDatabase::addApplicationFont(":/font/fontawesome-webfont.ttf");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // If the font fails to load, the family list is empty and m_iconFont stays a default QFont, so
    // glyphs show in that font instead.
    if (!families.isEmpty())
        m_iconFont = QFont(families.first());
}

void IconHelper::setIcon(QLabel *label, QChar character, int pointSize)
{
    if (!label)
        return;
    // A copy is changed, so the held font keeps its own size for later calls.
    QFont font = m_iconFont;
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setText(character);
}

void IconHelper::setIcon(QAbstractButton *button, QChar character, int pointSize)
{
    if (!button)
        return;
    QFont font = m_iconFont;
    font.setPointSize(pointSize);
    button->setFont(font);
    button->setText(character);
}

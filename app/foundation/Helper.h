#pragma once

#include <QObject>
#include <QString>

class QToolButton;
class QWidget;

// Builds the style sheets of widgets whose look depends on a colour, a kind or
// a picture chosen by their owner. Each builder replaces the widget's style sheet.
class Helper : public QObject
{
    Q_OBJECT

public:
    static Helper *getInstance();

    // Kind 0 white with a thin border, kind 1 flat grey; any other kind clears it.
    void setDoubleSpinBoxStyle(QWidget *widget, int kind);
    void setSpinBoxStyle(QWidget *widget, int kind);
    void setScrollBarStyle(QWidget *widget);
    void setToolButtonPairStyle(QWidget *widget, const QString &textColor, const QString &backgroundColor,
                                const QString &borderColor);
    // Kind 0 framed in the colour, kind 1 blue outline; any other kind leaves the sheet alone.
    void setToolButtonBorderStyle(QWidget *widget, const QString &color, const QString &secondColor,
                                  int kind);
    void setInputWidgetStyle(QWidget *widget);
    // Kind 0 right arrow, kind 1 left arrow; any other kind clears it.
    void setArrowButtonImage(QToolButton *button, int kind);
    void setFlatButtonStyle(QWidget *widget, const QString &backgroundColor, const QString &textColor,
                            int radius);
    void setEmptyPageStyle(QWidget *widget, const QString &color, const QString &picturePath);

private:
    Helper();
    static void apply(QWidget *widget, const QStringList &rules);
    static void setSpinStyle(QWidget *widget, int kind, const QString &className);
};

/*
 * Styles widgets with Qt style sheets. Each setter builds a list of rules, filling the markers
 * with class names, colours or icon paths from ImageHelper's property-icon table. apply then joins
 * the rules with no separator into the widget's sheet. Helper is a process-wide singleton, built
 * under a mutex on the first call and never deleted.
 */
#include "Helper.h"

#include "ImageHelper.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace {

// The spin-box rules with the class name as %1, the arrow picture as %2.
const char *const whiteSpinRules[] = {
    "%1{padding-left:5px;background-color:rgb(255,255,255);border:1px solid #e5e5e5;width:50px;height:24px;}",
    "%1::up-button{border-left:1px solid #cccccc;width:23px;height:12px;image:url(%2);}",
    "%1::down-button{border-top:1px solid #cccccc;border-left:1px solid "
    "#cccccc;width:23px;height:12px;image:url(%2);}",
};
// The flat set: grey fill, no border, rounded corners and taller arrow buttons.
const char *const flatSpinRules[] = {
    "%1{padding-left:5px;background-color:#F5F7F9;border-style:none;border-radius: "
    "4px;width:50px;height:24px;}",
    "%1::up-button{border-style:none;width: 23px;height:16px;image:url(%2);}",
    "%1::down-button{border-style:none;width:23px;height:16px;image:url(%2);}",
};

// Icons of the property-icon table: up and down arrows, grey and black.
constexpr int greyDownArrow = 12;
constexpr int blackDownArrow = 13;
constexpr int greyUpArrow = 14;
constexpr int blackUpArrow = 15;
constexpr int leftArrow = 23;
constexpr int rightArrow = 24;

// Turns a table index into a path that is placed inside url().
QString icon(int index)
{
    return ImageHelper::instance()->propertyIconPath(index);
}

} // namespace

Helper *Helper::getInstance()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    static Helper *helper = new Helper;
    return helper;
}

Helper::Helper() : QObject(nullptr) {}

// setStyleSheet replaces the whole sheet, so only the last setter called on a widget keeps its
// rules, and an empty list clears the sheet. A null widget is ignored.
void Helper::apply(QWidget *widget, const QStringList &rules)
{
    if (widget)
        widget->setStyleSheet(rules.join(QString()));
}

void Helper::setSpinStyle(QWidget *widget, int kind, const QString &className)
{
    QStringList rules;
    // Kind 0 gives a white bordered box with grey arrows and kind 1 the flat box with black
    // arrows. Any other kind clears the sheet.
    if (kind == 0) {
        // The two-argument arg fills %1 and %2 in one pass, so a class name that contains "%2" is
        // not substituted again.
        rules << QString(whiteSpinRules[0]).arg(className)
              << QString(whiteSpinRules[1]).arg(className, icon(greyUpArrow))
              << QString(whiteSpinRules[2]).arg(className, icon(greyDownArrow));
    } else if (kind == 1) {
        rules << QString(flatSpinRules[0]).arg(className)
              << QString(flatSpinRules[1]).arg(className, icon(blackUpArrow))
              << QString(flatSpinRules[2]).arg(className, icon(blackDownArrow));
    }
    apply(widget, rules);
}

void Helper::setDoubleSpinBoxStyle(QWidget *widget, int kind)
{
    setSpinStyle(widget, kind, "QDoubleSpinBox");
}

void Helper::setSpinBoxStyle(QWidget *widget, int kind)
{
    setSpinStyle(widget, kind, "QSpinBox");
}

void Helper::setScrollBarStyle(QWidget *widget)
{
    // One track colour serves the vertical and horizontal bars and their page areas.
    const QString track = "#c8c8c8";
    // The closing QWidget rule matches the widget itself and all its descendants, not only scroll
    // bars.
    apply(
        widget,
        {QString("QScrollBar:vertical{width:12px;background:%1;margin:0px,0px,0px,0px;border-style:none;}")
             .arg(track),
         "QScrollBar::handle:vertical{width:12px;background:#ebebeb;border:1px solid "
         "#ebebeb;border-radius:5px;}",
         "QScrollBar::handle:vertical:hover{width:12px;background:#ebebeb;border-style:none;}",
         QString(
             "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:%1;border-style:none;}")
             .arg(track),
         QString("QScrollBar:horizontal{height:12px;background:%1;margin:0px 0px 0xp 0xp;border-style:none;}")
             .arg(track),
         "QScrollBar::handle:horizontal{background:#ebebeb;min-height:12px;border:1px solid "
         "#ebebeb;border-radius:5px;}",
         "QScrollBar::handle:horizontal:hover{background:#ebebeb;min-height:12px;border-style:none;}",
         QString("QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:%1;border-style:"
                 "none;}")
             .arg(track),
         "QWidget{background:#d9d9d9;border-style:none;}"});
}

void Helper::setToolButtonPairStyle(QWidget *widget, const QString &textColor, const QString &backgroundColor,
                                    const QString &borderColor)
{
    // Only buttons with the object name leftBtn or rightBtn get the fill and border; every tool
    // button gets the text colour.
    apply(widget,
          {QString("QToolButton{color:%1}").arg(textColor),
           QString(
               "QToolButton#leftBtn{background-color:%1;border-width:1px;border-style:solid;border-color:%2}")
               .arg(backgroundColor, borderColor),
           "QToolButton#leftBtn{min-width:59px;min-height:35px;padding-left:10px;font-size: 12px;}",
           QString(
               "QToolButton#rightBtn{background-color:%1;min-height:35px;border-width:1px;border-style:solid;"
               "border-color:%2}")
               .arg(backgroundColor, borderColor)});
}

void Helper::setToolButtonBorderStyle(QWidget *widget, const QString &color, const QString &, int kind)
{
    // Kind 0 frames both buttons in the given colour and darkens them to blue when pressed. Kind 1
    // sets a fixed blue border and text. Any other kind leaves the sheet as it was.
    if (kind == 0) {
        apply(
            widget,
            {QString("QWidget{background-color:%1}").arg(color),
             QString("QToolButton{background-color:%1}").arg(color),
             QString(
                 "QToolButton#leftBtn{border-width:1px;border-style:solid;border-color:%1;border-right:none}")
                 .arg(color),
             "QToolButton#leftBtn:pressed{background-color:#277cd3;border:1px;border-top-left-radius:2px;}",
             QString(
                 "QToolButton#rightBtn{border-width:1px;border-style:solid;border-color:%1;border-right:none;"
                 "border-left:none}")
                 .arg(color),
             "QToolButton#rightBtn:pressed{background-color:#277cd3;border:1px;border-top-left-radius:2px;"
             "}"});
    } else if (kind == 1) {
        apply(widget, {"QToolButton{border: 1px solid #67AAFF; color: #67AAFF;}"});
    }
}

void Helper::setInputWidgetStyle(QWidget *widget)
{
    // One sheet covers combo boxes, list widgets, text edits and push buttons inside the widget;
    // the combo arrow comes from a resource path.
    apply(widget,
          {"QComboBox{border-style:none; border:1px solid #cccccc;background-color:#fcfcfc}",
           "QComboBox QAbstractItemView{padding-left:2px; border: 1px solid #cccccc;  background-color: "
           "#fcfcfc;}",
           "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position: top right; width: 20px; "
           "border-left-width: 0px;border-left-color: #cccccc; border-left-style: solid; }",
           "QComboBox::down-arrow{image: url(:/pcicon/proWidget/arrow_down_normal.png);}",
           "QListWidget{border-style:none; border:1px solid  #cccccc;background-color:#fcfcfc}",
           "QTextEdit{border-style:none; border:1px solid  #cccccc;background-color:#fcfcfc}",
           "QPushButton{color:#333333;border-style:none;border:1px solid #cccccc;border-radius:2px;"
           "background-color:#fcfcfc}",
           "QPushButton:hover{color:#333333;border-style:none;border:1px solid #cccccc;border-radius:2px;"
           "background-color:#f2f2f2}",
           "QPushButton:pressed{color:#666666;border-style:none;border:1px solid #cccccc;border-radius:2px;"
           "background-color:#e6e6e6}",
           "QPushButton:disabled{color:#666666;border-style:none;border:1px solid #cccccc;border-radius:2px;"
           "background-color:#e6e6e6}"});
}

void Helper::setArrowButtonImage(QToolButton *button, int kind)
{
    QStringList rules;
    // Kind 0 shows the right arrow and kind 1 the left one. A rule without a selector applies to
    // the button itself, and any other kind clears its sheet.
    if (kind == 0)
        rules << QString("border-image: url(%1);").arg(icon(rightArrow));
    else if (kind == 1)
        rules << QString("border-image: url(%1);").arg(icon(leftArrow));
    apply(button, rules);
}

void Helper::setFlatButtonStyle(QWidget *widget, const QString &backgroundColor, const QString &textColor,
                                int radius)
{
    // The first arg fills %1 and %2, and the second then fills the lowest remaining marker, %3,
    // with the number: radius 4 gives "border-radius:4".
    apply(widget, {QString("QToolButton{border-style:none;background-color:%1;color:%2;border-radius:%3}")
                       .arg(backgroundColor, textColor)
                       .arg(radius)});
}

void Helper::setEmptyPageStyle(QWidget *widget, const QString &color, const QString &picturePath)
{
    // An empty url() makes the style engine open a file without a name.
    const QString picture = picturePath.isEmpty() ? QString() : QString("image:url(%1)").arg(picturePath);
    // With no picture, %2 becomes empty and only the colour stays. The rules reach objects named
    // background and blueLabel.
    apply(widget, {QString("#background{background-color: %1;%2}").arg(color, picture),
                   "#blueLabel{margin-top:20px;font:18px, ADMUI3Lg;color: #00599C;}"});
}

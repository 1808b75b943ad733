#pragma once

#include "TextItem.h"
#include "TextItemProperty.h"

#include <QColor>
#include <memory>

namespace CoreMethod {
class FormattedText;
}

// A faint, tilted text over the whole label on preview and export scenes: the
// text in a colour with an opacity, turned about its own centre. It is never
// made by a designer tool nor saved with the label.
//
// It keeps a letter spacing, line spacing, stretch and alignment of its own
// beside the text item's properties of those names. Reading or writing those
// properties by name reaches the text item's values, which the drawing and the
// layout follow; the own line spacing is the one drawn with, and the own
// alignment only decides whether setAlignment has anything to do.
class WatermarkItem : public TextItem
{
    Q_OBJECT
    Q_PROPERTY(QString textcolor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(int alpha READ alpha WRITE setAlpha NOTIFY alphaChanged)
    Q_PROPERTY(int angle READ angle WRITE setAngle NOTIFY angleChanged)

public:
    static constexpr int kItemType = 1000;

    explicit WatermarkItem(QGraphicsItem *parent);
    ~WatermarkItem() override;

    // Applies the record, then wires the item's own reactions, so that the
    // record itself triggers none of them. The flag is not used.
    void initProperty(const TextItemProperty &property, bool createdByTool);

    QString textColor() const { return m_textColor; }
    int alpha() const { return m_alpha; }
    int angle() const { return m_angle; }
    // The colour the text is drawn in: the named colour at the opacity.
    QColor penColor() const;

    double ownLetterSpacing() const { return m_letterSpacing; }
    double ownLineSpacing() const { return m_lineSpacing; }
    int ownStretch() const { return m_stretch; }
    int ownAlignment() const { return m_alignment; }

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_persistNames; }
    QSizeF getMinimumSize() const override;
    double getTextHeight(double width) const override;

    // The stretch, in percent, that makes the text at stretch 100 as wide as
    // the width; unlike the text item's, the letter spacing is not taken off.
    int getStretchByWidth(double width) const;

public slots:
    void setTextColor(const QString &color);
    void setAlpha(int alpha);
    void setAngle(int angle);
    void setFontletterspacing(double value);
    void setLinespacing(double value);
    void setStretch(int value);
    // When the alignment is new: leaving 4 at stretch 100 gives the item the
    // width of its one line, then the layout of the new alignment runs.
    void setAlignment(int alignment);

    void alignmentChangedSlot(int alignment);
    void textListChangedSlot(const QStringList &texts);
    void fontFamilyChangedSlot(const QString &family);
    void fontSizeChangedSlot(double size);
    void stretchChangedSlot(int stretch);
    void wChangedSlot(double width);
    void hChangedSlot(double height);
    void setTextColorSlot(const QString &color);
    void setAlphaSlot(int alpha);
    void setAngleSlot(int angle);

signals:
    void textColorChanged(const QString &color);
    void alphaChanged(int alpha);
    void angleChanged(int angle);
    void fontletterspacingChanged(double value);
    void linespacingChanged(double value);
    void stretchChanged(int value);
    void alignmentChanged(int value);

private slots:
    void updateWatermarkLayout();

private:
    void connectChangeSlots();
    void setWQuietly(double value);
    void setHQuietly(double value);
    void setTextlistQuietly(const QStringList &texts);
    void setFontsizeQuietly(double value);
    // One line spread over the width by letter spacing, or squeezed by the
    // stretch (at most 100); the height that of the line.
    void fitLineToWidth();
    double textOptionScale() const;
    void paintText(QPainter *painter, const CoreMethod::FormattedText &text, const QPointF &topLeft,
                   double scale);

    QString m_textColor;
    int m_alpha = 0;
    int m_angle = 0;
    double m_letterSpacing = 0;
    double m_lineSpacing = 0;
    int m_stretch = 100;
    int m_alignment = 0;
    QList<const char *> m_persistNames;
    double m_previousWidth = 0;
    double m_previousHeight = 0;
    bool m_settingUp = false;

    // The text laid out for the screen and for output, whenever what it
    // depends on changes, so that painting only draws.
    std::shared_ptr<CoreMethod::FormattedText> m_screenText;
    std::shared_ptr<CoreMethod::FormattedText> m_outputText;
};

#pragma once

#include "BaseTextBarcode.h"
#include "TextItemProperty.h"

#include <QList>
#include <QRectF>
#include <QTextOption>
#include <memory>

namespace CoreMethod {
class FormattedText;
}

// A box of plain text on the label: the joined segment texts in one font, laid
// out in one of five modes ("alignment"): 0, 1, 2 wrap at the width, left,
// centred or right, the height following the text; 3 fits one line to the
// width by letter spacing or a horizontal stretch; 4 takes the size of its one
// line. Width, height, font size, letter spacing and stretch follow each other
// by the mode. The text is laid out whenever what it depends on changes, so
// painting only draws.
class TextItem : public BaseTextBarcode
{
    Q_OBJECT
    Q_PROPERTY(double fontletterspacing READ fontletterspacing WRITE setFontletterspacing NOTIFY
                   fontletterspacingChanged)
    Q_PROPERTY(double linespacing READ linespacing WRITE setLinespacing NOTIFY linespacingChanged)
    Q_PROPERTY(int stretch READ stretch WRITE setStretch NOTIFY stretchChanged)
    Q_PROPERTY(bool blackground READ blackground WRITE setBlackground NOTIFY blackgroundChanged)
    Q_PROPERTY(bool hormirror READ hormirror WRITE setHormirror NOTIFY hormirrorChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool ellipse READ ellipse WRITE setEllipse NOTIFY ellipseChanged)
    Q_PROPERTY(double startposition READ startposition WRITE setStartposition NOTIFY startpositionChanged)
    Q_PROPERTY(double textlength READ textlength WRITE setTextlength NOTIFY textlengthChanged)

public:
    enum Alignment
    {
        AlignLeftWrapped = 0,
        AlignCentredWrapped = 1,
        AlignRightWrapped = 2,
        AlignFitToWidth = 3,
        AlignFitToText = 4
    };

    explicit TextItem(QGraphicsItem *parent);
    ~TextItem() override;

    // The text a new item shows.
    static QString placeholderText();

    void initProperty(const TextItemProperty &property, bool createdByTool);

    double fontletterspacing() const { return m_fontletterspacing; }
    double linespacing() const { return m_linespacing; }
    int stretch() const { return m_stretch; }
    bool blackground() const { return m_blackground; }
    bool hormirror() const { return m_hormirror; }
    int alignment() const { return m_alignment; }
    bool ellipse() const { return m_ellipse; }
    double startposition() const { return m_startposition; }
    double textlength() const { return m_textlength; }

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_persistNames; }
    QSizeF getMinimumSize() const override;
    QSizeF getDefaultSize() const override;
    // One line of the text at the font size, without letter spacing; the
    // height is the point size at the paper's font resolution.
    QSizeF getTextSize(const QString &text) const override;
    // Whether the item came from the text tool.
    bool getItemFlag() const override { return m_createdByTool; }
    // The text's height laid out at the width.
    double getTextHeight(double width) const override;

    // The item font: family (or the default one) with a fallback family, the
    // size, the style and the absolute letter spacing.
    QFont getItemFont() const;
    // The same family, size and style, without fallback or letter spacing.
    QFont getFontBySize(double size) const;

    // The text's rectangle in the item font at a point size and letter spacing;
    // an empty text is one line high.
    QRectF getTextRect(double pointSize, double spacing) const;
    // The spacing that spreads the text over the width; 0 when it does not fit.
    double getLetterSpacingByWidth(double width) const;
    // The stretch, in percent, that makes the text as wide as the width.
    int getStretchByWidth(double width) const;
    // The point size whose line is as high as the height.
    double getFontSizeByHeight(double height) const;

public slots:
    void setFontletterspacing(double value);
    void setLinespacing(double value);
    void setStretch(int value);
    void setBlackground(bool value);
    void setHormirror(bool value);
    void setAlignment(int value);
    void setEllipse(bool value);
    void setStartposition(double value);
    void setTextlength(double value);

    void wChangedSlot(double width);
    void hChangedSlot(double height);
    void fontFamilyChangedSlot(const QString &family);
    void fontSizeChangedSlot(double size);
    void fontBoldChangedSlot(bool bold);
    void fontItalicChangedSlot(bool italic);
    void fontUnderlineChangedSlot(bool underline);
    void fontStrikeoutChangedSlot(bool strikeout);
    void fontLetterSpacingChangedSlot(double spacing);
    void lineSpacingChangedSlot(double spacing);
    void stretchChangedSlot(int stretch);
    void blackgroundChangedSlot(bool on);
    void hormirrorChangedSlot(bool mirrored);
    void alignmentChangedSlot(int alignment);
    void textListChangedSlot(const QStringList &texts);
    void dataSourceListChangedSlot(const QList<int> &kinds);
    void currentDataListChangedSlot(const QStringList &columns);
    void addOrSubListChangedSlot(const QList<int> &values);
    void repeatListChangedSlot(const QList<int> &values);
    void intervalListChangedSlot(const QList<int> &values);
    void dateFormatListChangedSlot(const QList<int> &values);
    void yearListChangedSlot(const QList<int> &values);
    void monthListChangedSlot(const QList<int> &values);
    void dayListChangedSlot(const QList<int> &values);
    void timeFormatListChangedSlot(const QList<int> &values);
    void hourListChangedSlot(const QList<int> &values);
    void minuteListChangedSlot(const QList<int> &values);
    void secondListChangedSlot(const QList<int> &values);
    void sharefiedldlistNameChangedSlot(const QStringList &names);

signals:
    void fontletterspacingChanged(double value);
    void linespacingChanged(double value);
    void stretchChanged(int value);
    void blackgroundChanged(bool value);
    void hormirrorChanged(bool value);
    void alignmentChanged(int value);
    void ellipseChanged(bool value);
    void startpositionChanged(double value);
    void textlengthChanged(double value);

protected:
    // The document keys of a text item, in the order the document writes them.
    static QList<const char *> textPersistedNames();
    // Every content-segment list of the record, as it stands.
    void applySegmentLists(const TextItemProperty &rec);
    // Writes with the property's own reaction switched off for that one write.
    template <class Item, class Signal, class Slot, class Write>
    static void writeQuietly(Item *item, Signal signal, Slot slot, Write write)
    {
        const bool connected = disconnect(item, signal, item, slot);
        write();
        if (connected)
            connect(item, signal, item, slot);
    }
    // The width of the one-line text in the stored family (no fallback), as
    // the item takes it when it leaves the size of its text.
    double styleLineWidth() const;
    // The text's width in the item font at stretch 100.
    double advanceWidth() const;
    // Every "\n" taken out of the segments.
    static QStringList withoutLineBreaks(const QStringList &texts);

private slots:
    void updateTextLayout();

private:
    void connectChangeSlots();
    void setStretchQuietly(int value);
    void setLetterSpacingQuietly(double value);
    void setWQuietly(double value);
    void setHQuietly(double value);

    // One line spread over the width: letter spacing for a short text, stretch
    // (at most 100) for a long one; the height that of the line.
    void fitLineToWidth();
    // Recomputes the segments of a kind (3 dates, 4 times) from the group's
    // format and offset lists, which must match the text list in length.
    void recomputeDateTimeSegments(int kind, const QList<QList<int>> &group);
    QString dateText(int format, int years, int months, int days) const;
    QString timeText(int format, int hours, int minutes, int seconds) const;
    QString documentVersion() const;
    double horizontalScale() const;
    QTextOption textOption(bool forOutput) const;
    QSizeF layoutSize() const;
    static void rereadPanel(const char *key, bool enabled);

    double m_fontletterspacing = 0;
    double m_linespacing = 0;
    int m_stretch = 100;
    bool m_blackground = false;
    bool m_hormirror = false;
    int m_alignment = AlignLeftWrapped;
    bool m_ellipse = false;
    double m_startposition = 0;
    double m_textlength = 0;

    QList<const char *> m_persistNames;
    bool m_createdByTool = false;
    double m_previousWidth = 0;
    double m_previousHeight = 0;
    // While the record is applied the text is laid out once, at the end.
    bool m_settingUp = false;

    // The laid-out text for the screen and for output; one object when the
    // two options agree.
    std::shared_ptr<CoreMethod::FormattedText> m_screenText;
    std::shared_ptr<CoreMethod::FormattedText> m_outputText;
};

#pragma once

#include "BarcodeItemProperty.h"
#include "BaseTextBarcode.h"
#include "ITF14.h"
#include "VBarcode128.h"
#include "VBarcode39.h"
#include "ZintBridge.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>

// A one-dimensional barcode on the label: the joined text of its segments,
// encoded by its symbology's encoder (our own EAN/UPC, the barcode library's
// Code 128, Code 39 and ITF-14, or zint), with an optional human-readable line
// above or below the bars. Its width is free, or whole modules of a narrow bar
// ("density") of the printer's list.
//
// Everything that depends on the content (texts, modules, symbol picture,
// width) is computed when the content, the symbology, the size or the narrow
// bar change; painting only reads it. Content the symbology cannot carry stays
// as typed and is reported by isContentValid() and contentError(): the screen
// marks the item, output draws nothing for it.
class BarcodeItem : public BaseTextBarcode
{
    Q_OBJECT
    Q_PROPERTY(int textposition READ textposition WRITE setTextposition NOTIFY textpositionChanged)
    Q_PROPERTY(int barcodetype READ barcodetype WRITE setBarcodetype NOTIFY barcodetypeChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(double textoffset READ textOffset WRITE setTextOffset NOTIFY textOffsetChanged)
    Q_PROPERTY(QString subtype READ subtype WRITE setSubtype NOTIFY subtypeChanged)
    Q_PROPERTY(QString density READ density WRITE setDensity NOTIFY densityChanged)
    Q_PROPERTY(int checkcode READ checkCode WRITE setCheckCode NOTIFY checkCodeChanged)
    Q_PROPERTY(int bearerbar READ bearerBar WRITE setBearerBar NOTIFY bearerBarChanged)
    Q_PROPERTY(int thickness READ thickness WRITE setThickness NOTIFY thicknessChanged)
    Q_PROPERTY(int quietzone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)

public:
    explicit BarcodeItem(QGraphicsItem *parent);
    ~BarcodeItem() override;

    void initProperty(const BarcodeItemProperty &property);
    // CJK ideographs and line breaks never encode in any symbology.
    static bool hasRejectedCharacters(const QString &text);

    int textposition() const { return m_textposition; }
    int barcodetype() const { return m_barcodetype; }
    int alignment() const { return m_alignment; }
    double textOffset() const { return m_textoffset; }
    QString subtype() const { return m_subtype; }
    QString density() const { return m_density; }
    int checkCode() const { return m_checkcode; }
    int bearerBar() const { return m_bearerbar; }
    int thickness() const { return m_thickness; }
    int quietZone() const { return m_quietzone; }

    // What the encoders made of the content.
    QString encodedText() const { return m_encodedText; }
    QString checkedText() const { return m_checkedText; }
    QString moduleString() const { return m_moduleString; }
    QString itfSourceText() const { return m_itfSourceText; }
    QImage symbolImage() const { return m_zintSymbol.image; }
    const ZintSymbol &zintSymbol() const { return m_zintSymbol; }
    // False when non-empty content does not encode in the symbology; the
    // content is kept and printing must not go ahead without it.
    Q_INVOKABLE bool isContentValid() const { return contentError().isEmpty(); }
    Q_INVOKABLE QString contentError() const;

    void updateContent() override;
    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    QSizeF getMinimumSize() const override;
    // Also the narrow bar it ties a new item to: defaultDensity().
    QSizeF getDefaultSize() const override;
    bool acceptWidthChange(double currentWidth, double change) override;

    // The size of a new item, narrow bar included, as the tool gives it.
    void applyDefaultSize();
    QString defaultDensity() const;
    void refreshZintImage();
    void fitSizeToSymbol();
    // Modules of the current content; 0 for zint symbologies, which have no
    // narrow-bar fit.
    int moduleCount() const { return m_moduleCount; }
    bool hasModuleCount() const;
    // Module count x narrow bar, mm, without ITF-14 margins; 0 without modules.
    // The id must be the item's own.
    double symbolWidthMM(const QString &density, int id) const;
    // The listed narrow bar that fills the width best, "" without modules.
    QString densityForWidth(double width, int id) const;
    QFont itemFont() const;
    // Alignment flags of "alignment", vertically centred.
    int alignmentFlags() const;
    // The width of a text laid out by the application style in the item font.
    double styledTextWidth(const QString &text, int flags) const;
    double styledTextHeight(const QString &text) const;
    double paperPrinterDpi() const;

public slots:
    void setTextposition(int value);
    void setBarcodetype(int value);
    void setAlignment(int value);
    void setTextOffset(double value);
    void setSubtype(const QString &value);
    void setDensity(const QString &value);
    void setCheckCode(int value);
    void setBearerBar(int value);
    void setThickness(int value);
    void setQuietZone(int value);

signals:
    void textpositionChanged(int value);
    void barcodetypeChanged(int value);
    void alignmentChanged(int value);
    void textOffsetChanged(double change);
    void subtypeChanged(const QString &value);
    void densityChanged(const QString &value);
    void checkCodeChanged(int value);
    void bearerBarChanged(int value);
    void thicknessChanged(int value);
    void quietZoneChanged(int value);

private slots:
    void fontFamilyChangedSlot(const QString &family);
    void fontSizeChangedSlot(double size);
    void fontBoldChangedSlot(bool bold);
    void fontItalicChangedSlot(bool italic);
    void fontUnderlineChangedSlot(bool underline);
    void fontStrikeoutChangedSlot(bool strikeout);
    void barcodetypeChangedSlot(int id);
    void textOffsetChangedSlot(double change);
    void textListChangedSlot(const QStringList &texts);
    void dataSourceListChangedSlot(const QList<int> &kinds);
    void currentDataListChangedSlot(const QStringList &columns);
    void addOrSubListChangedSlot(const QList<int> &values);
    void intervalListChangedSlot(const QList<int> &values);
    void repeatListChangedSlot(const QList<int> &values);
    void dateFormatListChangedSlot(const QList<int> &values);
    void yearListChangedSlot(const QList<int> &values);
    void monthListChangedSlot(const QList<int> &values);
    void dayListChangedSlot(const QList<int> &values);
    void timeFormatListChangedSlot(const QList<int> &values);
    void hourListChangedSlot(const QList<int> &values);
    void minuteListChangedSlot(const QList<int> &values);
    void secondListChangedSlot(const QList<int> &values);
    void densityChangedSlot(const QString &density);
    void checkCodeChangedSlot(int value);
    void bearerBarChangedSlot(int value);
    void thicknessChangedSlot(int value);
    void quietZoneChangedSlot(int value);
    void sharefiedldlistNameChangedSlot(const QStringList &names);
    void widthChangedSlot(double width);

private:
    friend class BarcodePainter;

    // The date and time lists of one recomputation; any may stand in for the
    // item's own.
    struct SegmentLists
    {
        QList<int> dateformat, year, month, day, timeformat, hour, minute, second;
    };

    void connectOwnSignals();
    void refreshContent();
    void clearContent();
    void encodeContent(const QString &text);
    void countModules();
    // The widths that follow from the symbol: bars at their narrow bar never
    // wider than the item, ITF-14 margins and bearer height.
    void settleGeometry();
    void raiseHeightToMinimum();
    // A third, half, ... of the paper by its width, at least the minimum.
    double defaultWidthBeforeFit() const;
    double itf14MarginsMM(const QString &density, bool bearerTwoCountsThickness) const;
    SegmentLists ownSegmentLists() const;
    QStringList recomputedDateTimeTexts(const QStringList &texts, const SegmentLists &lists, bool dates,
                                        bool times) const;
    void applyDateTimeLists(const SegmentLists &lists, bool dates);
    QString paperVersion() const;
    static void refreshPanel(const char *key);

    int m_textposition = 0;
    int m_barcodetype = 20;
    int m_alignment = 1;
    double m_textoffset = 0;
    QString m_subtype;
    QString m_density;
    int m_checkcode = 0;
    int m_bearerbar = 0;
    int m_thickness = 0;
    int m_quietzone = 0;

    QString m_encodedText;
    QString m_checkedText;
    QString m_moduleString;
    QString m_itfSourceText;
    QString m_contentError;
    ZintSymbol m_zintSymbol;
    // Held around the item's own zint calls.
    QMutex m_zintMutex;
    int m_moduleCount = 0;
    QList<const char *> m_savedPropertyNames;
    VBarcode128 m_code128;
    VBarcode39 m_code39;
    ITF14 m_itf14;
    bool m_initialised = false;
    bool m_settling = false;
};

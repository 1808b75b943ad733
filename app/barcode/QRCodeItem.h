#pragma once

#include "BaseTextBarcode.h"
#include "QRCodeItemProperty.h"
#include "VPdf417.h"
#include "VQRCode.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>

// The two-dimensional code on a label (itemtype 8). Its content is the joined
// text of its segments; "qrcodetype" picks the symbology: QR Code (58) and
// PDF417 (55) through our own encoders, every other id through zint. With a
// module size ("density", mm) QR Code and PDF417 items are always whole
// modules of it; without one, and for the zint symbologies, the symbol is
// stretched into whatever size the item has. Encoding happens when a property
// changes; painting only draws the last result.
class QRCodeItem : public BaseTextBarcode
{
    Q_OBJECT
    Q_PROPERTY(int qrcodetype READ qrcodetype WRITE setQrcodetype NOTIFY qrcodetypeChanged)
    Q_PROPERTY(QString density READ density WRITE setDensity NOTIFY densityChanged)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(int symbolversion READ symbolVersion WRITE setSymbolVersion NOTIFY symbolVersionChanged)
    Q_PROPERTY(int encodemode READ encodeMode WRITE setEncodeMode NOTIFY encodeModeChanged)

public:
    static constexpr int kQRCode = 58;
    static constexpr int kPdf417 = 55;

    explicit QRCodeItem(QGraphicsItem *parent);
    ~QRCodeItem() override;

    void initProperty(const QRCodeItemProperty &property);

    int qrcodetype() const { return m_qrcodetype; }
    QString density() const { return m_density; }
    int level() const { return m_level; }
    int symbolVersion() const { return m_symbolVersion; }
    int encodeMode() const { return m_encodeMode; }

    // False while the content holds text that made no symbol (too long for
    // the chosen QR Code version, say): the item then shows a warning on the
    // screen and prints nothing, so printing must check it. Empty content is
    // no fault of the symbol and counts as valid.
    Q_INVOKABLE bool isContentValid() const { return m_contentError.isEmpty(); }
    Q_INVOKABLE QString contentError() const { return m_contentError; }
    // Modules across and down of the QR Code or PDF417 symbol; empty without
    // one and for the zint symbologies, which have no module size.
    QSize symbolModules() const;
    QImage zintImage() const { return m_zintImage; }

    void updateContent() override;
    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    QSizeF getMinimumSize() const override;
    QSizeF getDefaultSize() const override;
    bool acceptWidthChange(double currentWidth, double change) override;
    bool acceptHeightChange(double currentHeight, double change) override;

    // The default size, and the module size that goes with it stored.
    void applyDefaultSize();
    // Module size x modules across, mm; 0 for no module size or no symbol.
    double symbolWidthMM(const QString &density, int qrcodetype) const;
    // The listed module size that fills a width (px) best, or "" without a
    // symbol of that type.
    QString densityForWidth(double width, int qrcodetype) const;
    // At least the minimum size, and whole modules when a module size is set.
    void fitSizeToSymbol();
    // Encodes the content with zint for the symbologies that have no encoder
    // of ours; nothing for QR Code and PDF417.
    void refreshZintImage();

public slots:
    void setQrcodetype(int value);
    void setDensity(const QString &value);
    // Out-of-range values, as a damaged document may hold, are clamped.
    void setLevel(int value);
    void setSymbolVersion(int value);
    void setEncodeMode(int value);

signals:
    void qrcodetypeChanged(int value);
    void densityChanged(const QString &value);
    void levelChanged(int value);
    void symbolVersionChanged(int value);
    void encodeModeChanged(int value);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void qrcodetypeChangedSlot(int type);
    void densityChangedSlot(const QString &density);
    void levelChangedSlot(int level);
    void encodeModeChangedSlot(int mode);
    void symbolVersionChangedSlot(int version);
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
    void sharefiedldlistNameChangedSlot(const QStringList &names);
    void geometryChangedSlot();

private:
    // What the last symbol was made from; the same input is not encoded again.
    struct EncodingInput
    {
        int type = -1;
        QString text;
        int version = 0;
        int level = 0;
        int mode = 0;
        bool operator==(const EncodingInput &other) const;
    };

    struct DefaultGeometry
    {
        QSizeF size;
        QString density;
    };

    void connectOwnSignals();
    EncodingInput currentInput() const;
    void encodeSymbol();
    // A job's code check keeps the symbols it encoded and its drawing takes
    // them (CodeSymbolStore); false when there is none to take.
    static QByteArray symbolKey(const EncodingInput &input);
    bool takeStoredSymbol(const EncodingInput &input);
    void keepSymbol(const EncodingInput &input);
    void encodeQRCode(const EncodingInput &input);
    void encodePdf417(const EncodingInput &input);
    void encodeWithZint(const EncodingInput &input);
    void releaseSymbols();
    bool sizesInModules() const;
    double modulePixels() const;
    void snapToWholeModules();
    DefaultGeometry defaultGeometry() const;
    int printerDpi() const;
    QString paperVersion() const;
    void paintSymbol(QPainter *painter, const QRectF &rect) const;
    void paintContentWarning(QPainter *painter, const QRectF &rect) const;
    void applyClockLists(int kind, const QList<int> &format, const QList<int> &first,
                         const QList<int> &second, const QList<int> &third);

    VQRCode m_qrEncoder;
    QRcode *m_qrResult = nullptr;
    VPdf417 m_pdf417Encoder;
    _pdf417param *m_pdf417Result = nullptr;
    QImage m_zintImage;
    // Guards the results between a re-encoding and the output painting, which
    // the print and export threads run.
    mutable QMutex m_symbolMutex;

    int m_qrcodetype = kQRCode;
    QString m_density;
    int m_level = 2;
    int m_symbolVersion = 2;
    int m_encodeMode = 2;

    bool m_initialised = false;
    bool m_encoded = false;
    EncodingInput m_encodedInput;
    QString m_contentError;
    QList<const char *> m_savedPropertyNames;
};

#pragma once

#include "PaperProperty.h"

#include <QGraphicsItem>
#include <QImage>
#include <QList>
#include <QObject>
#include <QVariant>

// The root item of a label. Every label item lies below it and reads the
// document-wide values from it: "dpi", "fontdpi", "version", "source" and
// "isPreview" are dynamic properties, "sharefieldlist" too; the label's own settings
// are the Qt properties below.
class PaperItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
    Q_PROPERTY(double w READ w WRITE setW NOTIFY wChanged)
    Q_PROPERTY(double h READ h WRITE setH NOTIFY hChanged)
    Q_PROPERTY(int colcount READ colcount WRITE setColcount NOTIFY colcountChanged)
    Q_PROPERTY(int colspacing READ colspacing WRITE setColspacing NOTIFY colspacingChanged)
    Q_PROPERTY(double horoffset READ horoffset WRITE setHoroffset NOTIFY horoffsetChanged)
    Q_PROPERTY(double veroffset READ veroffset WRITE setVeroffset NOTIFY veroffsetChanged)
    Q_PROPERTY(bool moreselect READ moreselect WRITE setMoreselect NOTIFY moreselectChanged)
    Q_PROPERTY(int shapeindex READ shapeindex WRITE setShapeindex NOTIFY shapeindexChanged)
    Q_PROPERTY(int rotate READ rotate WRITE setRotate NOTIFY rotateChanged)
    Q_PROPERTY(double zoomfactor READ zoomfactor WRITE setZoomfactor NOTIFY zoomfactorChanged)
    Q_PROPERTY(QString databasefile READ databaseFile WRITE setDatabaseFile NOTIFY databaseFileChanged)
    Q_PROPERTY(
        QString excelurl READ databaseCloudUrl WRITE setDatabaseCloudUrl NOTIFY databaseCloudUrlChanged)
    Q_PROPERTY(QString excelid READ databaseCloudId WRITE setDatabaseCloudId NOTIFY databaseCloudIdChanged)
    Q_PROPERTY(
        QString excelhash READ databaseCloudHash WRITE setDatabaseCloudHash NOTIFY databaseCloudHashChanged)
    Q_PROPERTY(
        QString excelpath READ databaseCloudPath WRITE setDatabaseCloudPath NOTIFY databaseCloudPathChanged)
    Q_PROPERTY(QString bgurl READ bgUrl WRITE setBgUrl NOTIFY bgUrlChanged)
    Q_PROPERTY(QString background READ background WRITE setbackground NOTIFY backGroundChanged)
    Q_PROPERTY(QString bgcolor READ bgColor WRITE setBgColor NOTIFY bgColorChanged)
    Q_PROPERTY(QVariant watermark READ watermark WRITE setWatermark NOTIFY watermarkChanged)
    Q_PROPERTY(int printerdpi READ printerDpi WRITE setPrinterDpi NOTIFY printerDpiChanged)

public:
    explicit PaperItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Applies a whole record; the one way a label gets its settings.
    void setPaperProperty(const PaperProperty &property);
    // The properties a label document keeps of the paper, in the order it
    // writes them.
    QList<const char *> persistedNames() const;
    // The paper rectangle at the current zoom, centred in the screen rectangle.
    QRectF getPaperRect() const;
    // Every item below the paper: each node's children as one block, depth first.
    QList<QGraphicsItem *> getAllChildItems() const;
    void setBackgroundImage(const QImage &image);
    QImage backgroundImage() const { return m_backgroundImage; }

    // The label as a picture for previews and the document's stored preview:
    // long side 1000 pixels, turned by "rotate", white where the paper's shape
    // leaves its rectangle free. Items come out deselected.
    QImage getPaperImage();
    // That picture as PNG (quality 20), clear instead of white outside the shape.
    QByteArray getDownloadImageData();
    QString getPaperImageBase64();
    // The label at printer dots, 1 bit per dot (index 0 black), as command
    // printing downloads it; and its BMP file.
    QImage getDownloadImage(int dotsPerMM);
    QByteArray getDownloadImageBmp(int dotsPerMM);
    // Paints every item in print mode onto an outside painter: millimetres times
    // scale, shifted by (left, top). The paper's own background is not painted.
    void renderToPainter(QPainter *painter, double left, double top, double scale);

    double w() const { return m_w; }
    double h() const { return m_h; }
    int colcount() const { return m_colcount; }
    int colspacing() const { return m_colspacing; }
    double horoffset() const { return m_horoffset; }
    double veroffset() const { return m_veroffset; }
    bool moreselect() const { return m_moreselect; }
    int shapeindex() const { return m_shapeindex; }
    int rotate() const { return m_rotate; }
    double zoomfactor() const { return m_zoomfactor; }
    QString databaseFile() const { return m_databaseFile; }
    QString databaseCloudUrl() const { return m_databaseCloudUrl; }
    QString databaseCloudId() const { return m_databaseCloudId; }
    QString databaseCloudHash() const { return m_databaseCloudHash; }
    QString databaseCloudPath() const { return m_databaseCloudPath; }
    QString bgUrl() const { return m_bgUrl; }
    QString background() const { return m_background; }
    QString bgColor() const { return m_bgColor; }
    QVariant watermark() const { return m_watermark; }
    int printerDpi() const { return m_printerDpi; }

public slots:
    void setW(double w);
    void setH(double h);
    void setColcount(int count);
    void setColspacing(int spacing);
    void setHoroffset(double offset);
    void setVeroffset(double offset);
    void setMoreselect(bool moreselect);
    void setShapeindex(int index);
    void setRotate(int degrees);
    void setZoomfactor(double zoom);
    void setDatabaseFile(const QString &path);
    void setDatabaseCloudUrl(const QString &url);
    void setDatabaseCloudId(const QString &id);
    void setDatabaseCloudHash(const QString &hash);
    void setDatabaseCloudPath(const QString &path);
    void setBgUrl(const QString &url);
    void setbackground(const QString &path);
    void setBgColor(const QString &color);
    void setWatermark(const QVariant &watermark);
    void setPrinterDpi(int dpi);
    // Every barcode and two-dimensional code keeps the rank of its narrow bar
    // in the list of the new resolution.
    void updateBarcodeItemDensitySlot(int oldDpi, int newDpi);

signals:
    void wChanged(double w);
    void hChanged(double h);
    void colcountChanged(int count);
    void colspacingChanged(int spacing);
    void horoffsetChanged(double offset);
    void veroffsetChanged(double offset);
    void moreselectChanged(bool moreselect);
    void shapeindexChanged(int index);
    void rotateChanged(int degrees);
    void zoomfactorChanged(double zoom);
    void databaseFileChanged(const QString &path);
    void databaseCloudUrlChanged(const QString &url);
    void databaseCloudIdChanged(const QString &id);
    void databaseCloudHashChanged(const QString &hash);
    void databaseCloudPathChanged(const QString &path);
    void bgUrlChanged(const QString &url);
    void backGroundChanged(const QString &path);
    void bgColorChanged(const QString &color);
    void watermarkChanged(const QVariant &watermark);
    void printerDpiChanged(int oldDpi, int newDpi);

private:
    QRectF paperRectAtScale(double scale) const;
    static void appendDescendants(const QGraphicsItem *node, QList<QGraphicsItem *> &result);
    void paintShape(QPainter *painter, const QRectF &rect) const;
    QImage renderPicture(QImage::Format format, const QColor &background);
    void renderChildren(QPainter *painter, const QGraphicsItem *node, double dpi, double left, double top,
                        double scale) const;
    static void remapDensities(const QGraphicsItem *node, int oldDpi, int newDpi);

    double m_w = 0;
    double m_h = 0;
    int m_colcount = 1;
    int m_colspacing = 2;
    double m_horoffset = 0;
    double m_veroffset = 0;
    bool m_moreselect = false;
    int m_shapeindex = 1;
    int m_rotate = 0;
    double m_zoomfactor = 1.0;
    QString m_databaseFile;
    QString m_databaseCloudUrl;
    QString m_databaseCloudId;
    QString m_databaseCloudHash;
    QString m_databaseCloudPath;
    QString m_bgUrl;
    QString m_background;
    QString m_bgColor = QStringLiteral("#ffffff");
    QVariant m_watermark;
    int m_printerDpi = 203;
    QImage m_backgroundImage;
    // While the print picture, already white, is painted.
    bool m_paintingOnWhite = false;
};

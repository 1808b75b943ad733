#pragma once

#include "BaseItem.h"
#include "ImageItemProperty.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture on the label. It keeps the picture's file path and a Base64 PNG
// copy, so that a document shows its pictures when the files are gone; decoded
// pictures come from the process-wide cache, never from a decode in paint.
class ImageItem : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(QString image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool embeddocument READ embeddocument WRITE setEmbeddocument NOTIFY embeddocumentChanged)
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(int sharpness READ sharpness WRITE setSharpness NOTIFY sharpnessChanged)
    Q_PROPERTY(QByteArray base64 READ base64 WRITE setBase64 NOTIFY base64Changed)
    Q_PROPERTY(QString imgurl READ imageCloudUrl WRITE setImageCloudUrl NOTIFY imageCloudUrlChanged)
    Q_PROPERTY(QString imgpath READ imageCloudPath WRITE setImageCloudPath NOTIFY imageCloudPathChanged)

public:
    explicit ImageItem(QGraphicsItem *parent);

    void initProperty(const ImageItemProperty &property);

    // The picture of a file; a file over 512000 bytes is held with a long side
    // of 1000 pixels. Null when the file does not read.
    static QImage loadImageFile(const QString &path);
    static QByteArray imageFileToBase64(const QString &path);
    static QByteArray imageToBase64(const QImage &picture);
    static QImage base64ToImage(const QByteArray &base64);
    // Why the file cannot be put on the label, for the user; empty when its
    // picture reads.
    static QString unreadablePictureReason(const QString &path);
    // Where a picture lands in a rectangle: stretched over it with fill, else
    // as large as fits with its own proportions, centred.
    static QRectF targetRect(const QRectF &rect, const QSize &picture, bool fill);

    QString image() const { return m_image; }
    bool embeddocument() const { return m_embeddocument; }
    bool fill() const { return m_fill; }
    int sharpness() const { return m_sharpness; }
    QByteArray base64() const { return m_base64; }
    QString imageCloudUrl() const { return m_imageCloudUrl; }
    QString imageCloudPath() const { return m_imageCloudPath; }
    // The picture painting uses now: the page, the embedded copy or the file's.
    QImage currentPicture() const;

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }

public slots:
    // Reads the file: for paths the user chose (the tool, the property panel).
    void setImage(const QString &path);
    void setEmbeddocument(bool embed);
    void setFill(bool fill);
    void setSharpness(int sharpness);
    void setBase64(const QByteArray &base64);
    void setImageCloudUrl(const QString &url);
    void setImageCloudPath(const QString &path);
    void embedDocumentChangedSlot(bool embed);
    void setPdfImage(const QImage &page);

signals:
    void imageChanged(const QString &path);
    void embeddocumentChanged(bool embed);
    void fillChanged(bool fill);
    void sharpnessChanged(int sharpness);
    void base64Changed(const QByteArray &base64);
    void imageCloudUrlChanged(const QString &url);
    void imageCloudPathChanged(const QString &path);

private:
    // Records the path without reading the file.
    bool storeImagePath(const QString &path);
    void takeAspectOfPicture(const QImage &picture);
    void paintPicture(QPainter *painter, const QRectF &rect, const QImage &picture);

    QString m_image;
    bool m_embeddocument = false;
    bool m_fill = false;
    int m_sharpness = 0;
    QByteArray m_base64;
    QString m_imageCloudUrl;
    QString m_imageCloudPath;
    bool m_pageImageFlag = false;
    QImage m_pageImage;
    QList<const char *> m_savedPropertyNames;
};

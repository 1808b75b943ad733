#pragma once

#include "BaseItem.h"
#include "FontIconItemProperty.h"

#include <QByteArray>
#include <QImage>

// An icon from the icon picker: a PNG picture held as Base64 text, so the
// label carries its icons in its document.
class FontIconItem : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(QByteArray fonticon READ fonticon WRITE setFonticon NOTIFY fonticonChanged)
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY fillChanged)

public:
    explicit FontIconItem(QGraphicsItem *parent);

    void initProperty(const FontIconItemProperty &property);

    QByteArray fonticon() const { return m_fonticon; }
    bool fill() const { return m_fill; }
    // The decoded icon; null when "fonticon" holds no picture.
    QImage picture() const { return m_picture; }

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }

public slots:
    void setFonticon(const QByteArray &fonticon);
    void setFill(bool fill);

signals:
    void fonticonChanged(const QByteArray &fonticon);
    void fillChanged(bool fill);

private:
    void paintPicture(QPainter *painter, const QRectF &rect, const QImage &picture) const;

    QByteArray m_fonticon;
    bool m_fill = false;
    QImage m_picture;
    QList<const char *> m_savedPropertyNames;
};

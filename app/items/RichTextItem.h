#pragma once

#include "BaseItem.h"
#include "RichTextItemProperty.h"

#include <QImage>
#include <memory>

class EmbeddedResourceDocument;

// A block of HTML text drawn into the item's rectangle, wrapped at its width
// and cut at its bottom. The document is built whenever the HTML or the size
// changes; for print and export the item draws a five times enlarged picture
// of it, sharpened so that thin strokes stay solid on a thermal head.
class RichTextItem : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(QString richtext READ richtext WRITE setRichtext NOTIFY richtextChanged)

public:
    // The enlargement of the print picture.
    static constexpr int kPrintScale = 5;
    // Edge-enhanced grey below this prints black.
    static constexpr int kBlackBelow = 180;

    explicit RichTextItem(QGraphicsItem *parent);
    ~RichTextItem() override;

    void initProperty(const RichTextItemProperty &property);

    QString richtext() const { return m_richtext; }
    // What the item shows: its HTML, or the three placeholder lines while empty.
    QString displayedHtml() const;

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }

    // The document drawn white-backed at kPrintScale times the item's size.
    QImage renderAreaImage() const;
    // Each pixel's grey plus its edge term (a 3 x 3 Laplacian, never below 0),
    // 255 at most, black below kBlackBelow.
    static QImage sharpenForPrint(const QImage &source);
    // The picture the output painting draws; made on first use after a change.
    QImage printImage();

public slots:
    void setRichtext(const QString &html);
    void richTextChangedSlot(const QString &html);

signals:
    void richtextChanged(const QString &html);

private slots:
    void updateDocument();

private:
    QString m_richtext;
    QList<const char *> m_savedPropertyNames;
    std::unique_ptr<EmbeddedResourceDocument> m_document;
    QString m_documentHtml;
    QImage m_printImage;
    bool m_printImageStale = true;
};

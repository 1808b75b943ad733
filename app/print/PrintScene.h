#pragma once

#include <QGraphicsScene>
#include <QString>

class PaperItem;
class QDomElement;
class QGraphicsItem;
struct PaperProperty;

// The scene of one label that a print job or the print dialog's preview draws
// from: a paper with its items, the key of the label's data source and the zoom
// of the view that shows it. The preview is one process-wide instance (GUI
// thread); every job builds a private one on its own thread.
class PrintScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit PrintScene(QObject *parent = nullptr);
    ~PrintScene() override;

    // The print dialog's preview scene, created on first use (GUI thread).
    static PrintScene *getInstance();

    PaperItem *getPaperItem() const { return m_paper; }
    void clearPaper();
    void setPaper(const PaperProperty &property);

    QString getDataFileKey() const { return m_dataFileKey; }
    void setDataFileKey(const QString &key) { m_dataFileKey = key; }

    // Builds the label of a document text on a new paper: settings from its
    // "paper" element (rotation 0, the given resolutions), then its items and
    // shared fields. The document's own "rotate" comes back in documentRotate.
    // A document that does not read leaves a bare paper of default settings
    // and answers false.
    bool loadDocument(const QString &xml, double dpi, double fontDpi, int authority, int *documentRotate = nullptr);

    // The print rotation of a job's label: every item turns by angle about the
    // paper's centre; at 90 the paper's width and height change places. kind is
    // the job's connection (0 driver, 1 USB, 2 Bluetooth).
    void rotateItems(int angle, int kind);

    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double factor);

    static bool groupHasLine(QGraphicsItem *group);

public slots:
    void viewzoomIn();
    void viewzoomOut();
    void viewzoomFit();
    void selectPrinterChangedSlot(const QString &name, int method, int dpi);

private:
    void rotateLineAround(QGraphicsItem *line, const QPointF &centre, int angle);
    void rotateItemAround(QGraphicsItem *item, const QPointF &centre, int angle);
    QList<QGraphicsItem *> ungroupForRotation(QGraphicsItem *group, const QPointF &centre);
    void regroupAfterRotation(QGraphicsItem *group, const QList<QGraphicsItem *> &members);

    QString m_dataFileKey;
    PaperItem *m_paper = nullptr;
    double m_zoomFactor = 1.0;
};

#pragma once

#include <QGraphicsScene>
#include <QString>

class PaperItem;
struct PaperProperty;

// The scene of one label outside the designer: the export preview, the
// watermark dialog's preview and the label an export renders. It owns its
// paper and, through it, every label item; it remembers the key of the label's
// data source and the zoom last given to the view that shows it.
class ExportFileScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ExportFileScene(QObject *parent = nullptr);
    ~ExportFileScene() override;

    PaperItem *getPaperItem() const { return m_paperItem; }
    // Replaces the paper (and everything on it) by a new one made from the record.
    void createPaperItem(const PaperProperty &property);
    // Deletes the paper with its items; nothing without a paper.
    void clearPaper();

    QString dataFileKey() const { return m_dataFileKey; }
    void setDataFileKey(const QString &key) { m_dataFileKey = key; }

    double zoomFactor() const { return m_zoomFactor; }
    // Scales the scene's first view to the factor, replacing its transform,
    // and centres it on the scene.
    void setZoomFactor(double factor);

    // The margin, in view pixels, that a fitted paper keeps from the viewport.
    static constexpr int FitMargin = 45;

public slots:
    void viewzoomIn();
    void viewzoomOut();
    // The largest zoom at which the whole paper fits the first view, with the margin.
    void viewzoomFit();

private:
    QString m_dataFileKey;
    PaperItem *m_paperItem = nullptr;
    double m_zoomFactor = 1.0;
};

#pragma once

#include <QGraphicsView>
#include <QMap>
#include <QVariant>

class QGraphicsRectItem;

// The small drawing of the label layout in the label set-up dialog: a blue sheet
// with the labels in columns and rows, each in the chosen shape, colour or
// picture, with brackets for the label's width and height and for the column gap.
// It redraws to fit its own size whenever a property changes.
class LabelPreview : public QGraphicsView
{
    Q_OBJECT
public:
    explicit LabelPreview(QWidget *parent = nullptr);

    const QMap<QString, QVariant> &properties() const { return m_properties; }
    QGraphicsRectItem *sheet() const { return m_sheet; }

public slots:
    // Takes the entries whose keys the preview knows; others are ignored.
    void onLabelPropertyChanged(QMap<QString, QVariant> &changes);
    // 0 rectangle, 1 rounded rectangle, 2 ellipse.
    void setRectshape(int shape);
    // The unit of the lengths the dialog gives ("mm" or "in"), which the
    // brackets name.
    void setUnit(const QString &unit);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void redraw();

    QGraphicsRectItem *m_sheet = nullptr;
    QMap<QString, QVariant> m_properties;
    int m_shape = 0;
    QString m_unit;
};

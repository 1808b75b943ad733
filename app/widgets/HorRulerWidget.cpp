/*
 * Draws the horizontal ruler from a fresh reading of the scene on every paint. read() gathers the
 * zoom, dpi and paper geometry along the ruler's axis into a RulerScale input. RulerScale turns
 * that input into ticks, and paintEvent draws them with labels. Last it lays the selection band
 * from getSelectionMarkRect() over the ticks. Zoom, rotation and selection all come from the
 * paper's properties and the scene, so each repaint follows their current values.
 */
#include "HorRulerWidget.h"

#include "GraphicsScene.h"
#include "PaperItem.h"
#include "VerRulerWidget.h"

#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPainter>

HorRulerWidget::HorRulerWidget(QWidget *parent) : QWidget(parent)
{
    // The ruler lies over the view's viewport: an unfilled one would let the
    // zoomed scene show through between its ticks.
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
}

// Fails when there is no current scene, no paper or no view, and paintEvent then draws nothing at
// all. Only the first of the scene's views is used for mapping.
bool HorRulerWidget::read(Reading *reading) const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !scene->getPaperItem() || scene->views().isEmpty())
        return false;
    const PaperItem *paper = scene->getPaperItem();
    const QGraphicsView *view = scene->views().first();

    const double zoom = paper->property("zoomfactor").toDouble();
    const bool turned = paper->property("rotate").toInt() != 0;
    const QRectF paperRect = paper->getPaperRect();
    const QRect ruler = rect();
    // The ruler's middle pixel is mapped through the view into scene coordinates. This gives
    // RulerScale the scene position that lies under the centre of the ruler.
    const QPointF centre =
        view->mapToScene(QPoint((ruler.left() + ruler.right()) / 2, (ruler.top() + ruler.bottom()) / 2));

    RulerScale::Input &scale = reading->scale;
    scale.zoom = zoom;
    scale.dpi = paper->property("dpi").toDouble();
    scale.rulerHeight = ruler.width();
    if (!turned) {
        scale.length = paper->property("w").toDouble();
        scale.paperExtent = paperRect.width();
        scale.paperCentre = paperRect.x() + paperRect.width() * 0.5;
        scale.rulerCentre = centre.x();
    } else {
        // The turned view shows scene y growing to the left.
        scale.length = paper->property("h").toDouble();
        scale.paperExtent = paperRect.height();
        // Negating both centres makes positions grow to the right, as x does when the paper is not
        // turned. Example: a paper rect with y 100 and height 200 gives paperCentre -(100 + 100) =
        // -200.
        scale.paperCentre = -(paperRect.y() + paperRect.height() * 0.5);
        scale.rulerCentre = -centre.y();
    }
    reading->selectionBand = getSelectionMarkRect();
    return true;
}

QRectF HorRulerWidget::getSelectionMarkRect() const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !scene->getPaperItem() || scene->views().isEmpty())
        return QRectF();
    const PaperItem *paper = scene->getPaperItem();
    const QGraphicsView *view = scene->views().first();
    const double zoom = paper->property("zoomfactor").toDouble();
    const bool turned = paper->property("rotate").toInt() != 0;
    const QRectF selected = GraphicsScene::getItemsBoundingRect(scene->selectedItems());
    const QRect ruler = rect();
    // The band is offset from the scene point under the ruler's top-left corner and scaled by the
    // zoom. Example: selected.left 50, origin.x 30 and zoom 2 put the band's left edge at 40 px.
    const QPointF origin = view->mapToScene(ruler.topLeft());
    if (!turned)
        return QRectF(QPointF((selected.left() - origin.x()) * zoom, ruler.top()),
                      QPointF((selected.left() + selected.width() - origin.x()) * zoom, ruler.bottom()));
    // Turned: scene y runs leftwards, so the band's right edge is its start.
    return QRectF(QPointF((origin.y() - selected.top()) * zoom, ruler.top()),
                  QPointF((origin.y() - selected.top() - selected.height()) * zoom, ruler.bottom()));
}

void HorRulerWidget::paintEvent(QPaintEvent *)
{
    Reading reading;
    if (!read(&reading))
        return;

    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const int top = rect().top();
    const int rulerHeight = rect().bottom() - top + 1;
    // Unnumbered millimetre ticks appear only at zooms where RulerScale shows millimetres.
    // Numbered ticks are drawn at every zoom.
    const bool millimetres = RulerScale::showsMillimetres(reading.scale.zoom);
    for (const RulerScale::Tick &tick : RulerScale::ticks(reading.scale)) {
        const int x = tick.position;
        // Minor ticks are an eighth of the ruler high and numbered ones a quarter. On a 24 px
        // ruler that is 3 px and 6 px.
        if (millimetres)
            painter.drawLine(x, top, x, top + rulerHeight / 8);
        if (!RulerScale::isNumbered(tick.millimetre))
            continue;
        painter.drawLine(x, top, x, top + rulerHeight / 4);
        // A field width of 0 means no padding, so the label is just the millimetre count in
        // decimal.
        const QString label = QStringLiteral("%1").arg(tick.millimetre, 0, 10, QLatin1Char(' '));
        const double textWidth = metrics.horizontalAdvance(label);
        // The label box is centred on the tick's unrounded position rather than on the integer x
        // of its line. It sits just under the numbered tick.
        const QRect labelRect(int(tick.exact - textWidth / 2), top + rulerHeight / 4, int(textWidth),
                              int(metrics.height()));
        painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignVCenter, label);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(VerRulerWidget::BandColor, Qt::SolidPattern));
    // The band is painted last, without a pen, so it lies over the ticks and labels beneath it.
    painter.drawRect(getSelectionMarkRect().normalized());
}

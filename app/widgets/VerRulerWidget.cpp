/*
 * Paints the vertical millimetre ruler. read gathers the paper's size, zoom and dpi and the
 * selection's extent from the current scene. RulerScale turns that input into tick positions, and
 * paintEvent draws the ticks, labels and selection band. Nothing is cached, so each repaint
 * reflects the scene as it is then.
 */
#include "VerRulerWidget.h"

#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPainter>

// Alpha 128 lets the ticks show through the band.
const QColor VerRulerWidget::BandColor(0, 89, 156, 128);

VerRulerWidget::VerRulerWidget(QWidget *parent) : QWidget(parent)
{
    // The ruler lies over the view's viewport: an unfilled one would let the
    // zoomed scene show through between its ticks.
    setAttribute(Qt::WA_StyledBackground);
    // WA_StyledBackground lets a style sheet background paint the ruler.
    setAutoFillBackground(true);
}

bool VerRulerWidget::read(Reading *reading) const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Returns false with no current scene, no paper item or no view, and paintEvent then draws
    // nothing.
    if (!scene || !scene->getPaperItem() || scene->views().isEmpty())
        return false;
    const PaperItem *paper = scene->getPaperItem();
    const QGraphicsView *view = scene->views().first();

    const double zoom = paper->property("zoomfactor").toDouble();
    const bool turned = paper->property("rotate").toInt() != 0;
    const QRectF paperRect = paper->getPaperRect();
    const QRect ruler = rect();
    // Ruler coordinates go to mapToScene as view coordinates, giving the scene point level with
    // the ruler's middle.
    const QPointF centre =
        view->mapToScene(QPoint((ruler.left() + ruler.right()) / 2, (ruler.top() + ruler.bottom()) / 2));

    RulerScale::Input &scale = reading->scale;
    scale.zoom = zoom;
    scale.dpi = paper->property("dpi").toDouble();
    // bottom - top + 1 is the ruler's height in pixels.
    scale.rulerHeight = ruler.bottom() - ruler.top() + 1;
    // A turned paper shows its width along the ruler, so w and the x axis replace h and the y
    // axis.
    if (!turned) {
        scale.length = paper->property("h").toDouble();
        scale.paperExtent = paperRect.height();
        scale.paperCentre = paperRect.y() + paperRect.height() * 0.5;
        scale.rulerCentre = centre.y();
    } else {
        scale.length = paper->property("w").toDouble();
        scale.paperExtent = paperRect.width();
        scale.paperCentre = paperRect.x() + paperRect.width() * 0.5;
        scale.rulerCentre = centre.x();
    }

    const QRectF selected = GraphicsScene::getItemsBoundingRect(scene->selectedItems());
    const QPointF origin = view->mapToScene(ruler.topLeft());
    // Converts the selection's offset from the scene point at the ruler's top into ruler pixels.
    // For example, selected.y 50, origin.y 20, height 10 and zoom 2 give a band from 60 to 80.
    const double start = turned ? selected.x() - origin.x() : selected.y() - origin.y();
    const double extent = turned ? selected.width() : selected.height();
    reading->selectionBand =
        QRectF(QPointF(ruler.left(), start * zoom), QPointF(ruler.right(), (start + extent) * zoom));
    return true;
}

void VerRulerWidget::paintEvent(QPaintEvent *)
{
    Reading reading;
    if (!read(&reading))
        return;

    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const int left = rect().left();
    const int rulerWidth = width();
    // Unnumbered per-millimetre ticks are drawn only when RulerScale judges the zoom large enough.
    const bool millimetres = RulerScale::showsMillimetres(reading.scale.zoom);
    for (const RulerScale::Tick &tick : RulerScale::ticks(reading.scale)) {
        const int y = tick.position;
        if (millimetres)
            painter.drawLine(left, y, left + rulerWidth / 8, y);
        if (!RulerScale::isNumbered(tick.millimetre))
            continue;
        const QString label = QStringLiteral("%1").arg(tick.millimetre);
        const double textWidth = metrics.horizontalAdvance(label);
        const double textHeight = metrics.height();
        painter.drawLine(left, y, left + rulerWidth / 4, y);
        // Centres the label vertically on its tick.
        const int labelTop = int(y - textHeight * 0.5);
        const QRect labelRect(
            QPoint(left + rulerWidth / 4, labelTop),
            QPoint(left + rulerWidth / 4 + int(textWidth) - 1, labelTop + int(textHeight) - 1));
        painter.drawText(labelRect, Qt::AlignCenter, label);
    }

    // The band is drawn last and without a pen, over the ticks.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(BandColor, Qt::SolidPattern));
    painter.drawRect(reading.selectionBand);
}

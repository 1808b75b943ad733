#include "CommandSystem.h"

#include "InstructionProperty.h"
#include "LoadBluetoothDevice.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MonoRaster.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "PrinterPropertyInfo.h"
#include "UnitConversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <map>

namespace {

const char kPaperBitmap[] = "paperitem.bmp";
constexpr int kSaveAttempts = 3;

// Settings values and the lines they send; a value not listed sends none.
const std::map<int, QStringList> kRibbonLines = {{1, {"SET RIBBON OFF"}}, {2, {"SET RIBBON ON"}}};
const std::map<int, QStringList> kPrintModeLines = {
    {0, {"SET PEEL OFF", "SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR ON"}},
    {1, {"SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR OFF", "SET PEEL ON"}},
    {2, {"SET TEAR OFF", "SET PEEL OFF", "SET CUTTER ON"}},
};

QString dots(double value)
{
    return QString::number(std::round(value), 'f', 0);
}

int wholeMm(double value)
{
    return int(std::round(value));
}

QStringList linesOf(const std::map<int, QStringList> &table, int value)
{
    const auto found = table.find(value);
    return found == table.end() ? QStringList() : found->second;
}

PaperItem *paperOf(QGraphicsItem *item)
{
    for (QGraphicsItem *parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem())
        if (auto *paper = dynamic_cast<PaperItem *>(parent))
            return paper;
    return nullptr;
}

void paintTree(QPainter *painter, QGraphicsItem *item, const QTransform &toImage)
{
    painter->setTransform(item->sceneTransform() * toImage);
    QStyleOptionGraphicsItem option;
    option.rect = item->boundingRect().toRect();
    option.exposedRect = item->boundingRect();
    item->paint(painter, &option, nullptr);
    for (QGraphicsItem *child : item->childItems())
        if (child->isVisible())
            paintTree(painter, child, toImage);
}

// The item with its children alone, at printer dots, one bit per dot.
QImage itemImage(QGraphicsItem *item, int dotsPerMm, double dpi)
{
    const QRectF area = item->sceneBoundingRect();
    if (dpi <= 0 || area.isEmpty())
        return QImage();
    const double scale = dotsPerMm * 25.4 / dpi;
    const int width = int(area.width() * scale);
    const int height = int(area.height() * scale);
    if (width <= 0 || height <= 0)
        return QImage();
    QImage colour(width, height, QImage::Format_RGB32);
    colour.fill(Qt::white);
    QPainter painter(&colour);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QTransform toImage;
    toImage.scale(scale, scale);
    toImage.translate(-area.left(), -area.top());
    paintTree(&painter, item, toImage);
    painter.end();
    return MonoRaster::fromColour(colour);
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray downloadCommand(const QString &name, const QByteArray &bmp)
{
    return QString("DOWNLOAD \"%1\",%2,").arg(name).arg(bmp.size()).toLocal8Bit() + bmp + "\r\n";
}

// Up to three tries at rendering and saving; false leaves no file to send.
template <class Render> bool saveForTransport(const QString &path, Render render)
{
    QFile::remove(path);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const QImage image = render();
        if (image.isNull()) {
            LOG_ERROR("image.isNull()");
            continue;
        }
        QFile::remove(path);
        if (image.save(path, "BMP"))
            return true;
        LOG_ERROR("save fail.");
    }
    return false;
}

} // namespace

CommandSystem *CommandSystem::getInstance()
{
    static CommandSystem *instance = new CommandSystem;
    return instance;
}

void CommandSystem::setDevicePath(const QString &devicePath)
{
    m_devicePath = devicePath;
}

PrinterCmdData *CommandSystem::setRecord(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_record.length = m_bytes.size();
    m_record.bytes = m_bytes.isEmpty() ? nullptr : m_bytes.data();
    return &m_record;
}

QString CommandSystem::temporaryFile(const QString &name)
{
    QDir().mkpath(tempLocation());
    return tempLocation() + "/" + name;
}

QString CommandSystem::setupText(const PrinterPropertyInfo &info, double widthMm, double heightMm)
{
    QStringList lines = linesOf(kRibbonLines, info.mediumType);
    lines << QString("SIZE %1 mm,%2 mm").arg(QString::number(widthMm, 'g', 6), QString::number(heightMm, 'g', 6));
    if (info.paperType == 0)
        lines << QString("GAP %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 1)
        lines << QString("BLINE %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 2)
        lines << "GAP 0,0";
    lines << "REFERENCE 0,0" << QString("SPEED %1").arg(info.speed) << QString("DENSITY %1").arg(info.density);
    lines << linesOf(kPrintModeLines, info.printMode);
    if (info.printMode == 2)
        lines << (info.cutter == 0 ? QString("SET PARTIAL_CUTTER BATCH")
                                   : QString("SET PARTIAL_CUTTER %1").arg(info.cutterInterval));
    lines << QString("DIRECTION %1,0").arg(info.direction) << "SHIFT 0" << QString("OFFSET %1 mm").arg(info.feedOffset);
    return lines.join("\r\n") + "\r\n";
}

PrinterCmdData *CommandSystem::getPaperSetupCmd(QObject *paperItem)
{
    auto *paper = dynamic_cast<PaperItem *>(paperItem);
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    const int leftovers = paper->getAllChildItems().size();
    for (int i = 0; i < leftovers; ++i)
        QFile::remove(temporaryFile(QString("item%1.bmp").arg(i)));
    PrinterPropertyInfo info;
    InstructionProperty().readProperty(m_devicePath, &info);
    m_graphicOption = info.graphicOption;
    const double width = paper->moreselect()
                             ? (paper->colcount() - 1) * paper->colspacing() + paper->colcount() * paper->w()
                             : paper->w();
    return setText(setupText(info, width, paper->h()));
}

PrinterCmdData *CommandSystem::getClearCmd()
{
    return setText("CLS\r\nCLS\r\n");
}

PrinterCmdData *CommandSystem::getPrintCmd(unsigned sets, unsigned count)
{
    return setText(QString("PRINT %1,%2\r\n").arg(sets).arg(count));
}

QPointF CommandSystem::labelOrigin(const QObject *paperItem, int column)
{
    if (!paperItem->property("moreselect").toBool())
        return QPointF(0, 0);
    const double width = paperItem->property("w").toDouble();
    const int spacing = wholeMm(paperItem->property("colspacing").toDouble());
    const int horizontal = wholeMm(paperItem->property("horoffset").toDouble());
    const int vertical = wholeMm(paperItem->property("veroffset").toDouble());
    const double x = (spacing + width + horizontal) * (column - 1) + horizontal;
    return QPointF(qMax(0.0, x), qMax(0, vertical));
}

bool CommandSystem::sendPictureFile(const QString &path, double xDots, double yDots)
{
    if (LoadBluetoothDevice::getInstance()->isConnected())
        return false; // the Bluetooth library's picture send is not bound yet
    return LoadUsbDevice::getInstance()->sendBitmapFile(path, float(xDots), float(yDots)) >= 0;
}

PrinterCmdData *CommandSystem::getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm)
{
    auto *paper = dynamic_cast<PaperItem *>(paperItem);
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    if (m_graphicOption == 1) {
        const QByteArray bmp = paper->getDownloadImageBmp(dotsPerMm);
        return bmp.isEmpty() ? emptyRecord() : setRecord(downloadCommand(kPaperBitmap, bmp));
    }
    if (m_graphicOption == 0)
        saveForTransport(temporaryFile(kPaperBitmap), [&] { return paper->getDownloadImage(dotsPerMm); });
    return nullptr;
}

PrinterCmdData *CommandSystem::getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm)
{
    if (!paperItem) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    const QPointF origin = labelOrigin(paperItem, column) * dotsPerMm;
    if (m_graphicOption == 1)
        return setText(QString("PUTBMP %1,%2,\"%3\"\r\n").arg(dots(origin.x()), dots(origin.y()), kPaperBitmap));
    if (m_graphicOption == 0)
        sendPictureFile(temporaryFile(kPaperBitmap), std::round(origin.x()), std::round(origin.y()));
    return emptyRecord();
}

bool CommandSystem::isPlainBox(const QObject *item)
{
    const auto *graphics = dynamic_cast<const QGraphicsItem *>(item);
    return item->property("itemtype").toInt() == 2 && graphics && int(graphics->rotation()) == 0 &&
           item->property("linetype").toInt() == 0 && item->property("pattern").toInt() == 0 &&
           item->property("radius").toDouble() <= 0.000001;
}

PrinterCmdData *CommandSystem::getGraphicsDownloadCmd(QObject *item, const QString &bitmapName, int dotsPerMm)
{
    auto *graphics = dynamic_cast<QGraphicsItem *>(item);
    if (!graphics) {
        LOG_ERROR("NULL == baseItem");
        return nullptr;
    }
    PaperItem *paper = paperOf(graphics);
    const double dpi = paper ? paper->property("dpi").toDouble() : 0;
    if (isPlainBox(item))
        return emptyRecord();
    if (m_graphicOption == 1) {
        const QByteArray bmp = bmpBytes(itemImage(graphics, dotsPerMm, dpi));
        return bmp.isEmpty() ? emptyRecord() : setRecord(downloadCommand(bitmapName, bmp));
    }
    if (m_graphicOption == 0)
        saveForTransport(temporaryFile(bitmapName), [&] { return itemImage(graphics, dotsPerMm, dpi); });
    return emptyRecord();
}

PrinterCmdData *CommandSystem::getGraphicsPrintCmd(QObject *item, const QString &bitmapName, int column,
                                                   int dotsPerMm)
{
    auto *graphics = dynamic_cast<QGraphicsItem *>(item);
    if (!graphics) {
        LOG_ERROR("NULL == baseItem");
        return emptyRecord();
    }
    PaperItem *paper = paperOf(graphics);
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    const double dpi = paper->property("dpi").toDouble();
    const QPointF offset = graphics->sceneBoundingRect().topLeft() - paper->sceneBoundingRect().topLeft();
    QPointF position(UnitConversion::itemPixelToMM(offset.x(), dpi), UnitConversion::itemPixelToMM(offset.y(), dpi));
    if (paper->moreselect()) {
        position += labelOrigin(paper, column);
        position = QPointF(qMax(0.0, position.x()), qMax(0.0, position.y()));
    }
    const QPointF at = position * dotsPerMm;
    if (isPlainBox(item)) {
        const double width = UnitConversion::itemPixelToMM(item->property("w").toDouble(), dpi) * dotsPerMm;
        const double height = UnitConversion::itemPixelToMM(item->property("h").toDouble(), dpi) * dotsPerMm;
        const double line = item->property("linewidth").toDouble() * dotsPerMm;
        return setText(QString("BOX %1,%2,%3,%4,%5\r\n")
                           .arg(dots(at.x()), dots(at.y()), dots(at.x() + width), dots(at.y() + height), dots(line)));
    }
    if (m_graphicOption == 1)
        return setText(QString("PUTBMP %1,%2,\"%3\"\r\n").arg(dots(at.x()), dots(at.y()), bitmapName));
    if (m_graphicOption == 0)
        sendPictureFile(temporaryFile(bitmapName), std::round(at.x()), std::round(at.y()));
    return emptyRecord();
}

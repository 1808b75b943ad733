/*
 * Builds TSPL command text for a label job and hands each result out through one owned record that
 * every building call replaces. getPaperSetupCmd reads the device's stored settings, caches their
 * graphic option and answers the header, so it must come before the bitmap calls that branch on
 * that option. With option 1 an item's or the label's 1-bit picture travels as BMP bytes inside a
 * DOWNLOAD command and is placed by PUTBMP. With option 0 the BMP is saved in the temporary folder
 * and later handed, with its dot position, to the USB or Bluetooth transport. Plain rectangles
 * print as BOX.
 */
#include "TscCmdClass.h"

#include "BaseItem.h"
#include "DotConversion.h"
#include "InstructionProperty.h"
#include "LoadBluetoothDevice.h"
#include "LoadUsbDevice.h"
#include "MonoRaster.h"
#include "Log.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "PrinterPropertyInfo.h"
#include "UnitConversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Fixed name of the whole label's bitmap, both in the temporary folder and in the DOWNLOAD and
// PUTBMP commands.
const char kPaperBitmap[] = "paperitem.bmp";
// How many times saveForTransport renders and saves before giving up.
constexpr int kSaveAttempts = 3;
// A corner radius at or below this counts as square for isPlainBox.
constexpr double kSharpCorner = 0.000001;

// Settings values and the lines they send; a value not listed sends none.
const std::map<int, QStringList> kRibbonLines = {{1, {"SET RIBBON OFF"}}, {2, {"SET RIBBON ON"}}};
// Mode 0 turns tear on, 1 peel on and 2 the cutter on, each switching the others off; mode 2 also
// gets a partial-cutter line in setupText.
const std::map<int, QStringList> kPrintModeLines = {
    {0, {"SET PEEL OFF", "SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR ON"}},
    {1, {"SET CUTTER OFF", "SET PARTIAL_CUTTER OFF", "SET TEAR OFF", "SET PEEL ON"}},
    {2, {"SET TEAR OFF", "SET PEEL OFF", "SET CUTTER ON"}},
};

// Rounds halves away from zero, so 2.5 mm gives 3 and -2.5 mm gives -3.
int wholeMm(double value)
{
    return int(std::round(value));
}

// Answers a copy of the value's lines, or an empty list when the table has no row for it.
QStringList linesOf(const std::map<int, QStringList> &table, int value)
{
    const auto found = table.find(value);
    return found == table.end() ? QStringList() : found->second;
}

// Up to six significant digits with no trailing zeros: 40 prints as 40 and 40.25 as 40.25.
QString sizeNumber(double millimetres)
{
    return QString::number(millimetres, 'g', 6);
}

// The search starts at the parent, so the item itself is never returned even when it is a paper; a
// null or parentless item gives null.
PaperItem *paperOf(QGraphicsItem *item)
{
    for (QGraphicsItem *parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem())
        if (auto *paper = dynamic_cast<PaperItem *>(parent))
            return paper;
    return nullptr;
}

// Each item is drawn with its own scene transform followed by the scene-to-image mapping, so all
// land in image coordinates; children are painted after their parent, on top, and only when
// visible, while the item passed in is painted whatever its visibility.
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

// A label item as it prints; any other graphics item painted alone with its
// children, one bit per dot.
QImage itemPicture(QGraphicsItem *item, int dotsPerMm)
{
    // Label items render themselves at the dot resolution; any other item is painted here through
    // paintTree.
    if (auto *labelItem = dynamic_cast<BaseItem *>(item))
        return labelItem->getItemImage(dotsPerMm);
    PaperItem *paper = paperOf(item);
    const double dpi = paper ? paper->property("dpi").toDouble() : 0;
    const QRectF area = item->sceneBoundingRect();
    // Without a paper ancestor that has a positive dpi, or with an empty area, the answer is a
    // null image, which bmpBytes turns into no bytes.
    if (dpi <= 0 || area.isEmpty())
        return QImage();
    // Scene pixels to dots: a paper at 96 dpi with 8 dots per millimetre gives 8 × 25.4 / 96 ≈
    // 2.117 dots per pixel.
    const double scale = dotsPerMm * 25.4 / dpi;
    const int width = DotConversion::pixelsToDots(area.width(), dpi, dotsPerMm);
    const int height = DotConversion::pixelsToDots(area.height(), dpi, dotsPerMm);
    if (width <= 0 || height <= 0)
        return QImage();
    // Painted in colour on white first, then reduced to one bit per dot by MonoRaster.
    QImage colour(width, height, QImage::Format_RGB32);
    colour.fill(Qt::white);
    QPainter painter(&colour);
    QTransform toImage;
    // Qt applies the later translate before the scale when mapping, so the area's top-left lands
    // on the image origin and is then scaled to dots.
    toImage.scale(scale, scale);
    toImage.translate(-area.left(), -area.top());
    paintTree(&painter, item, toImage);
    painter.end();
    return MonoRaster::fromColour(colour);
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    // A null image yields no bytes, which callers answer with an empty record.
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray downloadCommand(const QString &name, const QByteArray &bmp)
{
    // The header carries the file name and the BMP's byte count, the raw BMP bytes follow, and a
    // CRLF ends the command.
    return QString("DOWNLOAD \"%1\",%2,").arg(name).arg(bmp.size()).toLocal8Bit() + bmp + "\r\n";
}

QString putBitmap(const QPointF &at, const QString &name)
{
    // Both coordinates are dots, rounded through dots().
    return QString("PUTBMP %1,%2,\"%3\"\r\n").arg(TscCmdClass::dots(at.x()), TscCmdClass::dots(at.y()), name);
}

} // namespace

QString TscCmdClass::dots(double value)
{
    // std::round takes halves away from zero; a rounded negative zero is replaced by 0.0, so -0.4
    // prints as 0 and not -0, while 2.5 prints as 3 and -2.5 as -3.
    const double rounded = std::round(value);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

QString TscCmdClass::temporaryFile(const QString &name)
{
    // The process's private folder; without one there is no file, never one
    // under a fixed name in a shared place.
    const QString folder = tempLocation();
    if (folder.isEmpty())
        return QString();
    // Made on every call so callers can save into it at once; mkpath also succeeds when the folder
    // already exists.
    QDir().mkpath(folder);
    return folder + "/" + name;
}

PrinterCmdData *TscCmdClass::replaceRecord(const QByteArray &bytes)
{
    // The old record is freed before the new one is made, so a pointer kept from an earlier call
    // is invalid from here on. The answer is never null: empty bytes give a record of length 0
    // with null bytes.
    m_record.reset();
    m_record = std::make_unique<PrinterCmdData>(bytes);
    return m_record.get();
}

PrinterCmdData *TscCmdClass::noRecord()
{
    // A null answer means nothing to send, just as a record of length 0 does.
    m_record.reset();
    return nullptr;
}

QString TscCmdClass::setupText(const PrinterPropertyInfo &info, double widthMm, double heightMm)
{
    // With default settings the header reads SET RIBBON OFF, SIZE w mm,h mm, GAP 2 mm,0 mm,
    // REFERENCE 0,0, SPEED 5, DENSITY 8, the four mode-0 lines, DIRECTION 0,0, SHIFT 0 and OFFSET
    // 0 mm; a mediumType other than 1 or 2 sends no ribbon line.
    QStringList lines = linesOf(kRibbonLines, info.mediumType);
    lines << QString("SIZE %1 mm,%2 mm").arg(sizeNumber(widthMm), sizeNumber(heightMm));
    // Type 0 sends GAP and type 1 BLINE with the stored gap, type 2 a zero GAP; any other type
    // sends no such line.
    if (info.paperType == 0)
        lines << QString("GAP %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 1)
        lines << QString("BLINE %1 mm,0 mm").arg(info.paperGap);
    else if (info.paperType == 2)
        lines << "GAP 0,0";
    lines << "REFERENCE 0,0" << QString("SPEED %1").arg(info.speed) << QString("DENSITY %1").arg(info.density);
    lines << linesOf(kPrintModeLines, info.printMode);
    // Mode 2 adds the partial-cutter line: BATCH when cutter is 0, otherwise the stored
    // cutterInterval.
    if (info.printMode == 2)
        lines << (info.cutter == 0 ? QString("SET PARTIAL_CUTTER BATCH")
                                   : QString("SET PARTIAL_CUTTER %1").arg(info.cutterInterval));
    lines << QString("DIRECTION %1,0").arg(info.direction) << "SHIFT 0" << QString("OFFSET %1 mm").arg(info.feedOffset);
    // Lines are separated by CRLF and the last one is terminated as well.
    return lines.join("\r\n") + "\r\n";
}

PrinterCmdData *TscCmdClass::getPaperSetupCmd(QObject *paperItem)
{
    auto *paper = dynamic_cast<PaperItem *>(paperItem);
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    // Removes item0.bmp up to item(n-1).bmp, n being the paper's child count, so bitmaps saved for
    // an earlier job are not left in the folder.
    const int leftovers = paper->getAllChildItems().size();
    for (int i = 0; i < leftovers; ++i)
        QFile::remove(temporaryFile(QString("item%1.bmp").arg(i)));
    PrinterPropertyInfo info;
    // The graphic option cached here steers every later bitmap call until the next setup; before
    // any setup it keeps its initial value of 1.
    InstructionProperty().readProperty(m_devicePath, &info);
    m_graphicOption = info.graphicOption;
    const int columns = std::max(1, paper->colcount()); // no columns is one column
    // Several columns print side by side on one wide label: 3 columns of 40 mm with colspacing 2.4
    // (rounded to 2) give 2 × 2 + 3 × 40 = 124 mm.
    const double width = paper->moreselect()
                             ? (columns - 1) * wholeMm(paper->property("colspacing").toDouble()) + columns * paper->w()
                             : paper->w();
    return replaceText(setupText(info, width, paper->h()));
}

PrinterCmdData *TscCmdClass::getClearCmd()
{
    return replaceText("CLS\r\n");
}

PrinterCmdData *TscCmdClass::getPrintCmd(unsigned sets, unsigned copies)
{
    // For example, 1 set and 2 copies give PRINT 1,2.
    return replaceText(QString("PRINT %1,%2\r\n").arg(sets).arg(copies));
}

PrinterCmdData *TscCmdClass::getDeleteFileCmd(const QString &fileName)
{
    return replaceText(QString("KILL \"%1\"\r\n").arg(fileName));
}

// Reads the paper's settings as properties by name, so paperItem must not be null. Example: w 40,
// colspacing 2.4 and horoffset 1.6 (both rounded to 2) put column 2 at (2 + 40 + 2) × 1 + 2 = 46
// mm; negative results are clamped to 0.
QPointF TscCmdClass::labelOrigin(const QObject *paperItem, int column)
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

bool TscCmdClass::sendPictureFile(const QString &path, double xDots, double yDots) const
{
    // Bluetooth is used when asked for, or in automatic mode while a Bluetooth printer is
    // connected; every other case goes to USB, and a negative transport result counts as failure.
    const bool bluetooth = m_transport == BluetoothTransport ||
                           (m_transport == AutomaticTransport && LoadBluetoothDevice::getInstance()->isConnected());
    if (bluetooth)
        return LoadBluetoothDevice::getInstance()->sendBitmapFile(path, float(xDots), float(yDots)) >= 0;
    return LoadUsbDevice::getInstance()->sendBitmapFile(path, float(xDots), float(yDots)) >= 0;
}

bool TscCmdClass::saveForTransport(const QString &path, const std::function<QImage()> &render)
{
    // No temporary folder means no file and failure.
    if (path.isEmpty())
        return false;
    // The old file is removed first, so a failed render or save does not leave an earlier job's
    // file in place to be sent.
    QFile::remove(path);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        // Each attempt renders anew; a null image is logged and retried, up to kSaveAttempts
        // attempts in all.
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

PrinterCmdData *TscCmdClass::getDownloadPaperImageCmd(QObject *paperItem, int dotsPerMm)
{
    auto *paper = dynamic_cast<PaperItem *>(paperItem);
    if (!paper) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    // Options other than 0 and 1 download nothing and skip rendering.
    if (m_graphicOption != 0 && m_graphicOption != 1)
        return noRecord();
    return getDownloadPaperPictureCmd(paper->getDownloadImage(dotsPerMm));
}

PrinterCmdData *TscCmdClass::getDownloadPaperPictureCmd(const QImage &picture)
{
    // Option 1 carries the picture in the command stream; a null picture gives no BMP bytes and so
    // an empty record.
    if (m_graphicOption == 1) {
        const QByteArray bmp = bmpBytes(picture);
        return bmp.isEmpty() ? emptyRecord() : replaceRecord(downloadCommand(kPaperBitmap, bmp));
    }
    if (m_graphicOption == 0)
        saveForTransport(temporaryFile(kPaperBitmap), [&picture] { return picture; });
    return noRecord();
}

PrinterCmdData *TscCmdClass::getPrintPaperImageCmd(QObject *paperItem, int column, int dotsPerMm)
{
    if (!paperItem) {
        LOG_ERROR("NULL == paperItem");
        return emptyRecord();
    }
    // The column's origin in millimetres, scaled to dots.
    const QPointF origin = labelOrigin(paperItem, column) * dotsPerMm;
    if (m_graphicOption == 1)
        return replaceText(putBitmap(origin, kPaperBitmap));
    // Option 0 sends the saved file straight through the transport at the rounded origin without
    // checking the result; every path except option 1 answers an empty record.
    if (m_graphicOption == 0 && !temporaryFile(kPaperBitmap).isEmpty())
        sendPictureFile(temporaryFile(kPaperBitmap), std::round(origin.x()), std::round(origin.y()));
    return emptyRecord();
}

bool TscCmdClass::isPlainBox(const QObject *item)
{
    const auto *graphics = dynamic_cast<const QGraphicsItem *>(item);
    // Rotation is truncated to an int, so any turn strictly between -1 and 1 degree counts as
    // unturned; a null item gives false.
    return item && graphics && item->property("itemtype").toInt() == 2 && int(graphics->rotation()) == 0 &&
           item->property("linetype").toInt() == 0 && item->property("pattern").toInt() == 0 &&
           item->property("radius").toDouble() <= kSharpCorner;
}

PrinterCmdData *TscCmdClass::getGraphicsDownloadCmd(QObject *item, const QString &fileName, int dotsPerMm)
{
    // A null or non-graphics object is logged and answers null, which means nothing to send.
    auto *graphics = dynamic_cast<QGraphicsItem *>(item);
    if (!graphics) {
        LOG_ERROR("NULL == baseItem");
        return noRecord();
    }
    // Plain boxes print as BOX from getGraphicsPrintCmd, so they need no bitmap.
    if (isPlainBox(item))
        return emptyRecord();
    // Shared by both options; with option 0 saveForTransport may call it up to three times.
    const auto render = [graphics, dotsPerMm] { return itemPicture(graphics, dotsPerMm); };
    if (m_graphicOption == 1) {
        const QByteArray bmp = bmpBytes(render());
        return bmp.isEmpty() ? emptyRecord() : replaceRecord(downloadCommand(fileName, bmp));
    }
    if (m_graphicOption == 0)
        saveForTransport(temporaryFile(fileName), render);
    return emptyRecord();
}

PrinterCmdData *TscCmdClass::getGraphicsPrintCmd(QObject *item, const QString &fileName, int column, int dotsPerMm)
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
    // The item's offset from the paper's top-left in scene pixels, turned into millimetres with
    // the paper's dpi.
    const QPointF offset = graphics->sceneBoundingRect().topLeft() - paper->sceneBoundingRect().topLeft();
    QPointF position(UnitConversion::itemPixelToMM(offset.x(), dpi), UnitConversion::itemPixelToMM(offset.y(), dpi));
    if (paper->moreselect()) {
        const double width = paper->w();
        const int spacing = wholeMm(paper->property("colspacing").toDouble());
        const int horizontal = wholeMm(paper->horoffset());
        const int vertical = wholeMm(paper->veroffset());
        // The same column origin as labelOrigin plus the item's place on the label, clamped at 0
        // on each axis.
        position = QPointF(qMax(0.0, (spacing + width + horizontal) * (column - 1) + horizontal + position.x()),
                           qMax(0.0, vertical + position.y()));
    }
    const QPointF at = position * dotsPerMm;
    // Example: at (80, 40) dots, a 20 × 10 mm box at 8 dots per millimetre with linewidth 0.25
    // gives BOX 80,40,240,120,2; linewidth is scaled straight by dotsPerMm, as millimetres.
    if (isPlainBox(item)) {
        const double width = UnitConversion::itemPixelToMM(item->property("w").toDouble(), dpi) * dotsPerMm;
        const double height = UnitConversion::itemPixelToMM(item->property("h").toDouble(), dpi) * dotsPerMm;
        const double line = item->property("linewidth").toDouble() * dotsPerMm;
        return replaceText(QString("BOX %1,%2,%3,%4,%5\r\n")
                               .arg(dots(at.x()), dots(at.y()), dots(at.x() + width), dots(at.y() + height),
                                    dots(line)));
    }
    if (m_graphicOption == 1)
        return replaceText(putBitmap(at, fileName));
    // Sends the file that getGraphicsDownloadCmd saved under the same name.
    if (m_graphicOption == 0 && !temporaryFile(fileName).isEmpty())
        sendPictureFile(temporaryFile(fileName), std::round(at.x()), std::round(at.y()));
    return emptyRecord();
}

PrinterCmdData *TscCmdClass::getGraphicsCmd(QObject *item, const QString &fileName, bool withBitmap, int column,
                                            int dotsPerMm)
{
    // Each part's bytes are copied before the next call, because that call frees the record the
    // earlier pointer refers to; a null download adds nothing, and the answer is always a record,
    // perhaps of length 0.
    QByteArray bytes;
    if (withBitmap)
        if (PrinterCmdData *download = getGraphicsDownloadCmd(item, fileName, dotsPerMm))
            bytes += download->toByteArray();
    if (PrinterCmdData *place = getGraphicsPrintCmd(item, fileName, column, dotsPerMm))
        bytes += place->toByteArray();
    return replaceRecord(bytes);
}

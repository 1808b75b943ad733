/*
 * Paints all the picture resources onto one PNG and saves it to the artefact folder: a grid of
 * tiles for the expected pictures, the two GIFs frame by frame, then the large pictures. The sheet
 * height is fixed up front as the grid height plus bands for the rows below it. Painting runs top
 * to bottom, and each band's top is handed on to the next.
 */
#include "ResourceNames.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QtTest>

// Draws every picture of the resource tree on one sheet, so that a person can
// look at the whole set at once: each picture at its own size on a light and
// a dark panel and, when small, enlarged; then the animations frame by frame
// and the large pictures.
namespace {

// A tile is three Pane-square panes side by side plus 8 px, so TileWidth is 76 * 3 + 8 = 236 and
// six columns make the sheet 1416 px wide. Caption is the text strip under the panes.
const int Pane = 76;
const int Caption = 16;
const int Columns = 6;
const int TileWidth = Pane * 3 + 8;

// Only ever shrinks: a picture that already fits comes back as it is, and a larger one is scaled
// down keeping its aspect, e.g. 100x50 into a 72x72 box becomes 72x36.
QImage fitInto(const QImage &image, QSize box)
{
    if (image.width() <= box.width() && image.height() <= box.height())
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void drawCentred(QPainter &painter, const QRect &pane, const QImage &image)
{
    painter.drawImage(pane.center() - QPoint(image.width() / 2, image.height() / 2), image);
}

void drawTile(QPainter &painter, QPoint origin, const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QRect light(origin, QSize(Pane, Pane));
    const QRect dark = light.translated(Pane, 0);
    const QRect zoom = dark.translated(Pane, 0);
    painter.fillRect(light, QColor("#F7F7F7"));
    painter.fillRect(dark, QColor("#424C55"));
    painter.fillRect(zoom, QColor("#FFFFFF"));
    // Fitting into the pane less 4 px leaves at least 2 px of the pane colour around the picture.
    drawCentred(painter, light, fitInto(image, light.size() - QSize(4, 4)));
    drawCentred(painter, dark, fitInto(image, dark.size() - QSize(4, 4)));
    // The doubled copy is drawn only when it still fits the pane. For example, 32x32 becomes
    // 64x64, while 40x40 would need 80 and leaves the third pane white. Fast scaling keeps the
    // pixels hard-edged.
    if (image.width() * 2 <= Pane && image.height() * 2 <= Pane)
        drawCentred(painter, zoom,
                    image.scaled(image.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation));
    painter.setPen(QColor("#333333"));
    const QString caption =
        QStringLiteral("%1  %2x%3").arg(QFileInfo(path).fileName()).arg(image.width()).arg(image.height());
    painter.drawText(QRect(origin.x(), origin.y() + Pane, TileWidth, Caption),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
}

int drawMovie(QPainter &painter, int top, const QString &path, QSize cell)
{
    QMovie movie(path);
    painter.setPen(QColor("#333333"));
    painter.drawText(QPoint(4, top + 12), path);
    int x = 4;
    // Frames run left to right in cell-sized panes 4 px apart, alternately white and light grey so
    // neighbouring frames can be told apart.
    for (int frame = 0; frame < movie.frameCount(); ++frame) {
        movie.jumpToFrame(frame);
        const QRect pane(x, top + 18, cell.width(), cell.height());
        painter.fillRect(pane, frame % 2 ? QColor("#E4E4E4") : QColor("#FFFFFF"));
        drawCentred(painter, pane, fitInto(movie.currentImage(), cell));
        x += cell.width() + 4;
    }
    // Returns the top of the next band: 18 px of title, the cell, then a 10 px gap, e.g. top 304
    // with an 80 px cell gives 412.
    return top + 18 + cell.height() + 10;
}

} // namespace

class ContactSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void writesContactSheetOfEveryPicture()
    {
        const std::vector<ExpectedPicture> pictures = expectedPictures();
        // Rounds up so a part-filled last row still gets its height, e.g. 13 pictures give (13 +
        // 5) / 6 = 3 rows.
        const int rows = int(pictures.size() + Columns - 1) / Columns;
        const int gridHeight = rows * (Pane + Caption + 6);
        const int width = Columns * TileWidth;
        const int height = gridHeight + 120 + 220 + 380 + 560;
        QImage sheet(width, height, QImage::Format_ARGB32);
        sheet.fill(QColor("#FFFFFF"));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);

        for (size_t i = 0; i < pictures.size(); ++i) {
            const QPoint origin(int(i % Columns) * TileWidth, int(i / Columns) * (Pane + Caption + 6));
            drawTile(painter, origin, QString::fromLatin1(pictures[i].path));
        }

        int top = gridHeight + 10;
        top = drawMovie(painter, top, QStringLiteral(":/gif/loading"), QSize(80, 80));
        top = drawMovie(painter, top, QStringLiteral(":/gif/pcicon/gif/loadingurl.gif"), QSize(120, 150));

        // The large spinner is shown squeezed into a square; show it that way too.
        QMovie large(QStringLiteral(":/gif/pcicon/gif/loadingurl.gif"));
        // At 200x200 the 600x750 frames lose their aspect. The sequence frames then start at x =
        // 220, clear of this square.
        large.setScaledSize(QSize(200, 200));
        large.jumpToFrame(0);
        painter.drawImage(QPoint(4, top), large.currentImage());

        int x = 220;
        for (const char *path : {":/sequence/seq1", ":/sequence/seq2", ":/sequence/seq3"}) {
            painter.fillRect(QRect(x, top, 224, 259), QColor("#8D9399"));
            // Each 448x518 sequence frame is drawn at half size into a 224x259 rect over a grey
            // fill, so its transparent parts show as grey.
            painter.drawImage(QRect(x, top, 224, 259), QImage(QString::fromLatin1(path)));
            x += 232;
        }
        top += 270;
        x = 4;
        for (const char *path : {":/pcicon/startPage_EN.jpg", ":/pcicon/startPage_CN.jpg"}) {
            painter.drawImage(QRect(x, top, 640, 400), QImage(QString::fromLatin1(path)));
            x += 648;
        }
        // The logo sits after the two 640 px start pages, at x = 4 + 2 * 648 = 1300. The menu
        // shadow from the build folder goes 160 px below it, drawn at 58x58.
        painter.drawImage(QPoint(x, top), QImage(QStringLiteral(":/pcicon/logo_Tessra.png")));
        painter.drawImage(QPoint(x, top + 160),
                          QImage(QStringLiteral(TESSRA_BIN_DIR "/box-shadow.png")).scaled(58, 58));
        painter.end();

        const QString folder = QStringLiteral(TESSRA_ARTEFACT_DIR);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/contact_sheet.png");
        QVERIFY(sheet.save(path));
        // The saved file must be over 100000 bytes for the test to pass, and its path is logged so
        // the sheet can be found and opened.
        QVERIFY(QFileInfo(path).size() > 100000);
        qInfo("contact sheet: %s", qPrintable(path));
    }
};

TESSRA_TEST(ContactSheetTest)
#include "ContactSheetTest.moc"

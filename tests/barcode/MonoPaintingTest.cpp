#include "ITF14.h"
#include "PdfPages.h"
#include "TestRegistry.h"
#include "VBarcode128.h"
#include "VBarcode39.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

namespace {

using PaintFunction = std::function<void(QPainter *, const QRectF &)>;

struct Geometry
{
    QRectF rect;
    QTransform transform;
};

// A 1-bit image full of noise, so that painting over it shows both what is
// set and what is left alone.
QImage noiseImage(QImage::Format format, bool labelColors, quint32 seed)
{
    QImage image(173, 41, format);
    if (labelColors)
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int b = 0; b < image.bytesPerLine(); ++b)
            line[b] = uchar(random.bounded(256));
    }
    return image;
}

QImage paintOn(QImage image, const PaintFunction &paint, const Geometry &geometry)
{
    QPainter painter(&image);
    painter.setTransform(geometry.transform);
    paint(&painter, geometry.rect);
    painter.end();
    return image;
}

// Module widths and positions that put bar edges on and around half pixels,
// scales and translations, and symbols that hang over the image's edges.
QVector<Geometry> geometries()
{
    QVector<Geometry> list = {
        {QRectF(0, 0, 101 * 1.0, 40), QTransform()},
        {QRectF(0, 0, 101 * 3.3 / 2, 30), QTransform()},
        {QRectF(5.5, 2.5, 101 * 1.5, 30.5), QTransform()},
        {QRectF(0.25, 0, 120.75, 40), QTransform::fromTranslate(0.5, 0.5)},
        {QRectF(10, 5, 80, 20), QTransform::fromScale(1.5, 1.25)},
        {QRectF(-30, -10, 250, 80), QTransform()},
        {QRectF(10, 5, 80, 20), QTransform::fromScale(-1, 1) * QTransform::fromTranslate(170, 0)},
    };
    QRandomGenerator random(128);
    for (int i = 0; i < 40; ++i) {
        const double left = random.bounded(40.0) - 10;
        const double top = random.bounded(20.0) - 5;
        const QRectF rect(left, top, 40 + random.bounded(140.0), 5 + random.bounded(40.0));
        const QTransform transform =
            QTransform::fromTranslate(random.bounded(4.0) - 2, random.bounded(4.0) - 2) *
            QTransform::fromScale(0.5 + random.bounded(1.5), 0.5 + random.bounded(1.5));
        list.append({rect, transform});
    }
    return list;
}

QString describe(const Geometry &geometry)
{
    return QStringLiteral("rect %1,%2 %3x%4, transform scale %5,%6 shift %7,%8")
        .arg(geometry.rect.x())
        .arg(geometry.rect.y())
        .arg(geometry.rect.width())
        .arg(geometry.rect.height())
        .arg(geometry.transform.m11())
        .arg(geometry.transform.m22())
        .arg(geometry.transform.dx())
        .arg(geometry.transform.dy());
}

// Every pixel alike, or at most `levels` of grey apart and on the same side of
// middle grey (where a printer's 1-bit picture makes its black and white).
bool samePixels(const QImage &a, const QImage &b, int levels)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int apart = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            if (apart > levels || (qGray(p) >= 128) != (qGray(q) >= 128)) {
                qWarning("pixel %d,%d: %08x against %08x", x, y, p, q);
                return false;
            }
        }
    }
    return true;
}

} // namespace

// What QPainter paints black on a colour image of the same size: the raster
// engine rounds rectangles the same way whatever the image format.
QImage expectedOnMono(const QImage &blank, const PaintFunction &paint, const Geometry &geometry)
{
    QImage colour(blank.size(), QImage::Format_RGB32);
    colour.fill(Qt::white);
    colour = paintOn(colour, paint, geometry);
    QImage expected = blank;
    const QVector<QRgb> colors = blank.colorTable();
    const uint black = colors.indexOf(qRgb(0, 0, 0));
    for (int y = 0; y < colour.height(); ++y) {
        for (int x = 0; x < colour.width(); ++x) {
            if (colour.pixel(x, y) == qRgb(0, 0, 0))
                expected.setPixel(x, y, black);
        }
    }
    return expected;
}

// On a plain 1-bit image the bars are set into the bits straight away; the
// result must be the very pixels that QPainter itself paints.
class MonoPaintingTest : public QObject
{
    Q_OBJECT

    VBarcode128 m_code128;
    VBarcode39 m_code39;
    ITF14 m_itf14;

    // The symbology's own painting: 0 Code 128, 1 Code 39, 2 ITF-14.
    PaintFunction painterOf(int symbology)
    {
        return [this, symbology](QPainter *painter, const QRectF &rect) {
            if (symbology == 0)
                m_code128.painterBarcode128(painter, rect);
            else if (symbology == 1)
                m_code39.painterBarcode39(painter, rect);
            else
                m_itf14.painterITF14(painter, rect);
        };
    }

    QString modulesOf(int symbology) const
    {
        return symbology == 0 ? m_code128.moduleString()
               : symbology == 1 ? m_code39.moduleString()
                                : m_itf14.moduleString();
    }

    // Every dark module filled on its own: how bars were painted before they merged.
    PaintFunction eachModuleOf(int symbology) const
    {
        const QString modules = modulesOf(symbology);
        return [modules](QPainter *painter, const QRectF &rect) {
            const double width = rect.width() / modules.size();
            for (int i = 0; i < modules.size(); ++i)
                if (modules.at(i) == QLatin1Char('1'))
                    painter->fillRect(QRectF(rect.left() + i * width, rect.top(), width, rect.height()), Qt::black);
        };
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(m_code128.createBarcode128("123456789012", 20), 0);
        QCOMPARE(m_code39.createBarcode39("TESSRA-39"), 0);
        QCOMPARE(m_itf14.createITF14("1234567890123", true), 0);
    }

    void matchesQPaintersOwnPixels_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("labelColors");

        for (int symbology = 0; symbology < 3; ++symbology) {
            const char *name = symbology == 0 ? "Code 128" : symbology == 1 ? "Code 39" : "ITF-14";
            QTest::addRow("%s, msb first, white 0", name) << symbology << int(QImage::Format_Mono) << true;
            QTest::addRow("%s, msb first, black 0", name) << symbology << int(QImage::Format_Mono) << false;
            QTest::addRow("%s, lsb first, white 0", name) << symbology << int(QImage::Format_MonoLSB) << true;
            QTest::addRow("%s, lsb first, black 0", name)
                << symbology << int(QImage::Format_MonoLSB) << false;
        }
    }

    void matchesQPaintersOwnPixels()
    {
        QFETCH(int, symbology);
        QFETCH(int, format);
        QFETCH(bool, labelColors);
        const PaintFunction paint = painterOf(symbology);
        quint32 seed = 1;
        for (const Geometry &geometry : geometries()) {
            const QImage blank = noiseImage(QImage::Format(format), labelColors, seed++);
            const QImage direct = paintOn(blank, paint, geometry);
            const QImage painted = expectedOnMono(blank, paint, geometry);
            QVERIFY2(direct != blank, "nothing was painted");
            if (direct != painted)
                QFAIL(qPrintable(describe(geometry)));
        }
    }

    // Through QPainter the bars go merged, in one call; the pixels stay those
    // of every module filled on its own, with and without antialiasing (then
    // within a level of grey), on printer dots (8 and 12 a millimetre) and at
    // the PDF export's 40 a millimetre.
    void mergedBarsPaintEveryModulesPixels_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<bool>("antialiased");
        for (int symbology = 0; symbology < 3; ++symbology)
            for (bool antialiased : {false, true})
                QTest::addRow("%s%s", symbology == 0 ? "Code 128" : symbology == 1 ? "Code 39" : "ITF-14",
                              antialiased ? ", antialiased" : "")
                    << symbology << antialiased;
    }
    void mergedBarsPaintEveryModulesPixels()
    {
        QFETCH(int, symbology);
        QFETCH(bool, antialiased);
        const QString modules = modulesOf(symbology);
        QVERIFY(modules.contains('1'));
        const PaintFunction merged = painterOf(symbology);
        const PaintFunction eachModule = eachModuleOf(symbology);
        // Antialiased bars merge only where modules meet on whole dots (the
        // dot grid snaps them there): 0.25 mm modules at 8, 12 and 40 dots a
        // millimetre, and modules whose joins fall inside pixels.
        QVector<Geometry> cases = antialiased ? QVector<Geometry>() : geometries();
        for (double perMm : {8.0, 12.0, 40.0}) {
            cases.append({QRectF(0.5, 0.5, modules.size() * 0.25, 2), QTransform::fromScale(perMm, perMm)});
            // Tops and bottoms between dots, as a label's item positions put them.
            cases.append({QRectF(0.5, 0.3137, modules.size() * 0.25, 1.9), QTransform::fromScale(perMm, perMm)});
            if (!antialiased)
                continue;
            // Modules of a dot and a half: every other join inside a pixel.
            cases.append({QRectF(1, 0.5, modules.size() * 1.5 / perMm, 2), QTransform::fromScale(perMm, perMm)});
            // Off the grid altogether: nothing may merge.
            cases.append({QRectF(0.537, 0.41, modules.size() * 0.2071, 2), QTransform::fromScale(perMm, perMm)});
        }
        for (const Geometry &geometry : cases) {
            QImage blank(1200, 100, QImage::Format_RGB32);
            blank.fill(Qt::white);
            const auto paint = [&](const PaintFunction &function) {
                QImage image = blank;
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, antialiased);
                painter.setTransform(geometry.transform);
                function(&painter, geometry.rect);
                painter.end();
                return image;
            };
            const QImage reference = paint(eachModule);
            QVERIFY(reference != blank);
            const QImage got = paint(merged);
            QVERIFY2(samePixels(got, reference, antialiased ? 1 : 0), qPrintable(describe(geometry)));
        }
    }

    // The PDF writer gets the symbol as one fill of merged bars. Read back
    // without antialiasing it covers the very pixels of every module filled
    // on its own, at printer dots and at the export's 40 a millimetre;
    // antialiased, the light seams between touching modules are gone and no
    // pixel gets lighter.
    void pdfBarsCoverEveryModulesPixels_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<int>("perMm");
        for (int symbology = 0; symbology < 3; ++symbology)
            for (int perMm : {8, 12, 40})
                QTest::addRow("%s, %d pixels a mm",
                              symbology == 0 ? "Code 128" : symbology == 1 ? "Code 39" : "ITF-14", perMm)
                    << symbology << perMm;
    }
    void pdfBarsCoverEveryModulesPixels()
    {
        QFETCH(int, symbology);
        QFETCH(int, perMm);
        // Modules of 0.2071 mm at the writer's 40 pixels a millimetre: joins fall between pixels.
        const QRectF rect(0.537 * 40, 0.41 * 40, modulesOf(symbology).size() * 0.2071 * 40, 8 * 40);
        const auto render = [&](const PaintFunction &paint, bool antialiased) {
            return PdfPages::paintedThroughPdf(
                QSizeF(rect.right() / 40 + 1, 10), [&](QPainter *painter) { paint(painter, rect); }, perMm,
                antialiased);
        };
        const QImage reference = render(eachModuleOf(symbology), false);
        QVERIFY2(!reference.isNull(), "pdftoppm (poppler-utils) is needed");
        const QImage merged = render(painterOf(symbology), false);
        QVERIFY2(merged == reference, qPrintable(PdfPages::darkDifference(merged, reference)));
        QVERIFY(PdfPages::nowhereLighter(render(painterOf(symbology), true), render(eachModuleOf(symbology), true)));
    }

    void aCopyTakenWhilePaintingKeepsItsPixels()
    {
        QImage image(120, 20, QImage::Format_Mono);
        image.fill(1);
        QPainter painter(&image);
        const QImage copy = image;
        m_code128.painterBarcode128(&painter, QRectF(5, 0, 101, 20));
        painter.end();
        QCOMPARE(image.pixelIndex(5, 10), 0);
        QCOMPARE(copy.pixelIndex(5, 10), 1);
    }
};

TESSRA_TEST(MonoPaintingTest)
#include "MonoPaintingTest.moc"

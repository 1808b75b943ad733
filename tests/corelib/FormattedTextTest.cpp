/*
 * Checks that a FormattedText, laid out once for a font, box size, option, text and spacing,
 * paints the same pixels as a one-shot qt_format_text call at each of several top-left points. It
 * must also report the same bounding rectangle there, and a layout built only for measuring must
 * paint nothing.
 */
#include "FormattedText.h"
#include "TestRegistry.h"
#include "TextLayout.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextOption>

using namespace CoreMethod;

namespace {

QFont testFont()
{
    // Uses DejaVu Sans when it is installed, otherwise WenQuanYi Micro Hei, at 16 pixels, so both
    // drawing paths use the same known font.
    const QString family = QFontDatabase().families().contains(QStringLiteral("DejaVu Sans"))
                               ? QStringLiteral("DejaVu Sans")
                               : QStringLiteral("WenQuanYi Micro Hei");
    QFont font(family);
    font.setPixelSize(16);
    return font;
}

QImage whiteImage()
{
    // 260 by 160 leaves room for the 90 by 50 box at every point used below, the furthest reaching
    // 240 across and 120 down.
    QImage image(260, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class FormattedTextTest : public QObject
{
    Q_OBJECT

private slots:
    // One layout drawn anywhere paints what the one-shot routine paints there.
    void drawsWhereverTheRectangleStands_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("spacing");
        QTest::newRow("wrapped, centred")
            << int(Qt::AlignHCenter | Qt::AlignVCenter) << int(QTextOption::WrapAnywhere)
            << "several words wrapping here" << 3.0;
        QTest::newRow("one line, right")
            << int(Qt::AlignRight | Qt::AlignBottom) << int(QTextOption::NoWrap) << "right" << 0.0;
        // Five lines in a box 50 pixels high overflow it.
        QTest::newRow("taller than the box, clipped")
            << int(Qt::AlignLeft | Qt::AlignTop) << int(QTextOption::WrapAnywhere) << "1\n2\n3\n4\n5" << 0.0;
    }

    void drawsWhereverTheRectangleStands()
    {
        QFETCH(int, alignment);
        QFETCH(int, wrap);
        QFETCH(QString, text);
        QFETCH(double, spacing);
        QTextOption option{Qt::Alignment(alignment)};
        option.setWrapMode(QTextOption::WrapMode(wrap));
        const QSizeF size(90, 50);
        const FormattedText formatted(testFont(), size, 0, &option, text, spacing);
        // The x of 40.5 checks that an offset layout matches even off the pixel grid.
        for (const QPointF &topLeft : {QPointF(0, 0), QPointF(40.5, 70), QPointF(150, 12)}) {
            QImage once = whiteImage();
            QRectF bounds;
            {
                // The painter lives in its own block so that painting has ended before the images
                // are compared.
                QPainter painter(&once);
                qt_format_text(testFont(), QRectF(topLeft, size), 0, &option, text, &bounds, 0, nullptr, 0,
                               &painter, spacing);
            }
            QImage kept = whiteImage();
            {
                QPainter painter(&kept);
                formatted.draw(&painter, topLeft);
            }
            QCOMPARE(kept, once);
            QCOMPARE(formatted.boundingRect(topLeft), bounds);
        }
    }

    void measuringOnlyDrawsNothing()
    {
        QTextOption option(Qt::AlignLeft);
        // The final false builds a layout for measuring only, which must leave the image white yet
        // still report a width.
        const FormattedText measured(testFont(), QSizeF(100, 40), 0, &option, "text", 0, false);
        QImage image = whiteImage();
        {
            QPainter painter(&image);
            measured.draw(&painter, QPointF(5, 5));
        }
        QCOMPARE(image, whiteImage());
        QVERIFY(measured.boundingRect().width() > 0);
    }
};

TESSRA_TEST(FormattedTextTest)
#include "FormattedTextTest.moc"

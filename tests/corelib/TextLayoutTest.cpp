/*
 * Checks qt_format_text, getFontHeight, getFontLetterSpacingByWidth and getDefaultFontSizeByHeight
 * against pixels painted into white images and against Qt's own text layout. The helpers paint
 * text into a fresh white RGB32 image, find the rectangle of non-white pixels, and split that ink
 * into horizontal bands, one per painted line, so that spacing, alignment and clipping can be
 * measured in whole pixels. Expected heights come from lineHeight, which lays out one line in the
 * same 16 px font, so the checks hold for whichever of the two families the machine has. Each
 * data-driven slot has a _data method that fills the columns it fetches.
 */
#include "TextLayout.h"
#include "TestRegistry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>

using namespace CoreMethod;

namespace {

// Every helper draws and measures with this one font, so expected and actual values share the same
// metrics.
QFont testFont()
{
    // Falls back to the second family when the first is not installed; the pixel size stays 16
    // either way.
    const QString family = QFontDatabase().families().contains(QStringLiteral("DejaVu Sans"))
                               ? QStringLiteral("DejaVu Sans")
                               : QStringLiteral("WenQuanYi Micro Hei");
    QFont font(family);
    font.setPixelSize(16);
    return font;
}

// A fresh canvas for each drawing, so two images compare equal only if the same pixels were
// painted.
QImage whiteImage(int width = 240, int height = 160)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The rectangle of everything painted that is not white.
QRect ink(const QImage &image, const QRect &within = QRect())
{
    // A default QRect() is null, so leaving out the area scans the whole image.
    const QRect area = within.isNull() ? image.rect() : within;
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Uniting each non-white pixel grows the rectangle; if no pixel is inked the result
            // stays null, which callers test with isNull().
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The rows holding ink, split where a blank row lies between them.
QVector<QPair<int, int>> inkBands(const QImage &image)
{
    QVector<QPair<int, int>> bands;
    int start = -1;
    // The loop runs one row past the last one, where inked is false, so a band that reaches the
    // bottom edge is still closed; with height 160 and ink on rows 158 and 159, y = 160 appends
    // {158, 159}.
    for (int y = 0; y <= image.height(); ++y) {
        // A row counts as inked when its one-pixel-high strip holds any non-white pixel.
        const bool inked = y < image.height() && !ink(image, QRect(0, y, image.width(), 1)).isNull();
        if (inked && start < 0)
            start = y;
        if (!inked && start >= 0) {
            bands.append({start, y - 1});
            start = -1;
        }
    }
    return bands;
}

// Paints through qt_format_text with a painter and can also return the laid-out bounding rectangle
// through bounds.
QImage formatText(const QString &text, const QRectF &rect, QTextOption option, int flags = 0,
                  double lineSpacing = 0, QRectF *bounds = nullptr)
{
    QImage image = whiteImage();
    QPainter painter(&image);
    // The painter argument makes the call draw as well as measure; boundsOf passes null instead
    // and only measures.
    qt_format_text(testFont(), rect, flags, &option, text, bounds, 0, nullptr, 0, &painter, lineSpacing);
    painter.end();
    return image;
}

// The reference drawing: QPainter::drawText with the same font, taking alignment, wrapping and
// mnemonics all as flags.
QImage qtDrawText(const QString &text, const QRectF &rect, int flags)
{
    QImage image = whiteImage();
    QPainter painter(&image);
    painter.setFont(testFont());
    painter.drawText(rect, flags, text);
    painter.end();
    return image;
}

// Same call as formatText with no painter, so only the bounding rectangle comes back.
QRectF boundsOf(const QString &text, const QRectF &rect, QTextOption option, int flags = 0,
                double lineSpacing = 0)
{
    QRectF bounds;
    qt_format_text(testFont(), rect, flags, &option, text, &bounds, 0, nullptr, 0, nullptr, lineSpacing);
    return bounds;
}

// Height of one laid-out line of the test font; every expected height below is a multiple of it.
double lineHeight()
{
    QTextLayout layout(QStringLiteral("H"), testFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width far wider than one letter, so the single line never wraps.
    line.setLineWidth(1000);
    const double height = line.height();
    layout.endLayout();
    return height;
}

// qt_format_text takes alignment and wrapping through a QTextOption rather than through flags.
QTextOption option(Qt::Alignment alignment, QTextOption::WrapMode wrap = QTextOption::NoWrap)
{
    QTextOption textOption(alignment);
    textOption.setWrapMode(wrap);
    return textOption;
}

} // namespace

class TextLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // One line, where Qt's own routine and ours agree: the same pixels.
    void paintsOneLineLikeQtsOwnRoutine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<int>("flags");

        const int noWrap = QTextOption::NoWrap;
        const int wrap = QTextOption::WrapAnywhere;
        QTest::newRow("top left") << "Tessra 42" << int(Qt::AlignLeft | Qt::AlignTop) << noWrap << 0;
        QTest::newRow("vertically centred")
            << "Tessra 42" << int(Qt::AlignLeft | Qt::AlignVCenter) << noWrap << 0;
        QTest::newRow("bottom") << "Tessra 42" << int(Qt::AlignLeft | Qt::AlignBottom) << noWrap << 0;
        QTest::newRow("wrapping, centred") << "Tessra 42" << int(Qt::AlignCenter) << wrap << 0;
        QTest::newRow("wrapping, right") << "Tessra 42" << int(Qt::AlignRight | Qt::AlignTop) << wrap << 0;
        QTest::newRow("show mnemonic")
            << "&Tessra" << int(Qt::AlignLeft) << noWrap << int(Qt::TextShowMnemonic);
        QTest::newRow("hide mnemonic")
            << "&Tessra" << int(Qt::AlignLeft) << noWrap << int(Qt::TextHideMnemonic);
        QTest::newRow("doubled ampersand")
            << "A&&B" << int(Qt::AlignLeft) << noWrap << int(Qt::TextShowMnemonic);
        QTest::newRow("carriage return is a space") << "A\rB" << int(Qt::AlignLeft) << noWrap << 0;
    }

    // Each row draws the same text both ways into equal images and demands identical pixels.
    void paintsOneLineLikeQtsOwnRoutine()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(int, wrap);
        QFETCH(int, flags);
        const QRectF rect(10, 10, 200, 60);
        const QTextOption textOption = option(Qt::Alignment(alignment), QTextOption::WrapMode(wrap));
        // QPainter::drawText has no wrap option, so a wrapping row adds Qt::TextWrapAnywhere to
        // the flags it passes along with the alignment and mnemonic flags.
        const int qtFlags = alignment | flags | (wrap == QTextOption::NoWrap ? 0 : int(Qt::TextWrapAnywhere));
        const QImage ours = formatText(text, rect, textOption, flags);
        // Without this check, two blank images would also compare equal.
        QVERIFY(!ink(ours).isNull());
        QCOMPARE(ours, qtDrawText(text, rect, qtFlags));
    }

    void mnemonicsUnderlineTheMarkedLetter()
    {
        const QRectF rect(10, 10, 200, 60);
        const QTextOption left = option(Qt::AlignLeft);
        const QImage shown = formatText("&Tessra", rect, left, Qt::TextShowMnemonic);
        const QImage plain = formatText("Tessra", rect, left);
        // Hidden mnemonics drop the ampersand and draw nothing more, so the result matches the
        // plain text.
        QCOMPARE(formatText("&Tessra", rect, left, Qt::TextHideMnemonic), plain);
        QVERIFY(shown != plain);
        // The underline lies below the letters, under the first one only.
        QVERIFY(ink(shown).bottom() > ink(plain).bottom());
        // Only the strip below the plain text's lowest ink is searched, so the letters themselves
        // are left out and what remains is the underline.
        const QRect underline = ink(shown, QRect(0, ink(plain).bottom() + 1, 240, 40));
        // An underline ending left of the plain text's centre covers the first letter and not the
        // whole word.
        QVERIFY(underline.right() < ink(plain).center().x());
        // A doubled ampersand paints as one ampersand with no underline.
        QCOMPARE(formatText("A&&B", rect, left, Qt::TextShowMnemonic), formatText("A&B", rect, left));
    }

    // Lines stand the line spacing apart, whatever the font's leading.
    void linesStandTheLineSpacingApart_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::newRow("touching") << 0.0;
        QTest::newRow("5 px") << 5.0;
        QTest::newRow("12.5 px") << 12.5;
    }

    void linesStandTheLineSpacingApart()
    {
        QFETCH(double, spacing);
        const QRectF rect(0, 0, 200, 150);
        const QTextOption topLeft = option(Qt::AlignLeft | Qt::AlignTop);
        const double line = lineHeight();
        QRectF bounds;
        // Two lines with a line feed between them, top-left, with the spacing from the data row.
        const QImage image = formatText("H\nH", rect, topLeft, 0, spacing, &bounds);
        // The bounds hold two line heights plus one spacing between them; with the 12.5 px row
        // that is 2 × lineHeight + 12.5.
        QCOMPARE(bounds.height(), 2 * line + spacing);
        QCOMPARE(boundsOf("H", rect, topLeft).height(), line);

        const QVector<QPair<int, int>> bands = inkBands(image);
        QCOMPARE(bands.size(), 2);
        // The step between the tops of the two ink bands; it may miss line + spacing by up to 1 px
        // because ink rows are whole pixels while spacing can be fractional.
        const double step = bands.at(1).first - bands.at(0).first;
        QVERIFY2(qAbs(step - (line + spacing)) <= 1.0, qPrintable(QString::number(step)));
    }

    void wrappedLinesAreCentredInTheRectangle()
    {
        // A narrow 120 px rectangle with a 20 px left offset, so the twenty letters need at least
        // two lines.
        const QRectF rect(20, 0, 120, 150);
        QRectF bounds;
        const QImage image =
            formatText("ABCDEFGHIJKLMNOPQRST", rect,
                       option(Qt::AlignHCenter | Qt::AlignTop, QTextOption::WrapAnywhere), 0, 0, &bounds);
        const QVector<QPair<int, int>> bands = inkBands(image);
        QVERIFY(bands.size() >= 2);
        for (const auto &band : bands) {
            const QRect line = ink(image, QRect(0, band.first, image.width(), band.second - band.first + 1));
            // Left gap minus right gap of each line's ink inside the rectangle; 0 means centred,
            // and up to 3 px is allowed for glyph side bearings.
            const double margins = (line.left() - rect.left()) - (rect.right() - line.right());
            QVERIFY2(qAbs(margins) <= 3.0, qPrintable(QString::number(margins)));
        }
        // With zero spacing the height is one line height per ink band.
        QCOMPARE(bounds.height(), bands.size() * lineHeight());
    }

    // Qt stops laying out once the rectangle is full; here every line counts,
    // and painting is clipped to the rectangle.
    void textTallerThanItsRectangleIsClipped()
    {
        // The rectangle is one and a half lines high, so only part of the five lines can show.
        const QRectF rect(10, 10, 150, 1.5 * lineHeight());
        QTextOption topLeft = option(Qt::AlignLeft | Qt::AlignTop);
        QImage image = whiteImage();
        QPainter painter(&image);
        painter.setPen(Qt::darkBlue);
        QRectF bounds;
        qt_format_text(testFont(), rect, 0, &topLeft, "1\n2\n3\n4\n5", &bounds, 0, nullptr, 0, &painter, 0);
        // The call leaves no clip and the same pen on the caller's painter, so any clipping it set
        // was undone.
        QVERIFY(!painter.hasClipping());
        QCOMPARE(painter.pen().color(), QColor(Qt::darkBlue));
        painter.end();
        // The height still counts all five lines, not only those that fit.
        QCOMPARE(bounds.height(), 5 * lineHeight());
        QVERIFY(!ink(image).isNull());
        // Ink only inside the rectangle shows that the lines beyond it were clipped away.
        QVERIFY(rect.toAlignedRect().contains(ink(image)));
    }

    void measuresWithoutAPainter()
    {
        const QRectF rect(10, 20, 200, 100);
        const QTextOption centred = option(Qt::AlignCenter, QTextOption::WrapAnywhere);
        QRectF painted;
        formatText("Tessra\nlabels", rect, centred, 0, 3, &painted);
        const QRectF measured = boundsOf("Tessra\nlabels", rect, centred, 0, 3);
        // Measuring with a null painter gives the same rectangle as painting.
        QCOMPARE(measured, painted);
        QVERIFY(rect.contains(measured));
        // With Qt::AlignCenter the bounds sit at the rectangle's centre on both axes.
        QCOMPARE(measured.center().x(), rect.center().x());
        QCOMPARE(measured.center().y(), rect.center().y());
    }

    // The bounding rectangle carries the alignment offset; the line itself is
    // drawn from the left edge and aligned inside its own width, which is
    // unbounded without wrapping.
    void alignsInsideTheLineNotByOffset()
    {
        const QRectF rect(10, 10, 200, 60);
        QRectF bounds;
        const QImage image = formatText("Tessra", rect, option(Qt::AlignRight | Qt::AlignTop), 0, 0, &bounds);
        // Without wrapping the bounds end at the rectangle's right edge, while the ink starts
        // within 5 px of its left edge.
        QCOMPARE(bounds.right(), rect.right());
        QVERIFY(ink(image).left() < rect.left() + 5);
        const QImage wrapped =
            formatText("Tessra", rect, option(Qt::AlignRight | Qt::AlignTop, QTextOption::WrapAnywhere));
        // With wrapping the line is as wide as the rectangle, so right alignment puts the ink at
        // the right edge, within 3 px.
        QVERIFY(qAbs(ink(wrapped).right() - rect.right()) <= 3);
    }

    void emptyTextHasOneLineHeightAndPaintsNothing()
    {
        const QRectF rect(10, 10, 200, 60);
        QRectF bounds;
        const QImage image = formatText("", rect, option(Qt::AlignLeft | Qt::AlignTop), 0, 0, &bounds);
        // Empty text measures zero wide but one font-metrics line high, and paints no pixel.
        QCOMPARE(bounds.width(), 0.0);
        QCOMPARE(bounds.height(), QFontMetricsF(testFont()).height());
        QCOMPARE(image, whiteImage());
    }

    void takesTheFirstLengthVariantThatFits()
    {
        const QRectF narrow(0, 0, 60, 40);
        const QTextOption left = option(Qt::AlignLeft | Qt::AlignTop);
        // One string holding two length variants, the long caption first and "Short" after the
        // separator character.
        const QString variants = QStringLiteral("A long caption") + QChar(0x9c) + QStringLiteral("Short");
        // At 60 px the long caption does not fit, so both bounds and pixels match the second
        // variant.
        QCOMPARE(boundsOf(variants, narrow, left), boundsOf("Short", narrow, left));
        QCOMPARE(formatText(variants, narrow, left), formatText("Short", narrow, left));
        // Qt::TextLongestVariant takes the first variant whatever the width.
        QCOMPARE(boundsOf(variants, narrow, left, Qt::TextLongestVariant),
                 boundsOf("A long caption", narrow, left));
        const QRectF wide(0, 0, 230, 40);
        // At 230 px the long caption fits, so it is chosen.
        QCOMPARE(boundsOf(variants, wide, left), boundsOf("A long caption", wide, left));
    }

    void textHeightCountsEveryLaidOutLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("extraWidth");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("lines");

        // The rows treat width plus extraWidth as the width to wrap at, and a carriage return as a
        // space.
        QTest::newRow("line feed at a wide width") << "AB\nCD" << 1000.0 << 0.0 << 4.0 << 2;
        QTest::newRow("carriage return is a space") << "AB\rCD" << 1000.0 << 0.0 << 4.0 << 1;
        QTest::newRow("empty text is one line") << "" << 100.0 << 0.0 << 4.0 << 1;
        // A width of zero or below puts one character on each line: four lines with 2.5 px spacing
        // give 4 × lineHeight + 7.5.
        QTest::newRow("no width: one character a line") << "ABCD" << 0.0 << 0.0 << 2.5 << 4;
        QTest::newRow("width and extra width below 0") << "ABCD" << -5.0 << 3.0 << 0.0 << 4;
        // -5 + 1000 leaves a wide line, so all four letters fit on one.
        QTest::newRow("extra width widens the line") << "ABCD" << -5.0 << 1000.0 << 1.0 << 1;
    }

    void textHeightCountsEveryLaidOutLine()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, extraWidth);
        QFETCH(double, spacing);
        QFETCH(int, lines);
        // Expected value: the line heights plus one spacing for each gap between lines.
        QCOMPARE(getFontHeight(width, testFont(), extraWidth, spacing, text),
                 lines * lineHeight() + (lines - 1) * spacing);
    }

    void textHeightWrapsAnywhereAtTheWidth()
    {
        const QFont font = testFont();
        // Two W advances plus half a pixel fit exactly two W on a line, so six W make three lines.
        const double twoCharacters = QFontMetricsF(font).horizontalAdvance("WW") + 0.5;
        QCOMPARE(getFontHeight(twoCharacters, font, 0, 0, "WWWWWW"), 3 * lineHeight());
        // Half the width as width and half as extra width add up to the same width, and give the
        // same three lines.
        QCOMPARE(getFontHeight(twoCharacters / 2, font, twoCharacters / 2, 0, "WWWWWW"), 3 * lineHeight());
    }

    void letterSpacingSharesTheFreeWidthAmongTheGaps()
    {
        const QFont font = testFont();
        auto measured = [&](const QString &text) {
            // Measures the text as QFontMetricsF lays it out, with no letter spacing, in the same
            // way the spacing is checked.
            return QFontMetricsF(font).boundingRect(QRectF(), Qt::AlignCenter, text).width();
        };
        // One character has no gap, so the whole free width comes back undivided.
        QCOMPARE(getFontLetterSpacingByWidth(100, "W", font), 100 - measured("W"));
        // Four characters have three gaps; the free width 100 - measured("WXYZ") is shared among
        // them.
        QCOMPARE(getFontLetterSpacingByWidth(100, "WXYZ", font), (100 - measured("WXYZ")) / 3);
        // Empty text leaves the whole width free.
        QCOMPARE(getFontLetterSpacingByWidth(100, "", font), 100.0);
        // Text wider than the target gives a negative spacing, which draws the letters closer.
        QVERIFY(getFontLetterSpacingByWidth(10, "A wide text", font) < 0);
    }

    // Spreading a text with the answer fills the width: n - 1 gaps of it.
    void letterSpacingFillsTheWidth()
    {
        QFont font = testFont();
        const QString text = QStringLiteral("1234567890123");
        const double spacing = getFontLetterSpacingByWidth(300, text, font);
        QVERIFY(spacing > 0);
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const double spread =
            QFontMetricsF(font).boundingRect(QRectF(), Qt::AlignCenter, text).width() - spacing;
        // Within 1 px of the 300 px target.
        QVERIFY2(qAbs(spread - 300) <= 1.0, qPrintable(QString::number(spread)));
    }

    void defaultFontSizeReachesTheHeight()
    {
        // A height of 0 yields 3.1 here, whatever the first argument and the text.
        QCOMPARE(getDefaultFontSizeByHeight(100, 0, "ignored"), 3.1);
        QFont font = QGuiApplication::font();
        // The family, weight and style are fixed so that QFontMetricsF measures the same font at
        // each size.
        font.setFamily(QStringLiteral("微软雅黑"));
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        double previous = 0;
        for (double height : {8.0, 16.0, 24.5, 40.0}) {
            const double size = getDefaultFontSizeByHeight(0, height, QString());
            // The returned size minus 2.1 points reaches the height while minus 2.2 falls short,
            // which pins the result to the tenth of a point.
            font.setPointSizeF(size - 2.1);
            QVERIFY(QFontMetricsF(font).height() >= height);
            font.setPointSizeF(size - 2.2);
            QVERIFY(QFontMetricsF(font).height() < height);
            // Taller heights never get a smaller size.
            QVERIFY(size >= previous);
            previous = size;
        }
    }
};

TESSRA_TEST(TextLayoutTest)
#include "TextLayoutTest.moc"

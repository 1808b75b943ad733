// Renders SVG files to PNG for the resource generator.
// Reads one job per line from stdin: "<svg file>\t<png file>\t<width>\t<height>".
// The SVG is drawn to fill the whole target, so its viewBox should have the
// target's aspect ratio; the generator writes every source that way.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

static bool renderOne(const QString &svgPath, const QString &pngPath, int width, int height)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "invalid SVG: %s\n", qPrintable(svgPath));
        return false;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (!image.convertToFormat(QImage::Format_ARGB32).save(pngPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pngPath));
        return false;
    }
    return true;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream in(stdin);
    int failures = 0;
    while (!in.atEnd()) {
        const QStringList job = in.readLine().split('\t');
        if (job.size() != 4)
            continue;
        if (!renderOne(job[0], job[1], job[2].toInt(), job[3].toInt()))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Saves two labels by turns over one document file, forever, and says on
// standard output when each save starts and ends, so a test can kill it in
// the middle of a save. First it writes the plain text of both labels beside
// the document, when not there yet ("<document>.a.xml", "<document>.b.xml").
#include "IOManager.h"
#include "ImageItem.h"
#include "LabelScene.h"
#include "RectItem.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// A noisy picture compresses badly, so every save takes milliseconds.
QByteArray noisePicture(quint32 seed)
{
    QImage picture(300, 300, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = random.generate();
    }
    return LabelScene::pngBase64(picture);
}

void buildLabel(const LabelScene &label, quint32 seed)
{
    ImageItemProperty image;
    image.embeddocument = true;
    image.base64 = noisePicture(seed);
    label.add<ImageItem>(image, QRectF(2, 2, 20, 20));
    RectItemProperty rect;
    rect.radius = seed;
    label.add<RectItem>(rect, QRectF(25, 2, 10, 10));
}

// Written once, by the first run.
bool writePlain(const QString &path, PaperItem *paper)
{
    if (QFile::exists(path))
        return true;
    QFile file(path);
    const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString document = QString::fromLocal8Bit(argv[1]);
    LabelScene a(40, 30);
    LabelScene b(40, 30);
    buildLabel(a, 1);
    buildLabel(b, 2);
    IOManager *io = IOManager::instance();
    if (!writePlain(document + ".a.xml", a.paper()) || !writePlain(document + ".b.xml", b.paper()))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    for (unsigned long i = 0;; ++i) {
        PaperItem *paper = (i % 2 == 0 ? a : b).paper();
        std::printf("start %lu\n", i);
        std::fflush(stdout);
        if (io->saveXmlFile(paper, document) < 0)
            return 4;
        std::printf("done %lu\n", i);
        std::fflush(stdout);
    }
}

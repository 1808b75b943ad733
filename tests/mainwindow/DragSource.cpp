// A small window that starts a real drag of the files named on its command
// line when pressed, so a test can drive an XDND drop with xdotool. It prints
// "ready" once shown and the drop action once the drag ends.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

class DragSource : public QWidget
{
public:
    explicit DragSource(const QStringList &files) : m_files(files) {}

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &file : m_files)
            urls << QUrl::fromLocalFile(file);
        data->setUrls(urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("dropped %d\n", int(action));
        std::fflush(stdout);
    }

    void showEvent(QShowEvent *) override
    {
        std::printf("ready\n");
        std::fflush(stdout);
    }

private:
    QStringList m_files;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DragSource source(app.arguments().mid(1));
    source.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    source.setGeometry(1120, 900, 140, 100);
    source.show();
    return app.exec();
}

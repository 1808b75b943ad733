#include "FileDialogAnswer.h"
#include "GraphicsScene.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "ListViewToolButton.h"
#include "MainWidget.h"
#include "MessageScript.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QDir>
#include <QGraphicsView>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

// The Image tool of the real window under an X server, used as a user does:
// the tool, a picture chosen in the file dialog, then a click on the label,
// all by real pointer events.
class ImageToolTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostWidget> m_host;
    QTemporaryDir m_dir;
    GraphicsScene *m_scene = nullptr;

    PaperItem *label() const { return m_scene->getPaperItem(); }
    double dpi() const { return label()->property("dpi").toDouble(); }
    double toPixels(double mm) const { return UnitConversion::itemMMToPixel(mm, dpi()); }
    double toMm(double pixels) const { return UnitConversion::itemPixelToMM(pixels, dpi()); }

    static bool click(const QPoint &at)
    {
        const bool done =
            QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}) == 0;
        QTest::qWait(400);
        return done;
    }

    // The place on the screen of a point of the label, in millimetres from its corner.
    QPoint onScreen(const QPointF &mm) const
    {
        QGraphicsView *view = m_scene->views().value(0);
        const QPointF scenePoint = label()->boundingRect().topLeft() + QPointF(toPixels(mm.x()), toPixels(mm.y()));
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }

    QList<ImageItem *> pictures() const
    {
        QList<ImageItem *> found;
        for (QGraphicsItem *item : label()->childItems())
            if (auto *picture = dynamic_cast<ImageItem *>(item))
                found.append(picture);
        return found;
    }

    // The Image tool with the file the dialog is answered with.
    bool chooseWithTool(const QString &fileName)
    {
        answerFileDialog(m_dir.path(), {fileName});
        auto *tool = m_host->findChild<ListViewToolButton *>(QStringLiteral("image"));
        if (!tool)
            return false;
        QToolButton *button = tool->leftButton();
        return click(button->mapToGlobal(button->rect().center()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Not a first start: no options dialog over the window.
        IOManager::instance()->writeInstallFlag();
        m_host = std::make_unique<HostWidget>();
        m_host->resize(1240, 980);
        m_host->move(10, 10);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        PaperProperty paper;
        paper.w = 60;
        paper.h = 40;
        m_host->mainWidget()->newLabelToolButtonClickedSlot(paper);
        QTest::qWait(500);
        m_scene = GraphicsScene::currentScene();
        QVERIFY(m_scene);
        QImage wide(400, 200, QImage::Format_RGB32);
        wide.fill(QColor(30, 60, 220));
        QVERIFY(wide.save(m_dir.filePath(QStringLiteral("wide.png"))));
        QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n\x1a\n this is no picture");
    }

    void cleanupTestCase()
    {
        m_host.reset();
        GraphicsScene::setCurrentScene(nullptr);
    }

    void picturesLandWhereTheLabelIsClicked_data()
    {
        QTest::addColumn<QPointF>("clicked");
        QTest::addColumn<QPointF>("corner");
        // The default box is a third of the label, 20 x 13.33 mm; the 2:1
        // picture fills 20 x 10 mm of it.
        QTest::newRow("top left") << QPointF(5, 5) << QPointF(5, 5);
        QTest::newRow("middle") << QPointF(30, 20) << QPointF(30, 20);
        QTest::newRow("lower right") << QPointF(38, 28) << QPointF(38, 28);
        // Near the corner the picture moves in: it stays on the label, over the click.
        QTest::newRow("at the corner") << QPointF(55, 37) << QPointF(40, 30);
    }

    void picturesLandWhereTheLabelIsClicked()
    {
        QFETCH(QPointF, clicked);
        QFETCH(QPointF, corner);
        const int before = pictures().size();
        QVERIFY(chooseWithTool(QStringLiteral("wide.png")));
        QTRY_COMPARE(m_scene->createItemType(), 6);
        QVERIFY(click(onScreen(clicked)));
        const QList<ImageItem *> now = pictures();
        QCOMPARE(now.size(), before + 1);
        const ImageItem *picture = now.last();
        const QRectF placed(toMm(picture->x()), toMm(picture->y()), toMm(picture->w()), toMm(picture->h()));
        // One screen pixel of the fitted view is under 0.3 mm.
        QVERIFY2(qAbs(placed.x() - corner.x()) < 0.3 && qAbs(placed.y() - corner.y()) < 0.3,
                 qPrintable(QStringLiteral("%1, %2").arg(placed.x()).arg(placed.y())));
        QVERIFY(QRectF(0, 0, 60, 40).contains(placed));
        QVERIFY(placed.adjusted(-0.3, -0.3, 0.3, 0.3).contains(clicked));
        // The picture fills its box: its corner is the box's corner.
        QCOMPARE(placed.size(), QSizeF(20, 10));
        const QRectF box(0, 0, picture->w(), picture->h());
        QCOMPARE(ImageItem::targetRect(box, picture->currentPicture().size(), false), box);
        QCOMPARE(m_scene->operateMode(), int(GraphicsScene::SelectMode));
    }

    void thePlacedPicturesAsShown()
    {
        QTest::qWait(300);
        const QRect area = m_host->frameGeometry();
        const QImage shot =
            m_host->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        const QString file = QStringLiteral(TESSRA_ARTIFACT_DIR "/image-tool-placed.png");
        QVERIFY(shot.save(file));
        qInfo("screenshot: %s", qPrintable(file));
        // The picture at the label's top-left corner is drawn there in its blue.
        const QPoint inside = onScreen(QPointF(15, 10)) - area.topLeft();
        const QColor shown = shot.pixelColor(inside);
        QVERIFY2(shown.blue() > 180 && shown.red() < 80, qPrintable(shown.name()));
    }

    void anUnreadablePictureSaysWhyAndAddsNothing()
    {
        const int before = pictures().size();
        MessageScript messages;
        QVERIFY(chooseWithTool(QStringLiteral("broken.png")));
        QTRY_COMPARE(messages.shown(), 1);
        QVERIFY2(messages.texts().first().contains(QStringLiteral("broken.png")), qPrintable(messages.texts().first()));
        QCOMPARE(m_scene->operateMode(), int(GraphicsScene::SelectMode));
        QVERIFY(click(onScreen(QPointF(30, 20))));
        QCOMPARE(pictures().size(), before);
    }
};

TESSRA_TEST(ImageToolTest)
#include "ImageToolTest.moc"

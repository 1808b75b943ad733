/*
 * Checks the label manager's PDF tools against the fake page: listing pages as base64 PNG images,
 * refusing documents that do not open, splitting pages through the crop dialog, and answering
 * print requests. The helpers read the events the view sent its fake page, leave out the setRecord
 * recent list the view sends on its own, and decode each event's JSON payload. initTestCase writes
 * one seven-page PDF, under a path with a space and an é, that every test shares.
 */
#include "FakeCefPage.h"
#include "LabelManager.h"
#include "LabelManagerView.h"
#include "PageRaster.h"
#include "PdfCropDialog.h"
#include "PdfCropImage.h"
#include "PdfPrinter.h"
#include "PrintRender.h"
#include "TestPdf.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the home page's view sent its page.
struct PageEvents
{
    // Keeps the fake page behind the manager's view, so events the manager sends later are read
    // without looking the page up again.
    explicit PageEvents(LabelManager &manager) : page(FakeCefPage::of(manager.view())) {}
    FakeCefPage *page;
    int size() const { return page->events.size(); }
    void clear() { page->events.clear(); }
    // The JSON payload of the event at the index, as a map.
    QVariantMap valueAt(int index) const
    {
        // Moves forward past any setRecord event at or after the index. For example, with
        // setRecord at 0, valueAt(0) reads event 1.
        while (page->events.at(index).first == QLatin1String("setRecord"))
            ++index;
        const auto &event = page->events.at(index);
        // The payload is JSON text stored under a property named like the event itself.
        const QString text = event.second.properties().value(event.first).toString();
        return QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap();
    }
};

// The PDF tools' events; the recent list the page gets at start-up is not theirs.
QStringList namesOf(const PageEvents &events)
{
    QStringList names;
    for (const auto &event : events.page->events)
        if (event.first != QLatin1String("setRecord"))
            names << event.first;
    return names;
}

QVariantMap lastValue(const PageEvents &events, const QString &name)
{
    // Searches newest first, so the last event of that name wins; the map is empty when none was
    // sent.
    for (int i = events.size() - 1; i >= 0; --i)
        if (events.page->events.at(i).first == name)
            return events.valueAt(i);
    return {};
}

QImage decoded(const QVariant &text)
{
    // The page receives each image as base64 text of PNG bytes.
    return QImage::fromData(QByteArray::fromBase64(text.toString().toLatin1()), "PNG");
}

} // namespace

class LabelManagerPdfTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FakeCefPage::install();
        m_pdf = m_folder.path() + "/seven pages é.pdf";
        writeTestPdf(m_pdf, QSizeF(40, 30), QRectF(2, 5, 4, 20), 7, 5);
    }

    // Five pages a list page at zoom 2; the resting zoom is 1 again.
    void pageListInPagesOfFive()
    {
        LabelManager manager;
        PageEvents events(manager);
        events.clear();
        manager.openPdfFile(m_pdf);
        // Exactly two events: parsePdfing, then the list.
        QCOMPARE(namesOf(events), QStringList({"parsePdfing", "setImageList"}));
        QVariantMap list = lastValue(events, "setImageList");
        QCOMPARE(list.value("total").toInt(), 7);
        QCOMPARE(list.value("isNew").toInt(), 0);
        QCOMPARE(list.value("list").toList().size(), 5);
        const QImage first = decoded(list.value("list").toList().first());
        // List images are rendered at zoom 2, yet the raster's zoom is back at 1 once the list is
        // sent.
        QCOMPARE(first.size(), manager.pageRaster()->getImage(0, 2).size());
        QCOMPARE(manager.pageRaster()->zoom(), 1.0f);

        // Page 2 at five per page holds pages 6 and 7, and isNew turns to 1 for this follow-up
        // request.
        manager.getImageListSlot(QVariantMap{{"pageNo", 2}, {"pageSize", 5}});
        list = lastValue(events, "setImageList");
        QCOMPARE(list.value("list").toList().size(), 2);
        QCOMPARE(list.value("isNew").toInt(), 1);
        // Past the end: logged, nothing sent.
        const int sent = events.size();
        // Page 4 at five per page would start at the sixteenth page, past the seven, so no event
        // is sent.
        manager.getImageListSlot(QVariantMap{{"pageNo", 4}, {"pageSize", 5}});
        QCOMPARE(events.size(), sent);
        QCOMPARE(manager.pageRaster()->zoom(), 1.0f);
    }

    void documentsThatDoNotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        // Each row pairs how the file is broken with the error code the page must receive.
        QTest::newRow("locked") << "locked" << 3;
        QTest::newRow("text named .pdf") << "text" << 1;
        QTest::newRow("truncated") << "truncated" << 1;
    }
    void documentsThatDoNotOpen()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        const QString path = m_folder.path() + "/" + kind + ".pdf";
        if (kind == "locked") {
            // The row is skipped without qpdf, which writes an encrypted copy of the good PDF with
            // 256-bit keys.
            if (QStandardPaths::findExecutable("qpdf").isEmpty())
                QSKIP("qpdf is needed");
            QCOMPARE(QProcess::execute("qpdf", {"--encrypt", "user", "owner", "256", "--", m_pdf, path}), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "text") {
                file.write("not a document\n");
            } else {
                QFile whole(m_pdf);
                QVERIFY(whole.open(QIODevice::ReadOnly));
                // Keeps only the first third of the good PDF's bytes.
                file.write(whole.read(whole.size() / 3));
            }
        }
        LabelManager manager;
        PageEvents events(manager);
        events.clear();
        manager.openPdfFile(path);
        QCOMPARE(namesOf(events), QStringList({"parsePdfing", "setImageList"}));
        // A failed open still sends setImageList, holding only the error code.
        QCOMPARE(lastValue(events, "setImageList"), QVariantMap({{"error", error}}));
    }

    // The dialog's split start runs the crop worker: status 1, then the list
    // of tiles and status 0.
    void splitFromTheDialogListsTheTiles()
    {
        LabelManager manager;
        PageEvents events(manager);
        events.clear();
        manager.openPdfFile(m_pdf);
        manager.pdfEditSlot();
        // The dialog is polled for, as it may become visible only after pdfEditSlot returns.
        QTRY_VERIFY(manager.cropDialog() && manager.cropDialog()->isVisible());
        QVERIFY(manager.cropDialog()->isModal());
        events.clear();
        // Emitting the dialog's signal directly starts the split, with arguments as the dialog
        // would pass them.
        emit manager.cropDialog()->pdfSplitSignal(false, 1, 2, QRectF(), 1.0f);
        // Status 1 is sent at once, before the worker has finished.
        QCOMPARE(namesOf(events), QStringList({"pdfCropStatus"}));
        QCOMPARE(events.valueAt(0), QVariantMap({{"status", 1}}));
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(events).size(), 3, 20000);
        QCOMPARE(namesOf(events), QStringList({"pdfCropStatus", "setImageList", "pdfCropStatus"}));
        QCOMPARE(lastValue(events, "pdfCropStatus"), QVariantMap({{"status", 0}}));
        const QVariantMap list = lastValue(events, "setImageList");
        // Seven pages cut into two tiles each make 14 entries. Each tile is half a page's width at
        // zoom 3 and the full height.
        QCOMPARE(list.value("total").toInt(), 14);
        QCOMPARE(list.value("list").toList().size(), 5);
        const QImage tile = decoded(list.value("list").toList().first());
        const QImage page = manager.pageRaster()->getImage(0, 3);
        QCOMPARE(tile.size(), QSize(page.width() / 2, page.height()));
        manager.cropDialog()->close();
    }

    // Print requests: an empty map does nothing; a refused request and one
    // during another job answer "printStatus" at once.
    void printRequestsAnswerPrintStatus()
    {
        LabelManager manager;
        manager.openPdfFile(m_pdf);
        PageEvents events(manager);
        events.clear();
        // An empty request creates no printer and sends nothing.
        manager.startPrintPdfSlot(QVariantMap());
        QVERIFY(!manager.pdfPrinter());
        QCOMPARE(events.size(), 0);

        const QVariantMap request{{"paperWidth", 40}, {"paperHeight", 30}, {"colsNum", 0}, {"minNum", 1},
                                  {"maxNum", 2},      {"printNum", 1}};
        // colsNum is 0, yet a printer object is made and printStatus answers while no print job
        // starts.
        manager.startPrintPdfSlot(request);
        QVERIFY(manager.pdfPrinter());
        QCOMPARE(namesOf(events), QStringList({"printStatus"}));
        QVERIFY(!PrintRender::getInstance()->isPrinting());

        PrintRender *engine = PrintRender::getInstance();
        // Marks the shared engine busy by hand. A valid request then emits printerIsBusySignal
        // once, answers printStatus and leaves the engine as it was.
        QVERIFY(engine->tryStartPrinting());
        QSignalSpy busy(&UserLoginDataProc::getInstance(), &UserLoginDataProc::printerIsBusySignal);
        QVariantMap sound = request;
        sound["colsNum"] = 1;
        manager.startPrintPdfSlot(sound);
        QCOMPARE(busy.count(), 1);
        QCOMPARE(namesOf(events), QStringList({"printStatus", "printStatus"}));
        QVERIFY(engine->isPrinting());
        // The engine is a shared instance, so it is freed for later tests.
        engine->setPrinting(false);
    }

private:
    QTemporaryDir m_folder;
    QString m_pdf;
};

TESSRA_TEST(LabelManagerPdfTest)
#include "LabelManagerPdfTest.moc"

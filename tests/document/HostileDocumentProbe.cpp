// Makes one hostile or huge label document and takes it through one of the
// program's reading paths, in this process alone, then prints what happened as
// one JSON line:  document_hostile_probe CASE FOLDER [ADDRESS-SPACE-MIB [SCALE]]
// With a limit, the address space is capped at the size the process has once
// its window stands plus that many MiB (not under AddressSanitizer, whose
// shadow memory needs terabytes of it), so a read that grows past it dies here.
#include "AppWindows.h"
#include "DocumentCipher.h"
#include "DocumentWriter.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "MainWidget.h"
#include "MessageWidget.h"
#include "PaperItem.h"
#include "PrintScene.h"
#include "ProductInfoRewriter.h"
#include "TableFormData.h"
#include "TableItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer no cap is ever set, and the report then shows "limited" as false.
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

constexpr int kEntityLength = 50000;
// With kEntityLength this gives the billion-character expansion described above, if the entity is
// ever expanded.
constexpr int kEntityUses = 20000;
// Extra attributes a0 to a199999, on top of the element's own five.
constexpr int kAttributeCount = 200000;
// Times the case's sizes, for seeing how its times grow.
int g_scale = 1;
constexpr int kTableRows = 3000;
constexpr int kTableColumns = 5;
// 150 × 1024 = 153 600 characters, the length the test expects to see again as "hugeCell".
constexpr int kHugeCellLength = 150 * 1024;
// Multiplied by g_scale in itemsDocument; the items cycle through four item types.
constexpr int kItemCount = 12000;

// Parses the Linux VmSize line, which is given in kB; for example, "VmSize:   123456 kB" gives
// 123456. If the file cannot be read or the line is absent, it returns 0, and the cap is then just
// the MiB requested.
long addressSpaceKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Returns false without setting anything when the request is zero or negative, or in a sanitizer
// build.
bool limitAddressSpace(long mebibytes)
{
    if (mebibytes <= 0 || !kAddressSpaceCanBeLimited)
        return false;
    // For example, 2 000 000 KiB already in use plus 512 MiB gives 2 048 000 000 + 536 870 912
    // bytes.
    const rlim_t bytes = (rlim_t(addressSpaceKiB()) << 10) + (rlim_t(mebibytes) << 20);
    // Setting the soft and hard limits equal means the process cannot raise the cap again
    // afterwards.
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// The doctype goes between the XML declaration and the root, the only place a document type
// declaration may stand.
QByteArray labelDocument(const QByteArray &objects, const QByteArray &doctype = QByteArray())
{
    return "<?xml version='1.0' encoding='UTF-8'?>" + doctype +
           "<Tessra version='3.2.5' source='pc'><paper w='100' h='100' colcount='1'><labelobjects>" +
           objects + "</labelobjects><sharedfields><fieldlist/></sharedfields></paper></Tessra>";
}

// One entity of 50 000 characters used 20 000 times: 110 KB that expand to a
// billion characters.
QByteArray entityDocument()
{
    // An internal DTD entity whose replacement text is kEntityLength copies of 'x'.
    const QByteArray doctype = "<!DOCTYPE Tessra [<!ENTITY e \"" + QByteArray(kEntityLength, 'x') + "\">]>";
    QByteArray uses;
    for (int i = 0; i < kEntityUses; ++i)
        uses += "&e;";
    // The references sit inside an attribute value, so a parser that expands entities meets them
    // while reading attributes.
    return labelDocument(
        "<drawobj itemtype='5' l='1' t='1' w='20' h='5' fontsize='9'><textlist><text value='" + uses +
            "'/></textlist></drawobj>",
        doctype);
}

QByteArray manyAttributesDocument()
{
    QByteArray attributes;
    for (int i = 0; i < kAttributeCount; ++i)
        attributes += " a" + QByteArray::number(i) + "='0'";
    return labelDocument("<drawobj itemtype='2' l='1' t='1' w='5' h='5'" + attributes + "/>");
}

// A cell as the program writes one, every key present.
QByteArray tableCell(const QByteArray &text)
{
    // The text is pasted in without JSON escaping, so callers pass only plain characters such as
    // 'w' or "r12c3".
    return "{\"alignment\":0,\"blackGround\":false,\"crossColumns\":1,\"crossRows\":1,\"currentindex\":0,"
           "\"ellipse\":false,\"fontBold\":false,\"fontFamily\":\"Sans\",\"fontItalic\":false,"
           "\"fontLetterSpacing\":0,\"fontSize\":9,\"fontStrikeout\":false,\"fontUnderline\":false,"
           "\"itemCombineScaleHeight\":5,\"itemCombineScaleWidth\":10,\"itemScaleHeight\":5,"
           "\"itemScaleWidth\":10,"
           "\"lineSpacing\":0,\"startPosition\":0,\"stretch\":100,\"textLength\":0,\"textList\":[{"
           "\"addorsub\":0,"
           "\"currentdata\":\"\",\"datasource\":0,\"dateformat\":3,\"day\":0,\"hour\":0,\"interval\":1,"
           "\"keyinput\":0,\"memory\":false,\"minute\":0,\"month\":0,\"promptindex\":0,\"promptname\":\"\","
           "\"repeat\":1,\"second\":0,\"sharefieldname\":\"\",\"text\":\"" +
           text + "\",\"timeformat\":0,\"year\":0}]}";
}

// 3 000 rows of five cells, the first cell holding 150 KB of text.
QByteArray tableJson()
{
    QByteArray json = "[";
    // The row count scales with g_scale. The first row gets no leading comma, so the array stays
    // valid JSON.
    for (int r = 0; r < kTableRows * g_scale; ++r) {
        json += r ? ",{\"datas\":[" : "{\"datas\":[";
        for (int c = 0; c < kTableColumns; ++c) {
            const QByteArray text = r == 0 && c == 0
                                        ? QByteArray(kHugeCellLength, 'w')
                                        : "r" + QByteArray::number(r) + "c" + QByteArray::number(c);
            json += (c ? "," : "") + tableCell(text);
        }
        json += "]}";
    }
    return json + "]";
}

QByteArray tableDocument()
{
    // The JSON is placed in a double-quoted attribute, so its quotes and other markup characters
    // must be escaped first. The "row" attribute states kTableRows without g_scale.
    const QByteArray escaped = QString::fromUtf8(tableJson()).toHtmlEscaped().toUtf8();
    return labelDocument("<drawobj itemtype='12' l='1' t='1' w='80' h='80' tablelinewidth='0.5' row='" +
                         QByteArray::number(kTableRows) + "' column='" + QByteArray::number(kTableColumns) +
                         "' formDataJson=\"" + escaped + "\"/>");
}

QByteArray itemsDocument()
{
    QByteArray objects;
    for (int i = 0; i < kItemCount * g_scale; ++i) {
        // Places items on a 90 × 90 grid; for example, i = 100 gives l = 10 and t = 1. The zvalue
        // equals i, so every item has its own.
        const QByteArray place = " l='" + QByteArray::number(i % 90) + "' t='" +
                                 QByteArray::number(i / 90 % 90) + "' w='6' h='4' zvalue='" +
                                 QByteArray::number(i) + "'";
        // i % 4 picks a text item, item types 2 and 3, or a line item, in turn.
        switch (i % 4) {
        case 0:
            objects += "<drawobj itemtype='5'" + place + " fontsize='6'><textlist><text value='Item " +
                       QByteArray::number(i) + "'/></textlist></drawobj>";
            break;
        case 1:
            objects += "<drawobj itemtype='2'" + place + " linewidth='0.3'/>";
            break;
        case 2:
            objects += "<drawobj itemtype='3'" + place + " linewidth='0.3'/>";
            break;
        default:
            objects += "<drawobj itemtype='1'" + place +
                       " linewidth='0.3' linestartx='0' linestarty='0' linelength='6' linedegree='0'/>";
            break;
        }
    }
    return labelDocument(objects);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written; the callers here ignore the
    // result.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class Probe
{
public:
    // Registers the window as the program's main window before any case runs. The 5 ms timer keeps
    // answering modal message boxes, so a refusal dialog never blocks the probe.
    explicit Probe(const QString &folder) : m_folder(folder)
    {
        mainWidgetInstance = &m_window;
        AppWindows::setMainWindow(&m_window);
        m_window.resize(1400, 900);
        QObject::connect(&m_answers, &QTimer::timeout, [this] { answerMessage(); });
        m_answers.start(5);
    }

    // Dispatches through a table of member-function pointers. An unknown name returns only an
    // error key, without messages or tabs.
    QJsonObject run(const QString &name)
    {
        using Case = void (Probe::*)();
        static const std::map<QString, Case> cases = {
            {"entity-open", &Probe::entityOpen},
            {"entity-template", &Probe::entityTemplate},
            {"entity-received", &Probe::entityReceived},
            {"entity-fastprint", &Probe::entityFastPrint},
            {"attributes-open", &Probe::attributesOpen},
            {"table", &Probe::table},
            {"items", &Probe::items},
        };
        const auto found = cases.find(name);
        if (found == cases.end())
            return {{"error", "no such case"}};
        (this->*found->second)();
        // Added after every case, so every report carries "messages" and the number of label tabs
        // that are open.
        m_report.insert("messages", m_messages);
        m_report.insert("tabs", int(m_window.labelScenes().size()));
        return m_report;
    }

private:
    // Ms the step took, kept under its name.
    void timed(const char *name, const std::function<void()> &step)
    {
        QElapsedTimer timer;
        timer.start();
        step();
        // The elapsed time in milliseconds is stored under the step's name.
        m_report.insert(QLatin1String(name), timer.elapsed());
    }

    // Runs from the timer while a message box's own event loop is active. It records the box's
    // label text, or an empty string when no child named "label" exists, then closes the box with
    // result 1.
    void answerMessage()
    {
        MessageWidget *box = MessageWidget::instance();
        if (!box->isVisible())
            return;
        const auto *label = box->findChild<QLabel *>(QStringLiteral("label"));
        m_messages.append(label ? label->text() : QString());
        box->done(1);
    }

    // The stored (enciphered) form, opened as the open action and the
    // hand-over open a file.
    void openFile(const QByteArray &document)
    {
        const QString path = m_folder + "/hostile.tsr";
        // Stores the document enciphered with the IOManager's key and base64-encoded, so the open
        // first deciphers it and then reads the XML.
        writeFile(path, encryptAndEncodeBase64(document, IOManager::instance()->documentKey().constData()));
        timed("openMs", [&] { m_window.openFile(path, QString(), false); });
    }

    void entityOpen() { openFile(entityDocument()); }
    void attributesOpen() { openFile(manyAttributesDocument()); }

    void entityTemplate()
    {
        // Reads the text directly as a template, without a file; "read" records whether that read
        // succeeded.
        const QVariantMap meta{{"docType", 1}, {"fileName", "template"}, {"id", "template-1"}};
        timed("openMs",
              [&] { m_report.insert("read", IOManager::instance()->readXmlFile(entityDocument(), meta)); });
    }

    void entityReceived()
    {
        const QMap<QString, QString> values{{"name", "value"}};
        timed("rewriteMs", [&] {
            // Records the size of the rewritten text; the test expects 0 for the entity document.
            m_report.insert("rewritten", ProductInfoRewriter(values).rewrite(entityDocument()).size());
        });
    }

    void entityFastPrint()
    {
        const QString text = QString::fromUtf8(entityDocument());
        // The paper properties are read on their own first. The print scene then loads the same
        // text at 96 by 96 dpi, and "printItems" is -1 when there is no paper item.
        timed("paperMs",
              [&] { m_report.insert("paperWidth", IOManager::instance()->parsePaperProperty(text).w); });
        PrintScene scene;
        timed("loadMs", [&] { m_report.insert("loaded", scene.loadDocument(text, 96, 96, 0)); });
        m_report.insert("printItems",
                        scene.getPaperItem() ? int(scene.getPaperItem()->childItems().size()) : -1);
    }

    // Opens the document into a tab and saves it again.
    PaperItem *openAndSave(const QByteArray &document)
    {
        const QString path = m_folder + "/huge.tsr";
        // Written plainly, not enciphered as in openFile.
        writeFile(path, document);
        m_report.insert("documentBytes", document.size());
        timed("openMs", [&] { m_window.openFile(path, QString(), false); });
        // No tab means the open did not produce a scene; nothing is saved, and the callers report
        // -1.
        if (m_window.labelScenes().isEmpty())
            return nullptr;
        // The last scene is the one this open added.
        PaperItem *paper = m_window.labelScenes().last()->getPaperItem();
        timed("saveMs", [&] {
            m_report.insert("savedBytes", IOManager::instance()->saveXmlFile(paper, m_folder + "/saved.tsr"));
        });
        return paper;
    }

    void table()
    {
        const QString json = QString::fromUtf8(tableJson());
        TableCellGrid grid;
        // Reads the form JSON directly, with source "pc" at 96 dpi; "formRows" records how many
        // rows were kept.
        timed("formReadMs", [&] { grid = TableFormData::read(json, QStringLiteral("pc"), 96); });
        m_report.insert("formRows", int(grid.size()));
        // The whole grid of the text, beyond what a table keeps: the writer
        // itself sets no bound.
        TableCellGrid full;
        // Rebuilds kTableRows × g_scale rows from the kept ones: the first row, holding the huge
        // cell, once, then the second row repeated. The write is therefore timed at the full size.
        const TableCellRow row = grid.value(1);
        for (int r = 0; r < kTableRows * g_scale; ++r)
            full.append(r ? row : grid.first());
        timed("formWriteMs", [&] { m_report.insert("formBytes", TableFormData::write(full, 96).size()); });

        PaperItem *paper = openAndSave(tableDocument());
        // Expects the table to be the paper's first child; anything else leaves "tableRows" at -1.
        const auto *table = paper ? dynamic_cast<TableItem *>(paper->childItems().value(0)) : nullptr;
        m_report.insert("tableRows", table ? int(table->cells().size()) : -1);
        if (table)
            m_report.insert("hugeCell", table->cells().first().first().textProperty.textlist.value(0).size());
    }

    void items()
    {
        PaperItem *paper = openAndSave(itemsDocument());
        m_report.insert("items", paper ? int(paper->childItems().size()) : -1);
        if (!paper)
            return;
        // Times building the preview image and the XML text of all items; only the times are kept.
        timed("previewMs", [&] { paper->getPaperImageBase64(); });
        timed("textMs", [&] { DocumentWriter::toXmlString(paper, paper->childItems()); });
    }

    QString m_folder;
    MainWidget m_window;
    // Fires every 5 ms for the whole run; see answerMessage.
    QTimer m_answers;
    QJsonArray m_messages;
    // Collects every result key; run() returns it with messages and tabs added.
    QJsonObject m_report;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The case and the folder are required; the limit and the scale are optional.
    if (argc < 3) {
        std::fprintf(stderr, "usage: document_hostile_probe CASE FOLDER [ADDRESS-SPACE-MIB [SCALE]]\n");
        return 2;
    }
    // strtol returns 0 for text that is not a number, so "abc" gives a scale of 1.
    if (argc > 4)
        g_scale = std::max(1, int(std::strtol(argv[4], nullptr, 10)));
    Probe probe(QString::fromLocal8Bit(argv[2]));
    // The cap is set after the window exists, so the window's own memory counts toward the
    // baseline rather than toward the extra MiB.
    const bool limited = argc > 3 && limitAddressSpace(std::strtol(argv[3], nullptr, 10));
    QJsonObject report = probe.run(QString::fromLocal8Bit(argv[1]));
    report.insert("limited", limited);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is given in kilobytes.
    report.insert("peakKiB", qint64(usage.ru_maxrss));
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    // std::_Exit does not flush stdio buffers, so the report line is flushed here first.
    std::fflush(stdout);
    // The window and its scenes go with the process: a hostile case reports
    // what it did, not how long a teardown takes.
    std::_Exit(0);
}

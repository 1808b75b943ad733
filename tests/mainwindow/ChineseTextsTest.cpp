#include "BarcodeItem.h"
#include "BarcodeItemProperty.h"
#include "BarcodeTypeManager.h"
#include "ExportFileDialog.h"
#include "GraphicsScene.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "MainWidget.h"
#include "OptionManager.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrinterPropertyDialog.h"
#include "QRCodeItem.h"
#include "QRCodeItemProperty.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "StartupSupport.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "TextItemProperty.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// ASCII words a Chinese window may still show: names, units and key names.
const QSet<QString> &keptWords()
{
    static const QSet<QString> words{
        // names
        "tessra",
        "usb",
        "pdf",
        "tspl",
        "excel",
        "bmp",
        "prn",
        "jpg",
        "png",
        "ansi",
        "qr",
        "ean",
        "upc",
        "itf",
        "code",
        "gs1",
        "databar",
        "hanxin",
        "aztec",
        "maxicode",
        "codabar",
        "msi",
        "isbn",
        "pdf417",
        "txt",
        "csv",
        "xlsx",
        "xls",
        // the English entry of the language list names itself
        "english",
        // units
        "mm",
        "cm",
        "in",
        "inch",
        "pt",
        "px",
        "dpi",
        "mil",
        // keys
        "ctrl",
        "alt",
        "shift",
        "del",
        "esc",
    };
    return words;
}

QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The English words of one shown text, the kept names, key sequences
// ("Ctrl+Home") and the given data left out.
QStringList englishWords(const QString &text, const QStringList &data = {})
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9_']+"));
    // Symbology identifiers of the code tables ("CODE_128", "DATA_MATRIX").
    static const QRegularExpression identifier(QStringLiteral("[0-9_]"));
    static const QRegularExpression keys(QStringLiteral("\\b(Ctrl|Alt|Shift)\\s*\\+\\s*\\w+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString shown = plain(text).remove('&').remove(keys);
    for (const QString &value : data)
        shown.remove(value);
    QStringList found;
    auto match = word.globalMatch(shown);
    while (match.hasNext()) {
        const QString next = match.next().captured();
        if (!keptWords().contains(next.toLower()) && !next.contains(identifier))
            found.append(next);
    }
    return found;
}

// Every text a user can see on a window or reach by pointing at it: labels,
// buttons, tool tips, menu entries behind buttons, combo entries, tab texts,
// table headers and window titles. Texts the user typed or loaded (edits,
// font names, the label's own content) are data and left alone.
class TextScan
{
public:
    explicit TextScan(QStringList data) : m_data(std::move(data)) {}

    // The texts still in English, each with where it was seen.
    QStringList english;

    void scanWindow(QWidget *window)
    {
        visit(window, window);
        for (QWidget *child : window->findChildren<QWidget *>())
            if (child->isVisibleTo(window) && !qobject_cast<QMenu *>(child))
                visit(window, child);
        // Menus wait hidden until their button or a right click pops them up.
        for (QMenu *menu : window->findChildren<QMenu *>())
            visitMenu(menu);
    }

    int menusSeen() const { return m_menus.size(); }

private:
    const QStringList m_data;
    // Font names are the fonts' own.
    const QStringList m_fonts = QFontDatabase().families();
    QSet<QMenu *> m_menus;

    void check(const QObject *owner, const char *what, const QString &text)
    {
        const QStringList words = englishWords(text, m_data);
        if (!words.isEmpty())
            english.append(QStringLiteral("%1 %2 %3: \"%4\"")
                               .arg(QString::fromLatin1(owner->metaObject()->className()),
                                    owner->objectName(), QString::fromLatin1(what), text));
    }

    void visit(QWidget *window, QWidget *widget)
    {
        if (widget == window || widget->isWindow())
            check(widget, "window title", widget->windowTitle());
        check(widget, "tool tip", widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            check(label, "text", label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            check(button, "text", button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            check(group, "title", group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            check(edit, "placeholder", edit->placeholderText());
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            check(spin, "special value", spin->specialValueText());
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                if (!m_fonts.contains(combo->itemText(i)))
                    check(combo, "entry", combo->itemText(i));
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i) {
                check(tabs, "tab", tabs->tabText(i));
                check(tabs, "tab tip", tabs->tabToolTip(i));
            }
        if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                check(header, "header",
                      header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString());
        for (QAction *action : widget->actions())
            visitAction(widget, action);
        if (auto *tool = qobject_cast<QToolButton *>(widget); tool && tool->menu())
            visitMenu(tool->menu());
        if (auto *push = qobject_cast<QPushButton *>(widget); push && push->menu())
            visitMenu(push->menu());
    }

    void visitAction(QObject *owner, QAction *action)
    {
        if (!action->isVisible() || action->isSeparator())
            return;
        check(owner, "action", action->text());
        if (action->toolTip() != action->text())
            check(owner, "action tip", action->toolTip());
        if (action->menu())
            visitMenu(action->menu());
    }

    void visitMenu(QMenu *menu)
    {
        if (m_menus.contains(menu))
            return;
        m_menus.insert(menu);
        check(menu, "menu title", menu->title());
        for (QAction *action : menu->actions())
            visitAction(menu, action);
    }
};

template <class Record> Record placed(Record record)
{
    record.l = 12;
    record.t = 20;
    record.w = 120;
    record.h = 40;
    return record;
}

QString artefactPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    return QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
}

// What the X server shows of a window.
void screenshot(QWidget *window, const QString &name)
{
    window->raise();
    window->activateWindow();
    QTest::qWait(400);
    const QRect area = window->frameGeometry();
    const QImage image =
        window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QVERIFY2(image.save(artefactPath(name)), qPrintable(name));
    qInfo("screenshot: %s", qPrintable(artefactPath(name)));
}

} // namespace

// The program in Chinese, as a user sees it: the main window with a label and
// a selected item, the print, database and options dialogs. Either the program
// starts in Chinese, or it runs in English with every window open and the
// language then changes: both must leave no English but names and data.
class ChineseTextsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostWidget> m_host;
    TextItem *m_text = nullptr;
    QList<QPointer<QWidget>> m_dialogs; // in the order of dialogCases()
    // What the user gave or the document holds: the label's name (a new
    // label is named in the language of its day) and its text.
    QStringList m_data;

    MainWidget *main() const { return m_host->mainWidget(); }

    void openDesigner()
    {
        m_host = std::make_unique<HostWidget>();
        m_host->resize(1240, 980);
        m_host->move(10, 10);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        main()->newLabelToolButtonClickedSlot(PaperProperty());
        GraphicsScene *scene = GraphicsScene::currentScene();
        QVERIFY(scene);
        TextItemProperty record = placed(TextItemProperty());
        record.fontsize = 12;
        record.textlist = QStringList{QStringLiteral("Tessra 0123")};
        m_text = new TextItem(scene->getPaperItem());
        m_text->initProperty(record, false);
        m_data = main()->tabTitles();
        m_data.removeAll(QString());
        m_data.append(QStringLiteral("Tessra 0123"));
        // The symbologies' own names ("Interleaved 2 of 5").
        m_data += BarcodeTypeManager::getInstance().getBarcodeNameList();
        m_data += BarcodeTypeManager::getInstance().getQRCodeNameList();
        QCoreApplication::processEvents();
    }

    static void storeLanguage(int language)
    {
        IOManager *io = IOManager::instance();
        const OptionConfig options = io->readOptionConfig();
        io->writeOptionConfig(language, options.savepath, options.printoperate, options.printnumrecord,
                              options.printtablechecked, options.unitMeasurement);
    }

    // As start-up does: the stored option chooses the translators.
    static void startInLanguage(int language)
    {
        storeLanguage(language);
        OptionManager::instance()->setLanguage(IOManager::instance()->readOptionConfig().language);
    }

    // The dialogs, each opened the way the window opens it, and the name of
    // its picture.
    struct DialogCase
    {
        const char *className;
        const char *picture;
        std::function<void(MainWidget *)> open;
    };
    template <class Dialog, class... Arguments> static void showOwn(MainWidget *main, Arguments... arguments)
    {
        auto *dialog = new Dialog(main, arguments...);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
    static const QList<DialogCase> &dialogCases()
    {
        static const QList<DialogCase> cases{
            {"OptionsDialog", "options", &MainWidget::action_option_triggered},
            {"DataBaseManagement", "database", &MainWidget::databaseSlot},
            {"PrintManagement", "print", &MainWidget::multiPrint},
            {"NewFileBuild", "label-setup", &MainWidget::action_papersettings_triggered},
            {"ABoutWidget", "about", &MainWidget::action_aboutTessra_triggered},
            // Not opened by the window itself: the print dialog's printer set-up
            // and the export dialog.
            {"PrinterPropertyDialog", "printer-properties",
             [](MainWidget *main) { showOwn<PrinterPropertyDialog>(main, QStringLiteral("Tessra TSPL")); }},
            {"ExportFileDialog", "export", [](MainWidget *main) { showOwn<ExportFileDialog>(main); }},
        };
        return cases;
    }

    static QWidget *openDialog(const char *className)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits(className) && window->isVisible())
                return window;
        return nullptr;
    }

    void openDialogs()
    {
        m_dialogs.clear();
        for (const DialogCase &dialog : dialogCases()) {
            dialog.open(main());
            QTRY_VERIFY2(openDialog(dialog.className), dialog.className);
            m_dialogs.append(openDialog(dialog.className));
        }
    }

    // Shows one window alone in front, keeps its picture, scans its texts.
    void look(QWidget *window, const QString &picture, QStringList &english)
    {
        QVERIFY(window);
        for (QWidget *other : qAsConst(m_dialogs))
            if (other && other != window)
                other->hide();
        window->show();
        screenshot(window, picture);
        TextScan scan(m_data);
        scan.scanWindow(window);
        english += scan.english;
        if (window == m_host.get())
            QVERIFY2(scan.menusSeen() > 3, "the file menu and the tool menus were not reached");
    }

private slots:
    void initTestCase()
    {
        // No print server of this machine: the dialog lists none.
        qputenv("CUPS_SERVER", QDir::temp().filePath("tessra-no-cups.sock").toUtf8());
        QFont font("Microsoft YaHei");
        QFont::insertSubstitution("Microsoft YaHei", "WenQuanYi Micro Hei");
        font.setPixelSize(14);
        QApplication::setFont(font);
        loadStyleSheet(":/qss/default.qss");
    }

    void cleanup()
    {
        for (QWidget *dialog : qAsConst(m_dialogs))
            if (dialog)
                dialog->close();
        m_dialogs.clear();
        // Torn down with the text still selected, as the program's window is
        // when it closes.
        m_text = nullptr;
        m_host.reset();
        GraphicsScene::setCurrentScene(nullptr);
        startInLanguage(OptionManager::english);
        QCoreApplication::processEvents();
    }

    void noEnglishLeft_data()
    {
        QTest::addColumn<bool>("switchedWhileOpen");
        QTest::newRow("started in Chinese") << false;
        QTest::newRow("switched with every window open") << true;
    }

    void noEnglishLeft()
    {
        QFETCH(bool, switchedWhileOpen);
        const QString prefix = switchedWhileOpen ? QStringLiteral("switched-") : QStringLiteral("zh-");
        if (!switchedWhileOpen)
            startInLanguage(OptionManager::chinese);
        openDesigner();
        openDialogs();
        if (switchedWhileOpen) {
            storeLanguage(OptionManager::chinese);
            OptionManager::instance()->setLanguage(OptionManager::chinese);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();

        QStringList english;
        for (int i = 0; i < m_dialogs.size(); ++i)
            look(m_dialogs.at(i), prefix + dialogCases().at(i).picture + ".png", english);
        for (QWidget *dialog : qAsConst(m_dialogs))
            dialog->hide();
        // Opening the print dialog dropped the selection: the panel shows the text again.
        m_text->scene()->clearSelection();
        m_text->setSelected(true);
        QCoreApplication::processEvents();
        ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        look(m_host.get(), prefix + "main.png", english);
        for (const QString &text : english)
            qWarning("still English: %s", qPrintable(text));
        QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("%1 English texts").arg(english.size())));
    }

    // The property panel of each item kind, as the selection builds it.
    void everyPanelInChinese_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("barcode") << 0;
        QTest::newRow("QR code") << 1;
        QTest::newRow("rectangle") << 2;
        QTest::newRow("barcode and text") << 3;
    }

    void everyPanelInChinese()
    {
        QFETCH(int, kind);
        startInLanguage(OptionManager::chinese);
        openDesigner();
        PaperItem *paper = GraphicsScene::currentScene()->getPaperItem();
        QList<QGraphicsItem *> selected;
        if (kind == 0 || kind == 3) {
            BarcodeItemProperty record = placed(BarcodeItemProperty());
            record.barcodetype = 20;
            record.textlist = QStringList{QStringLiteral("0123")};
            auto *item = new BarcodeItem(paper);
            item->initProperty(record);
            selected.append(item);
        }
        if (kind == 1) {
            QRCodeItemProperty record = placed(QRCodeItemProperty());
            record.textlist = QStringList{QStringLiteral("0123")};
            auto *item = new QRCodeItem(paper);
            item->initProperty(record);
            selected.append(item);
        }
        if (kind == 2) {
            auto *item = new RectItem(paper);
            item->initProperty(placed(RectItemProperty()));
            selected.append(item);
        }
        if (kind == 3)
            selected.append(m_text);
        paper->scene()->clearSelection();
        for (QGraphicsItem *item : selected)
            item->setSelected(true);
        QCoreApplication::processEvents();
        ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        screenshot(m_host.get(),
                   QStringLiteral("zh-panel-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        TextScan scan(m_data);
        scan.scanWindow(m_host.get());
        for (const QString &text : scan.english)
            qWarning("still English: %s", qPrintable(text));
        QVERIFY2(scan.english.isEmpty(),
                 qPrintable(QStringLiteral("%1 English texts").arg(scan.english.size())));
    }

    // The scan itself: what it must catch and what it must let pass.
    void scanTellsNamesFromEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("Chinese") << QString::fromUtf8("打印预览") << QStringList();
        QTest::newRow("names and units")
            << QString::fromUtf8("通过 USB 打印 40 mm，Tessra，Ctrl+P") << QStringList();
        QTest::newRow("English") << QString("Print Preview") << QStringList{"Print", "Preview"};
        QTest::newRow("mixed") << QString::fromUtf8("共 3 Page") << QStringList{"Page"};
        QTest::newRow("rich text") << QString("<p><b>Label</b> 标签</p>") << QStringList{"Label"};
        QTest::newRow("mnemonic") << QString("&Open") << QStringList{"Open"};
        QTest::newRow("key sequence") << QString::fromUtf8("第一条 (Ctrl+Home)") << QStringList();
        QTest::newRow("key names alone") << QString("Home End") << QStringList{"Home", "End"};
        QTest::newRow("symbology identifiers") << QString("CODE_128 DATA_MATRIX HANXIN") << QStringList();
    }

    void scanTellsNamesFromEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, english);
        QCOMPARE(englishWords(text), english);
    }
};

TESSRA_TEST(ChineseTextsTest)
#include "ChineseTextsTest.moc"

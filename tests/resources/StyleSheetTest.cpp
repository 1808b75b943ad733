/*
 * Checks the default style sheet resource in two ways: as raw bytes, that it is valid UTF-8 with
 * balanced braces and contains each expected selector, and as applied, that widgets with the
 * selected class and object names get the fonts, palette colours and painted fills of their rules.
 * The empty Q_OBJECT subclasses give selectors their class names, addChild places named children
 * without a layout, and colourAt samples a grab of the whole window. AppliedStyleSheet sets the
 * sheet under a message handler that gathers style warnings, and undoes both when it leaves scope.
 * Widgets are polished only after the sheet is set, so their rules are in force when they are
 * read.
 */
#include "TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

// Stand-ins that carry the class names the style sheet selects by; the real
// widgets live in the program, these only need the names and the children.
class TitleWidget : public QWidget
{
    Q_OBJECT
};

// Q_OBJECT gives each subclass its own meta-object class name, which is what a type selector such
// as MessageWidget #label matches; without it the widget would answer to its base class name only.
class MessageWidget : public QDialog
{
    Q_OBJECT
};

class OptionsDialog : public QDialog
{
    Q_OBJECT
};

class ABoutWidget : public QDialog
{
    Q_OBJECT
};

class OfflineWidget : public QWidget
{
    Q_OBJECT
};

class ToolBar : public QWidget
{
    Q_OBJECT
};

namespace {

// Returns an empty string when the resource cannot be opened, which the caller rejects with
// QVERIFY before applying anything.
QString readStyleSheet()
{
    QFile file(QStringLiteral(":/qss/default.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Children side by side without a layout, so each keeps the place it is given.
template <class Child> Child *addChild(QWidget *parent, const char *name, QSize size = QSize(120, 40))
{
    // One past the rightmost edge of the existing direct children, or 0 when there are none.
    int right = 0;
    for (QWidget *sibling : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        right = qMax(right, sibling->geometry().right() + 1);
    auto *child = new Child(parent);
    child->setObjectName(QLatin1String(name));
    // Each child sits 4 pixels past the last one: the first default child spans x 4 to 123, so the
    // second starts at 128.
    child->setGeometry(QRect(QPoint(right + 4, 4), size));
    // The parent grows to 5 pixels past the new child, and keeps a fixed height of 60 so 40-pixel
    // children at y 4 fit.
    parent->resize(child->geometry().right() + 5, 60);
    return child;
}

// The colour the widget shows at a point of its own, painted with its parents.
QColor colourAt(QWidget *widget, QPoint point)
{
    QWidget *window = widget->window();
    // The whole window is grabbed so that fills painted by ancestors show through where the widget
    // itself paints nothing.
    const QImage image = window->grab().toImage();
    // mapTo turns the widget-local point into window coordinates, which match the grabbed image's
    // pixels.
    return QColor(image.pixel(widget->mapTo(window, point)));
}

// Shared by collectWarnings and AppliedStyleSheet, and emptied each time a sheet is applied, so it
// holds only the warnings of the current sheet.
QStringList styleSheetWarnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Keeps non-debug messages that mention style in any case; nothing is passed on to the
    // previous handler while this one is installed.
    if (type != QtDebugMsg && message.contains(QLatin1String("style", Qt::CaseInsensitive)))
        styleSheetWarnings << message;
}

// Collects the style warnings while the application style sheet is set, and
// puts both back however the test ends.
class AppliedStyleSheet
{
public:
    explicit AppliedStyleSheet(const QString &sheet)
    {
        styleSheetWarnings.clear();
        // Installed before the sheet is set so that parse warnings raised by setStyleSheet are
        // caught.
        previous = qInstallMessageHandler(collectWarnings);
        qApp->setStyleSheet(sheet);
    }
    ~AppliedStyleSheet()
    {
        // The sheet is cleared while the collecting handler is still installed, and only then is
        // the previous handler restored.
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(previous);
    }

private:
    QtMessageHandler previous;
};

} // namespace

class StyleSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void styleSheetIsUtf8TextWithTheWidgetRules()
    {
        QFile file(QStringLiteral(":/qss/default.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The lower bound rejects an empty or cut-short resource before any other check runs.
        QVERIFY(bytes.size() > 2000);
        QTextCodec::ConverterState state;
        // The converter state counts invalid byte sequences, which QString::fromUtf8 would
        // otherwise replace without any report.
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        QCOMPARE(state.invalidChars, 0);
        const QString sheet = QString::fromUtf8(bytes);
        // Equal brace counts are a quick sign that no rule block is left open, though they do not
        // prove correct nesting.
        QCOMPARE(sheet.count('{'), sheet.count('}'));
        const char *selectors[] = {"ShadowDialog",
                                   "MessageWidget #backGroundWidget",
                                   "NewFileBuild #backGroundWidget",
                                   "ModifyInfoDialog #ModifyInfoDialog",
                                   "UserLoginDialog #backGroundWidget",
                                   "TitleWidget #titleBackgroundWidget",
                                   "TitleWidget #titleName",
                                   "TitleWidget #titleCloseBtn:hover",
                                   "MessageWidget #label",
                                   "OptionsDialog #LanguageComboBox",
                                   "OptionsDialog #unitComBox:hover",
                                   "OptionsDialog #saveBtn:pressed",
                                   "OptionsDialog #cancelBtn",
                                   "ABoutWidget #labelName",
                                   "ABoutWidget #versionLabel",
                                   "ABoutWidget #serverCompanyLabel",
                                   "LoadingAnimation",
                                   "LoadingWidget #centerWidget",
                                   "LoadingWidget #closeBtn:hover",
                                   "ToolBar #toolBarScrollArea",
                                   "ToolBar #toolbarWidget",
                                   "ToolBar QToolButton:hover",
                                   "OfflineWidget #labelText",
                                   "OfflineWidget #pushButton:pressed",
                                   "QComboBox QAbstractItemView"};
        for (const char *selector : selectors)
            QVERIFY2(sheet.contains(QLatin1String(selector)), selector);
    }

    // Applied to widgets of the right classes and names, the sheet parses
    // without complaint and gives them the colours and fonts of their rules.
    void styleSheetStylesTheNamedWidgets()
    {
        const QString sheet = readStyleSheet();
        QVERIFY(!sheet.isEmpty());
        // Lives to the end of the function, so the sheet stays applied through every check below
        // and is removed even when a check returns early.
        const AppliedStyleSheet applied(sheet);

        TitleWidget title;
        QWidget *background = addChild<QWidget>(&title, "titleBackgroundWidget");
        QLabel *titleName = addChild<QLabel>(&title, "titleName");
        titleName->setText(QStringLiteral("Prompt"));

        MessageWidget message;
        QLabel *messageLabel = addChild<QLabel>(&message, "label");

        OptionsDialog options;
        QPushButton *save = addChild<QPushButton>(&options, "saveBtn", QSize(88, 36));
        QPushButton *cancel = addChild<QPushButton>(&options, "cancelBtn", QSize(88, 36));

        ABoutWidget about;
        QLabel *provider = addChild<QLabel>(&about, "serverCompanyLabel");

        OfflineWidget offline;
        QPushButton *refresh = addChild<QPushButton>(&offline, "pushButton");

        ToolBar toolBar;
        QWidget *strip = addChild<QWidget>(&toolBar, "toolbarWidget");

        QCheckBox check(QStringLiteral("Record"));
        check.setChecked(true);
        check.resize(100, 24);

        for (QWidget *top :
             QList<QWidget *>{&title, &message, &options, &about, &offline, &toolBar, &check}) {
            // The widgets are never shown, so polishing is forced here so that the sheet's fonts
            // and palettes are in place before they are read.
            top->ensurePolished();
            for (QWidget *child : top->findChildren<QWidget *>())
                child->ensurePolished();
        }

        // Background fills are painted rather than stored in the palette, so they are checked by
        // sampling pixels.
        QCOMPARE(colourAt(background, QPoint(5, 5)), QColor("#F5F7F9"));
        QCOMPARE(titleName->font().pixelSize(), 16);
        QCOMPARE(titleName->palette().color(QPalette::WindowText), QColor("#424C55"));
        QCOMPARE(messageLabel->font().pixelSize(), 14);
        QCOMPARE(messageLabel->palette().color(QPalette::WindowText), QColor("#424C55"));
        QCOMPARE(colourAt(save, QPoint(8, 8)), QColor("#00599C"));
        QCOMPARE(save->palette().color(QPalette::ButtonText), QColor("#FFFFFF"));
        QCOMPARE(colourAt(cancel, QPoint(8, 8)), QColor("#E6E9EC"));
        QCOMPARE(provider->font().pixelSize(), 12);
        QCOMPARE(provider->palette().color(QPalette::WindowText), QColor("#999999"));
        QCOMPARE(refresh->palette().color(QPalette::ButtonText), QColor("#00599C"));
        QCOMPARE(colourAt(strip, QPoint(5, 5)), QColor("#F7F7F7"));

        // The checked box takes its picture from the resources: a blue square.
        const QImage box = check.grab().toImage();
        int blue = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (QColor(box.pixel(x, y)) == QColor("#00599C"))
                    ++blue;
        // Counts pixels of exactly the rule's colour in the grabbed check box; 40 or more shows
        // the indicator image from the sheet was drawn.
        QVERIFY(blue >= 40);

        // All collected warnings, joined one per line, become the failure message.
        QVERIFY2(styleSheetWarnings.isEmpty(), qPrintable(styleSheetWarnings.join('\n')));
    }
};

TESSRA_TEST(StyleSheetTest)
#include "StyleSheetTest.moc"

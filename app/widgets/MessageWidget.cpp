/*
 * Provides one shared message box that is frameless and application-modal. Its title and up to
 * three buttons come from a table indexed by kind. showMessage() fills in the text, title and
 * buttons for a kind, centres the box and runs exec(). exec() returns 1, 2 or 3 when the first,
 * second or third button ends it. Keys Y, N and C click the matching button only while it is
 * shown.
 */
#include "MessageWidget.h"

#include "AppWindows.h"
#include "OEMManager.h"
#include "TitleWidget.h"
#include "WndManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// These are the stylesheets for the buttons: blue for the main action, grey for the neutral one
// and red for a deletion.
const char *const PrimaryStyle =
    "QPushButton{background: #00599C;border-style: none;border-radius: 4px;                 "
    "font-size: 14px;font-weight: 500;                 color: #FFFFFF;line-height: 20px;}                 "
    "QPushButton:hover{background: #67AAFF;}                 QPushButton:pressed{background: #67AAFF;}";
// The second button is lighter than the first but reads as live: dark text
// on grey. Only a disabled one has the pale text.
const char *const NeutralStyle =
    "QPushButton{background: #E6E9EC;border-style: none;border-radius: 4px;                "
    "font-size: 14px;font-weight: 500;                color: #424C55;line-height: 20px;}                "
    "QPushButton:hover,                QPushButton:pressed{background: #F2F4F5;}                "
    "QPushButton:disabled{background: #F2F4F5;color: #B4BAC0;}";
const char *const DangerStyle =
    "QPushButton{background: #D82159;border-style: none;border-radius: 4px;                 "
    "font-size: 14px;font-weight: 500;                 color: #FFFFFF;line-height: 20px;}                 "
    "QPushButton:hover,                 QPushButton:pressed{background: #AC1A47;}";

// caption is a source text that is translated when it is used, and style is one of the stylesheets
// above.
struct ButtonSpec
{
    const char *caption; // null: the button is hidden
    const char *style;
};

struct KindSpec
{
    const char *title;
    ButtonSpec buttons[3];
};

const ButtonSpec Hidden = {nullptr, nullptr};
// QT_TRANSLATE_NOOP only marks each caption for extraction under the MessageWidget context. tr()
// in this class translates it later with that same context.
const ButtonSpec Confirm = {QT_TRANSLATE_NOOP("MessageWidget", "Confirm"), PrimaryStyle};
const ButtonSpec Cancel = {QT_TRANSLATE_NOOP("MessageWidget", "Cancel"), NeutralStyle};
const ButtonSpec Yes = {QT_TRANSLATE_NOOP("MessageWidget", "Yes"), PrimaryStyle};
const ButtonSpec No = {QT_TRANSLATE_NOOP("MessageWidget", "No"), NeutralStyle};
const ButtonSpec Delete = {QT_TRANSLATE_NOOP("MessageWidget", "Delete"), DangerStyle};
const ButtonSpec Know = {QT_TRANSLATE_NOOP("MessageWidget", "Know"), PrimaryStyle};

const char *const Warning = QT_TRANSLATE_NOOP("MessageWidget", "Warning");
const char *const Error = QT_TRANSLATE_NOOP("MessageWidget", "Error");
const char *const Prompt = QT_TRANSLATE_NOOP("MessageWidget", "Prompt");

// By kind; any kind outside the table is shown as kind 0.
const KindSpec Kinds[] = {
    {Warning, {Confirm, Hidden, Hidden}}, // 0
    {Error, {Confirm, Hidden, Hidden}},   // 1
    {Prompt, {Confirm, Hidden, Hidden}},  // 2
    {Warning, {Confirm, Cancel, Hidden}}, // 3
    {Error, {Confirm, Cancel, Hidden}},   // 4
    {Prompt, {Confirm, Cancel, Hidden}},  // 5
    {Warning, {Yes, No, Cancel}},         // 6
    {Error, {Yes, No, Cancel}},           // 7
    {Prompt, {Yes, No, Cancel}},          // 8
    {Warning, {Delete, Cancel, Hidden}},  // 9
    {Prompt, {Know, Hidden, Hidden}},     // 10
    {Prompt, {Know, Cancel, Hidden}},     // 11
};

// The table has 12 entries, so kinds -1 and 12 both fall back to kind 0: a Warning with a single
// Confirm button.
const KindSpec &kindSpec(int kind)
{
    const int count = int(sizeof(Kinds) / sizeof(Kinds[0]));
    return Kinds[kind >= 0 && kind < count ? kind : 0];
}

// Index i is the key for button i. Y, N and C therefore click Confirm, Cancel or nothing in kinds
// 3 to 5, and Yes, No and Cancel in kinds 6 to 8.
const Qt::Key ShortcutKeys[MessageWidget::buttonCount] = {Qt::Key_Y, Qt::Key_N, Qt::Key_C};

// Cleared when the main window, its parent, takes it along at exit, so that a
// late message gets a box of its own instead of a destroyed one.
QPointer<MessageWidget> g_instance;

} // namespace

// Creates the box on first use, parented to the main window. It is created again if g_instance has
// been cleared since.
MessageWidget *MessageWidget::instance()
{
    if (!g_instance) {
        static QMutex mutex;
        QMutexLocker lock(&mutex);
        g_instance = new MessageWidget(AppWindows::mainWindow());
    }
    return g_instance;
}

MessageWidget::MessageWidget(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Application modality blocks input to every other window while the box is open.
    setWindowModality(Qt::ApplicationModal);

    // This looks up the title bar by its object name, so the frame must name it titleWidget.
    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr(Prompt));
    connectTitleBar(title);

    for (int i = 0; i < buttonCount; ++i) {
        // WindowShortcut limits each key to times when this box's window is active. Turning off
        // auto-repeat means a held key clicks only once.
        m_shortcuts[i] = new QShortcut(QKeySequence(ShortcutKeys[i]), this);
        m_shortcuts[i]->setContext(Qt::WindowShortcut);
        m_shortcuts[i]->setAutoRepeat(false);
        // Each lambda captures its own index by value.
        connect(m_shortcuts[i], &QShortcut::activated, this, [this, i] { clickIfShown(i); });
    }

    // A click on any button ends exec() with that button's number.
    connect(m_buttons[0], SIGNAL(clicked()), this, SLOT(pushButton1Slot()));
    connect(m_buttons[1], SIGNAL(clicked()), this, SLOT(pushButton2Slot()));
    connect(m_buttons[2], SIGNAL(clicked()), this, SLOT(pushButton3Slot()));
}

void MessageWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MessageWidget"));
    resize(482, 230);

    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    // The bottom margin of 30 px sits below the button row.
    frame.backgroundLayout->setContentsMargins(0, 0, 0, 30);

    auto *textRow = new QHBoxLayout();
    textRow->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins defaults = textRow->contentsMargins();
    textRow->setContentsMargins(24, defaults.top(), defaults.right(), defaults.bottom());
    m_label = new QLabel(frame.backGroundWidget);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumSize(420, 100);
    QFont font;
    font.setPointSize(10);
    m_label->setFont(font);
    m_label->setFrameShape(QFrame::NoFrame);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);
    textRow->addWidget(m_label);
    textRow->addItem(new QSpacerItem(300, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frame.backgroundLayout->addLayout(textRow);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonRow->setSpacing(16);
    buttonRow->setContentsMargins(10, buttonRow->contentsMargins().top(), 24, 0);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < buttonCount; ++i) {
        m_buttons[i] = new QPushButton(frame.backGroundWidget);
        m_buttons[i]->setObjectName(QStringLiteral("pushButton%1").arg(i + 1));
        m_buttons[i]->setMinimumSize(88, 36);
        buttonRow->addWidget(m_buttons[i]);
    }
    frame.backgroundLayout->addLayout(buttonRow);

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void MessageWidget::retranslateUi()
{
    // The window list shows the program, not the form's placeholder.
    setWindowTitle(OEMManager::instance()->getProductName());
    // This placeholder text shows only until setMessage replaces it.
    m_label->setText(tr("The content you edited has not been saved, are you sure to exit?"));
    for (QPushButton *button : m_buttons)
        button->setText(QString());
}

// exec() runs a local event loop until one of the done() calls ends it.
int MessageWidget::showMessage(const QString &text, int kind)
{
    setMessage(text, kind);
    WndManager::centerOnScreen(this);
    return exec();
}

void MessageWidget::setMessage(const QString &text, int kind)
{
    m_kind = kind;
    applyTitle();
    const KindSpec &entry = kindSpec(kind);
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonSpec &button = entry.buttons[i];
        // Text and style are set only for the buttons this kind shows; a hidden button keeps
        // whatever it had before.
        if (button.caption) {
            m_buttons[i]->setText(tr(button.caption));
            m_buttons[i]->setStyleSheet(QLatin1String(button.style));
        }
        m_buttons[i]->setVisible(button.caption != nullptr);
    }
    m_label->setText(text);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every kind shows a first button, so focus always goes to a visible button.
    m_buttons[0]->setFocus();
}

void MessageWidget::applyTitle()
{
    // The title is taken from m_kind, so setMessage and a language change both end up with the
    // current kind's title.
    findChild<TitleWidget *>(QStringLiteral("titleWidget"))->setTitleText(tr(kindSpec(m_kind).title));
}

// click() emits clicked(), so a key press reaches the same slot as a mouse click would.
void MessageWidget::clickIfShown(int index)
{
    // A hidden button is out of the current kind: its key does nothing.
    if (!m_buttons[index]->isHidden())
        m_buttons[index]->click();
}

void MessageWidget::pushButton1Slot()
{
    // Ends exec() with the result 1; the other two slots return 2 and 3.
    done(1);
}

void MessageWidget::pushButton2Slot()
{
    done(2);
}

void MessageWidget::pushButton3Slot()
{
    done(3);
}

void MessageWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // retranslateUi does not touch the title bar, so applyTitle is needed to translate the
        // kind's title again.
        applyTitle();
    }
    ShadowDialog::changeEvent(event);
}

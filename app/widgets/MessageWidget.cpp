#include "MessageWidget.h"

#include "AppWindows.h"
#include "TitleWidget.h"
#include "WndManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <atomic>

namespace {

const char *const primaryStyle =
    "QPushButton{background: #00599C;border-style: none;border-radius: 4px;                 font-size: 14px;"
    "font-weight: 500;                 color: #FFFFFF;line-height: 20px;}                 "
    "QPushButton:hover{background: #67AAFF;}                 QPushButton:pressed{background: #67AAFF;}";
const char *const neutralStyle =
    "QPushButton{background: #E6E9EC;border-style: none;border-radius: 4px;                font-size: 14px;"
    "font-weight: 500;                color: #8D9399;line-height: 20px;}                QPushButton:hover,"
    "                QPushButton:pressed{background: #F2F4F5;}";
const char *const dangerStyle =
    "QPushButton{background: #D82159;border-style: none;border-radius: 4px;                 font-size: 14px;"
    "font-weight: 500;                 color: #FFFFFF;line-height: 20px;}                 QPushButton:hover,"
    "                 QPushButton:pressed{background: #AC1A47;}";

struct ButtonSpec
{
    const char *caption; // null: the button is hidden
    const char *style;
};

struct KindSpec
{
    const char *title;
    ButtonSpec buttons[MessageWidget::buttonCount];
};

const char *const warning = QT_TRANSLATE_NOOP("MessageWidget", "Warning");
const char *const error = QT_TRANSLATE_NOOP("MessageWidget", "Error");
const char *const prompt = QT_TRANSLATE_NOOP("MessageWidget", "Prompt");
const ButtonSpec confirm{QT_TRANSLATE_NOOP("MessageWidget", "Confirm"), primaryStyle};
const ButtonSpec cancel{QT_TRANSLATE_NOOP("MessageWidget", "Cancel"), neutralStyle};
const ButtonSpec yes{QT_TRANSLATE_NOOP("MessageWidget", "Yes"), primaryStyle};
const ButtonSpec no{QT_TRANSLATE_NOOP("MessageWidget", "No"), neutralStyle};
const ButtonSpec remove{QT_TRANSLATE_NOOP("MessageWidget", "Delete"), dangerStyle};
const ButtonSpec know{QT_TRANSLATE_NOOP("MessageWidget", "Know"), primaryStyle};
const ButtonSpec hidden{nullptr, nullptr};

// Kinds by number; any number outside the table behaves as kind 0.
const KindSpec kinds[] = {
    {warning, {confirm, hidden, hidden}}, {error, {confirm, hidden, hidden}},
    {prompt, {confirm, hidden, hidden}},  {warning, {confirm, cancel, hidden}},
    {error, {confirm, cancel, hidden}},   {prompt, {confirm, cancel, hidden}},
    {warning, {yes, no, cancel}},         {error, {yes, no, cancel}},
    {prompt, {yes, no, cancel}},          {warning, {remove, cancel, hidden}},
    {prompt, {know, hidden, hidden}},     {prompt, {know, cancel, hidden}},
};

const KindSpec &kindSpec(int kind)
{
    constexpr int count = sizeof kinds / sizeof kinds[0];
    return kinds[kind >= 0 && kind < count ? kind : 0];
}

QString translated(const char *text)
{
    return QCoreApplication::translate("MessageWidget", text);
}

const char *const shortcutKeys[MessageWidget::buttonCount] = {"Y", "N", "C"};

} // namespace

MessageWidget *MessageWidget::instance()
{
    static QMutex mutex;
    static std::atomic<MessageWidget *> box{nullptr};
    if (!box.load()) {
        QMutexLocker lock(&mutex);
        if (!box.load())
            box.store(new MessageWidget(AppWindows::mainWindow()));
    }
    return box.load();
}

MessageWidget::MessageWidget(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    m_title->setTitleText(translated(prompt));
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(close()));
    for (int i = 0; i < buttonCount; ++i) {
        m_shortcuts[i] = new QShortcut(QKeySequence(shortcutKeys[i]), this);
        m_shortcuts[i]->setContext(Qt::WindowShortcut);
        connect(m_shortcuts[i], &QShortcut::activated, this, [this, i] { pressShortcut(i); });
    }
    connect(m_buttons[0], SIGNAL(clicked()), this, SLOT(pushButton1Slot()));
    connect(m_buttons[1], SIGNAL(clicked()), this, SLOT(pushButton2Slot()));
    connect(m_buttons[2], SIGNAL(clicked()), this, SLOT(pushButton3Slot()));
}

void MessageWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("MessageWidget");
    resize(482, 230);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *background = new QWidget(this);
    background->setObjectName("backGroundWidget");
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setObjectName("verticalLayout_2");
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 30);
    m_title = new TitleWidget(background);
    m_title->setObjectName("titleWidget");
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title->setMinimumSize(480, 48);
    column->addWidget(m_title);

    auto *textRow = new QHBoxLayout;
    textRow->setObjectName("horizontalLayout");
    textRow->setContentsMargins(24, -1, -1, -1);
    m_label = new QLabel(background);
    m_label->setObjectName("label");
    m_label->setMinimumSize(420, 100);
    QFont font = m_label->font();
    font.setPointSize(10);
    m_label->setFont(font);
    m_label->setFrameShape(QFrame::NoFrame);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);
    textRow->addWidget(m_label);
    textRow->addItem(new QSpacerItem(300, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(textRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName("horizontalLayout_2");
    buttonRow->setSpacing(16);
    buttonRow->setContentsMargins(10, -1, 24, 0);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (int i = 0; i < buttonCount; ++i) {
        m_buttons[i] = new QPushButton(background);
        m_buttons[i]->setObjectName(QString("pushButton%1").arg(i + 1));
        m_buttons[i]->setMinimumSize(88, 36);
        buttonRow->addWidget(m_buttons[i]);
    }
    column->addLayout(buttonRow);
    retranslateUi();
}

void MessageWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_label->setText(tr("The content you edited has not been saved, are you sure to exit?"));
    for (QPushButton *button : m_buttons)
        button->setText(QString());
}

void MessageWidget::setMessage(const QString &text, int kind)
{
    m_kind = kind;
    const KindSpec &spec = kindSpec(kind);
    m_title->setTitleText(translated(spec.title));
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonSpec &button = spec.buttons[i];
        m_buttons[i]->setVisible(button.caption != nullptr);
        if (!button.caption)
            continue; // a hidden button keeps its old caption
        m_buttons[i]->setText(translated(button.caption));
        m_buttons[i]->setStyleSheet(button.style);
    }
    m_label->setText(text);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_buttons[0]->setFocus();
}

int MessageWidget::showMessage(const QString &text, int kind)
{
    setMessage(text, kind);
    WndManager::centerOnScreen(this);
    return exec();
}

void MessageWidget::pressShortcut(int button)
{
    if (kindSpec(m_kind).buttons[button].caption)
        m_buttons[button]->click();
}

void MessageWidget::pushButton1Slot()
{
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

void MessageWidget::moveSlot(QPoint position)
{
    move(position);
}

void MessageWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_title->setTitleText(translated(kindSpec(m_kind).title));
    }
    ShadowDialog::changeEvent(event);
}

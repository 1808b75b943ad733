/*
 * A rounded search field followed by a Search button, both reporting the field's current text
 * through onSearchBarClickedSignal. The button does it through a lambda, and Return or Enter in
 * the field does it through the event filter installed on the field. The two setters keep two
 * strings that together make the field's placeholder.
 */
#include "MySearchBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

MySearchBar::MySearchBar(QWidget *parent) : QWidget(parent)
{
    setupUi();
    connect(m_button, &QPushButton::clicked, this, [this] { emit onSearchBarClickedSignal(m_edit->text()); });
    m_edit->installEventFilter(this);
}

void MySearchBar::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MySearchBar"));
    setMinimumSize(260, 30);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("backgroundWidget"));
    // The selectors match object names, so the field and button must keep the names "lineEdit" and
    // "pushButton" set below for this style to apply.
    background->setStyleSheet(
        QStringLiteral("#backgroundWidget{background:#FFFFFF;border:1px solid #3f95e5;border-radius:14px;}"
                       "#lineEdit{border:none;border-top:1px solid #3f95e5;border-bottom:1px solid "
                       "#3f95e5;background:#FFFFFF;}"
                       "#pushButton{min-width:60px;color:#FFFFFF;background:#3f95e5;border:none;"
                       "border-top-right-radius:14px;border-bottom-right-radius:14px;}"));
    outer->addWidget(background);
    auto *row = new QHBoxLayout(background);
    row->setSpacing(0);
    row->setContentsMargins(10, 0, 0, 0);
    m_edit = new QLineEdit(background);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    row->addWidget(m_edit);
    m_button = new QPushButton(background);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setMinimumWidth(60);
    m_button->setText(tr("Search"));
    row->addWidget(m_button);
}

void MySearchBar::setFirstText(const QString &text)
{
    m_first = text;
    updatePlaceholder();
}

void MySearchBar::setSecondText(const QString &text)
{
    m_second = text;
    updatePlaceholder();
}

void MySearchBar::updatePlaceholder()
{
    // For example, setFirstText("40") then setSecondText("30") gives "40X30"; before the second
    // call it reads "40X".
    m_edit->setPlaceholderText(QStringLiteral("%1X%2").arg(m_first, m_second));
}

bool MySearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit onSearchBarClickedSignal(m_edit->text());
            // Returning true consumes the key, so the line edit itself never sees Return or the
            // keypad Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

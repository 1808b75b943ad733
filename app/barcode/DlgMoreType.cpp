/*
 * Builds a two-pane dialog: a single fixed category on the left, and on the right the 1-D display
 * names from BarcodeTypeManager. Each change of the current row stores that row's name. Confirm
 * turns the stored name back into an id, emits currentCode and closes the dialog, while Cancel
 * only closes it.
 */
#include "DlgMoreType.h"

#include "BarcodeTypeManager.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

DlgMoreType::DlgMoreType(QWidget *parent) : QDialog(parent)
{
    m_categoryList = new QListWidget(this);
    const QPixmap picture = QPixmap(QStringLiteral(":/new/prefix2/icon/newIcon/open.png"))
                                .scaled(100, 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_categoryList->addItem(new QListWidgetItem(QIcon(picture), tr("BarCode")));
    m_categoryList->setCurrentRow(0);

    m_typeList = new QListWidget(this);
    // If this connection moved after fillTypeList(), the stored name would stay empty until the
    // user picks a row, and Confirm would then emit Code 128's id, 20.
    connect(m_typeList, &QListWidget::currentTextChanged, this, &DlgMoreType::setPictureItems);

    // Created without a parent; it is reparented when added to the outer splitter, which becomes a
    // child of the dialog through the layout.
    auto *typeSplitter = new QSplitter(Qt::Vertical);
    typeSplitter->addWidget(m_typeList);
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->setHandleWidth(10);
    splitter->addWidget(m_categoryList);
    splitter->addWidget(typeSplitter);
    // The 1:4 stretch factors give the type list about four fifths of any extra width.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);

    m_confirmButton = new QPushButton(tr("Confirm"));
    m_cancelButton = new QPushButton(tr("Cancel"));
    connect(m_confirmButton, &QPushButton::clicked, this, &DlgMoreType::closeDlg);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);

    fillTypeList();
    resize(600, 400);
    setWindowTitle(tr("More"));
}

void DlgMoreType::fillTypeList()
{
    m_typeList->clear();
    for (const QString &name : BarcodeTypeManager::getInstance().getBarcodeNameList())
        m_typeList->addItem(name);
    // The selection signal is already connected, so this records the first name.
    m_typeList->setCurrentRow(0);
}

void DlgMoreType::setPictureItems(const QString &name)
{
    m_chosenTypeName = name;
}

void DlgMoreType::closeDlg()
{
    // A name that is not in the table, including the empty one, maps to Code 128.
    m_chosenId = BarcodeTypeManager::getInstance().getTypeIdByName(m_chosenTypeName);
    emit currentCode(m_chosenId);
    close();
}

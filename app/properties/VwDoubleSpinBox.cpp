/*
 * Wraps a MyDoubleSpinBox with a caption and loads its range, decimals, value, step, size, suffix
 * and enabled state from a SpinBoxStruct. setValue drops the change connection while loading, so
 * only user edits reach valueChangedSlot. That slot stores the number in the record and emits the
 * whole record.
 */
#include "VwDoubleSpinBox.h"

#include "MyDoubleSpinBox.h"
#include "PanelEditorStyle.h"

#include <QHBoxLayout>
#include <QLabel>

VwDoubleSpinBox::VwDoubleSpinBox(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwDoubleSpinBox"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_box = new MyDoubleSpinBox(this);
    m_box->setObjectName(QStringLiteral("doubleSpinBox"));
    m_box->setKeyboardTracking(false);
    m_box->setContextMenuPolicy(Qt::NoContextMenu);
    // 4000 is the upper bound only until a record sets its own range.
    m_box->setMaximum(4000);
    m_box->setStyleSheet(QStringLiteral(
        "QDoubleSpinBox{background-color:rgb(255,255,255);border:1px solid #cccccc;}"
        "QDoubleSpinBox:hover{border-style:solid; border:1px solid #67AAFF;}"
        "QDoubleSpinBox::up-button{padding-top:1px;border-left:1px solid #cccccc;border-bottom:2px solid "
        "#cccccc;width:23px;height:11px;image: url(:/pcicon/proWidget/upArrowBlack.png);}"
        "QDoubleSpinBox::down-button{border-left:1px solid #cccccc;width:23px;height:11px;image: "
        "url(:/pcicon/proWidget/downArrowBlack.png);}"));
    layout->addWidget(m_label);
    layout->addStretch();
    layout->addWidget(m_box);
    connect(m_box, SIGNAL(valueChanged(double)), this, SLOT(valueChangedSlot(double)));
}

void VwDoubleSpinBox::setValue(const QVariant &value)
{
    // Disconnecting first means the setters below, which may change the value, emit nothing back.
    disconnect(m_box, SIGNAL(valueChanged(double)), this, SLOT(valueChangedSlot(double)));
    m_record = value.value<SpinBoxStruct>();
    m_label->setText(m_record.title);
    // The range comes before the value, so the value is clamped into the new bounds: range 0 to 10
    // with value 12 shows 10.
    m_box->setRange(m_record.minimum, m_record.maximum);
    // The decimals first, so the value is not rounded to the previous ones.
    m_box->setDecimals(m_record.decimals);
    m_box->setValue(m_record.value);
    m_box->setSingleStep(m_record.step);
    // A size of -1 leaves the layout's choice.
    if (m_record.width > 0)
        m_box->setFixedWidth(m_record.width);
    if (m_record.height > 0)
        m_box->setFixedHeight(m_record.height);
    m_box->setSuffix(m_record.suffix);
    m_box->setEnabled(m_record.enabled);
    // Reconnected after loading, so a user edit is the next thing that emits.
    connect(m_box, SIGNAL(valueChanged(double)), this, SLOT(valueChangedSlot(double)));
}

void VwDoubleSpinBox::valueChangedSlot(double number)
{
    m_record.value = number;
    emit valueChanged(QVariant::fromValue(m_record));
}

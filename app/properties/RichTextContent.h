#pragma once

#include "RichTextButtonStruct.h"

#include <QVariant>
#include <QWidget>

class QPushButton;

// The rich-text editor row (RichTextButtonStruct): one wide button that opens
// the rich-text dialog on the kept text.
class RichTextContent : public QWidget
{
    Q_OBJECT

public:
    explicit RichTextContent(const QString &caption, QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot();
    void richTextChangedSlot(const QString &text);

signals:
    void valueChanged(const QVariant &value);

private:
    QPushButton *m_button;
    RichTextButtonStruct m_record;
};

#pragma once

#include "ImageEmbedStruct.h"
#include "ImageWidgetStruct.h"

#include <QVariant>
#include <QWidget>

class QPushButton;
class VwBaseLineEdit;

// The picture editor of image items (ImageWidgetStruct holding an
// ImageEmbedStruct): the file path, a browse button and the switch between
// embedding the picture in the label and keeping a file reference.
class ImageContent : public QWidget
{
    Q_OBJECT

public:
    explicit ImageContent(const QString &caption, QWidget *parent = nullptr);

    VwBaseLineEdit *pathField() const { return m_path; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *embedButton() const { return m_embed; }
    ImageWidgetStruct record() const { return m_record; }

public slots:
    void setValue(const QVariant &value);
    void onBrowserBtnClicked();
    void addBtnClicked();
    void valueChangedSlot(const QString &text);

signals:
    void valueChanged(const QVariant &value);

private:
    void send();
    void connectControls();
    void disconnectControls();

    VwBaseLineEdit *m_path;
    QPushButton *m_browse;
    QPushButton *m_embed;
    ImageWidgetStruct m_record;
    ImageEmbedStruct m_picture;
    bool m_embedded = false;
};

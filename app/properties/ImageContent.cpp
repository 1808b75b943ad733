/*
 * Edits an image item's picture source: a path field, a browse button and an embed toggle.
 * setValue fills the controls from an ImageWidgetStruct while they are disconnected, so filling
 * them emits nothing. Path edits and embed toggles update m_picture, and send emits the whole
 * record. Browsing either emits a browse request carrying the picture's address or opens a file
 * dialog, whose chosen path goes through the path field's own change signal.
 */
#include "ImageContent.h"

#include "IOManager.h"
#include "PathHelpers.h"
#include "VwBaseLineEdit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The editor's own browse request, which the panel hands to the main window.
const char *const kBrowseRequest = "browser";

} // namespace

// The caption labels the browse button only until setValue replaces it with the record's title.
ImageContent::ImageContent(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageContent"));
    auto *column = new QVBoxLayout(this);
    auto *first = new QHBoxLayout;
    m_path = new VwBaseLineEdit(this);
    m_path->setObjectName(QStringLiteral("pathEdit"));
    m_path->setFixedWidth(150);
    m_path->setMinimumHeight(27);
    m_browse = new QPushButton(caption, this);
    m_browse->setObjectName(QStringLiteral("browseButton"));
    m_browse->setMinimumSize(53, 27);
    first->addWidget(m_path);
    first->addWidget(m_browse);
    auto *second = new QHBoxLayout;
    m_embed = new QPushButton(tr("Embed in tag"), this);
    m_embed->setObjectName(QStringLiteral("embedButton"));
    m_embed->setMinimumSize(120, 27);
    second->addWidget(m_embed);
    second->addStretch();
    column->addLayout(first);
    column->addLayout(second);
    setStyleSheet(QStringLiteral("QPushButton{color: #333333;border-style:none; background-color:#F7F7F7;border: 1px "
                                 "solid #CCCCCC;}"
                                 "QPushButton:hover{background-color: #67AAFF;}"
                                 "QPushButton:pressed{background-color: #67AAFF;}"));
    connectControls();
}

void ImageContent::connectControls()
{
    connect(m_browse, &QPushButton::clicked, this, &ImageContent::onBrowserBtnClicked, Qt::UniqueConnection);
    connect(m_embed, &QPushButton::clicked, this, &ImageContent::addBtnClicked, Qt::UniqueConnection);
    connect(m_path, &QLineEdit::textChanged, this, &ImageContent::valueChangedSlot, Qt::UniqueConnection);
}

void ImageContent::disconnectControls()
{
    disconnect(m_browse, &QPushButton::clicked, this, &ImageContent::onBrowserBtnClicked);
    disconnect(m_embed, &QPushButton::clicked, this, &ImageContent::addBtnClicked);
    disconnect(m_path, &QLineEdit::textChanged, this, &ImageContent::valueChangedSlot);
}

void ImageContent::setValue(const QVariant &value)
{
    const auto record = value.value<ImageWidgetStruct>();
    // A value titled with the browse request is ignored, and the editor keeps its current record.
    if (record.title == QLatin1String(kBrowseRequest))
        return;
    disconnectControls();
    m_record = record;
    m_picture = m_record.value.value<ImageEmbedStruct>();
    m_browse->setText(m_record.title);
    m_path->setText(m_picture.image);
    m_embedded = m_picture.embedded;
    m_embed->setText(m_embedded ? tr("Save to file") : tr("Embed in tag"));
    connectControls();
}

void ImageContent::onBrowserBtnClicked()
{
    // A picture with an address is not browsed from disk; a request titled with the browse key
    // carries the address out through valueChanged instead.
    if (!m_picture.imageUrl.isEmpty()) {
        ImageWidgetStruct request;
        request.title = QLatin1String(kBrowseRequest);
        request.value = m_picture.imageUrl;
        emit valueChanged(QVariant::fromValue(request));
        return;
    }
    // The dialog opens at the stored default image path. A chosen path goes into the path field,
    // whose textChanged signal runs valueChangedSlot and sends the record.
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open"), dialogStartPath(IOManager::instance()->defaultImagePath()),
        QStringLiteral("PNGFiles(*.bmp *.gif *.pcx *.tga *.jpg *.tif *.png *.wmf);"));
    // Cancelling the dialog returns an empty path, which changes nothing and keeps the default
    // path.
    if (path.isEmpty())
        return;
    m_path->setText(path);
    IOManager::instance()->writeDefaultImagePath(path);
}

void ImageContent::addBtnClicked()
{
    // Flips the embed flag and sends the record; the button caption changes only when setValue
    // next runs.
    m_embedded = !m_embedded;
    m_picture.embedded = m_embedded;
    send();
}

void ImageContent::valueChangedSlot(const QString &text)
{
    m_picture.image = text;
    send();
}

// The picture is packed back into the record so that every emission carries the title together
// with the current picture.
void ImageContent::send()
{
    m_record.value = QVariant::fromValue(m_picture);
    emit valueChanged(QVariant::fromValue(m_record));
}

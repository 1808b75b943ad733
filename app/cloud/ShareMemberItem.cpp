/*
 * A row widget for one share-project member: buildForm lays out a photo, a name, a role choice or
 * an owner label, and a remove button. setMemberInfo spreads one ShareMemberInfo over these parts
 * and keeps the member id as the dynamic property "id", which the role and remove signals carry
 * out. The photo arrives later: setUserPhotoUrl hands the download service a ticket for this row.
 * The static completion callback reaches the row through that ticket and emits
 * setUserPhotoByteArraySignal, whose slot draws the picture.
 */
#include "ShareMemberItem.h"

#include "AppContextLoader.h"
#include "GuardedTicket.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "ImageTools.h"
#include "Log.h"

#include <QComboBox>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {

// What a photo download waits with: the row.
using PhotoTicket = GuardedTicket<ShareMemberItem>;

// Failure callback for a photo download: it only discards the ticket issued in setUserPhotoUrl,
// and the row keeps no photo.
int photoFailed(const QString &, int, void *userData)
{
    PhotoTicket::discard(userData);
    return 0;
}

// Fills leftover width in a row: it expands horizontally and is at least 40×20.
QWidget *spacer()
{
    auto *widget = new QWidget;
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    widget->setMinimumSize(40, 20);
    return widget;
}

} // namespace

// buildForm must run before the connects, because m_remove and m_role are created there.
ShareMemberItem::ShareMemberItem(QWidget *parent) : QWidget(parent)
{
    buildForm();
    connect(this, &ShareMemberItem::setUserPhotoByteArraySignal, this,
            &ShareMemberItem::setUserPhotoByteArraySlot);
    connect(m_remove, &QToolButton::pressed, this, &ShareMemberItem::removeMemberBtnPressedSlot);
    // Uses the int overload of currentIndexChanged; each index change the user makes becomes an
    // authority request in on_roleComboBox_currentIndexChanged.
    connect(m_role, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShareMemberItem::on_roleComboBox_currentIndexChanged);
}

void ShareMemberItem::buildForm()
{
    setObjectName("ShareMemberItem");
    setWindowTitle("ShareMemberItem");
    resize(519, 60);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName("horizontalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QHBoxLayout;
    inner->setObjectName("horizontalLayout_2");
    inner->setSpacing(10);
    inner->setContentsMargins(16, 16, inner->contentsMargins().right(), 12);
    outer->addLayout(inner);

    m_photo = new QLabel(this);
    m_photo->setObjectName("userPhotoLabel");
    m_photo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_photo->setMinimumSize(32, 32);
    inner->addWidget(m_photo);
    m_name = new QLabel(tr("User"), this);
    m_name->setObjectName("userLabel");
    m_name->setTextFormat(Qt::PlainText);
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setMinimumSize(224, 20);
    inner->addWidget(m_name);

    auto *roles = new QHBoxLayout;
    roles->setObjectName("horizontalLayout_3");
    roles->setSpacing(6);
    roles->setContentsMargins(0, roles->contentsMargins().top(), roles->contentsMargins().right(),
                              roles->contentsMargins().bottom());
    m_role = new QComboBox(this);
    m_role->setObjectName("roleComboBox");
    m_role->setMinimumHeight(20);
    m_role->setView(new QListView(m_role));
    roles->addWidget(m_role);
    m_roleLabel = new QLabel(tr("Owner"), this);
    m_roleLabel->setObjectName("roleLabel");
    m_roleLabel->setMinimumSize(48, 20);
    roles->addWidget(m_roleLabel);
    roles->addWidget(spacer());
    inner->addLayout(roles);

    auto *removeBox = new QWidget(this);
    removeBox->setObjectName("removeLayoutWidget");
    removeBox->setFixedWidth(85);
    auto *removeRow = new QHBoxLayout(removeBox);
    removeRow->setObjectName("horizontalLayout_4");
    removeRow->setSpacing(0);
    removeRow->setContentsMargins(0, 0, 0, 0);
    m_remove = new QToolButton(removeBox);
    m_remove->setObjectName("removeMemberBtn");
    m_remove->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_remove->setMinimumSize(32, 32);
    m_remove->setIcon(QIcon(":/shareFile/pcicon/shareFile/removeMember.png"));
    m_remove->adjustSize();
    removeRow->addWidget(m_remove);
    removeRow->addWidget(spacer());
    inner->addWidget(removeBox);
}

void ShareMemberItem::setMemberInfo(const ShareMemberInfo &info)
{
    setUserPhotoUrl(info.headImg);
    setUserName(info.nickName);
    setRole(info.owner, info.authority);
    // The id is kept as a dynamic property, so both outgoing signals read it back without a
    // separate field.
    setProperty("id", info.id);
    // The owner row has no remove button; every other member can be removed.
    m_remove->setVisible(info.owner != ShareMemberInfo::Owner);
}

void ShareMemberItem::setUserName(const QString &name)
{
    // The name is cut with an ellipsis to the label's current width less 10 pixels. The full name
    // appears as a tool tip only when it was actually shortened.
    const QString shown = m_name->fontMetrics().elidedText(name, Qt::ElideRight, m_name->width() - 10);
    m_name->setText(shown);
    // The name is the server's: its tool tip shows it as text, never as markup.
    m_name->setToolTip(shown != name ? Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal) : QString());
}

void ShareMemberItem::setRole(int owner, int authority)
{
    // An owner shows the fixed "Owner" label and no choice. Anyone else gets the two-entry choice
    // instead.
    if (owner == ShareMemberInfo::Owner) {
        m_roleLabel->setText(tr("Owner"));
        m_roleLabel->show();
        m_role->hide();
        return;
    }
    m_roleLabel->hide();
    m_role->show();
    // Filling the choice is not the user's choice: no request follows it.
    const QSignalBlocker quiet(m_role);
    // The entries are rebuilt on every call, so calling setRole again does not duplicate them.
    m_role->clear();
    m_role->addItem(tr("Viewable"));
    m_role->addItem(tr("Editable"));
    // Only authority 1 selects "Viewable" (index 0). Any other value, such as 2 or 0, selects
    // "Editable" (index 1).
    m_role->setCurrentIndex(authority == ShareMemberInfo::Viewable ? 0 : 1);
}

void ShareMemberItem::setUserPhotoUrl(const QString &url)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    // Without an application context nothing is fetched; this is logged and the row stays without
    // a photo.
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    auto *downloads = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
    // A photo address that is not https is not fetched: the row stays without one.
    if (!downloads || QUrl(url, QUrl::StrictMode).scheme() != QLatin1String("https"))
        return;
    DownloadRequest request;
    request.url = url;
    // One ticket is issued per request. If download returns nonzero, the ticket is discarded right
    // away. Otherwise photoFailed discards it, or downloadPhotoFinished redeems it.
    void *ticket = PhotoTicket::issue(this);
    if (downloads->download(request, ticket, &ShareMemberItem::downloadPhotoFinished, nullptr,
                            &photoFailed) != 0)
        PhotoTicket::discard(ticket);
}

int ShareMemberItem::downloadPhotoFinished(const QString &, const QByteArray &data, void *userData)
{
    // Redeeming hands back ownership, and the unique_ptr frees the ticket on every return path.
    const std::unique_ptr<PhotoTicket> ticket = PhotoTicket::redeem(userData);
    // A missing ticket, or one whose receiver is null, is logged and reported to the download
    // service as -1.
    if (!ticket || !ticket->receiver) {
        LOG_ERROR("%s", "");
        return -1;
    }
    // The bytes reach the row through a signal rather than a direct call; the connection made in
    // the constructor delivers them to setUserPhotoByteArraySlot.
    emit ticket->receiver->setUserPhotoByteArraySignal(data);
    return 0;
}

void ShareMemberItem::on_roleComboBox_currentIndexChanged(int index)
{
    // The combo index becomes the authority value by adding one: index 0 gives 1 (Viewable) and
    // index 1 gives 2 (Editable), matching the ShareMemberInfo constants.
    emit updataAuthoritySignal(property("id").toInt(), index + 1);
}

void ShareMemberItem::removeMemberBtnPressedSlot()
{
    emit removeMemberSignal(property("id").toInt());
}

void ShareMemberItem::setUserPhotoByteArraySlot(const QByteArray &data)
{
    // An empty download leaves the current photo as it is.
    if (data.isEmpty())
        return;
    QPixmap pixmap;
    pixmap.loadFromData(data);
    // The label is fixed at 32×32 before setRoundPixmap draws the picture into it.
    m_photo->setFixedSize(32, 32);
    setRoundPixmap(m_photo, pixmap);
}

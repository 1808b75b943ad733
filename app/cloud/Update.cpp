/*
 * Shows the update prompt: a frameless, application-modal dialog whose stack holds an info page
 * (logo, version, release notes, update button or progress bar) and a fail page with a retry
 * button. setUpdateInfo fills the info page and keeps the UpdateInfo for later. The update button
 * only shows a package-manager tip. The download handlers move the progress bar, switch to the
 * fail page on error, or install the package from installerPath and emit programclose on success.
 * Closing by the window system is refused, and a left-button drag that starts away from the edges
 * moves the window.
 */
#include "Update.h"

#include "InstallPatch.h"
#include "Log.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// zoneAt returns row plus column; 22 is the middle row (20) plus the middle column (2), i.e. a
// press away from every edge.
constexpr int InnerZone = 22;
// Band width, in pixels, that counts as the left or top edge in zoneAt.
constexpr int EdgeBand = 6;

// Centres one or two widgets between two stretches, with the given spacing between them.
QHBoxLayout *centredRow(const char *name, int spacing, QWidget *a, QWidget *b = nullptr)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(name);
    row->setSpacing(spacing);
    row->addStretch();
    row->addWidget(a);
    if (b)
        row->addWidget(b);
    row->addStretch();
    return row;
}

QLabel *label(const char *name, const QString &text = QString())
{
    auto *widget = new QLabel(text);
    widget->setObjectName(name);
    return widget;
}

QPushButton *flatButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    button->setFlat(true);
    button->setAutoDefault(true);
    return button;
}

} // namespace

Update::Update(QWidget *parent) : ShadowDialog(parent)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Update Prompt"));
    // The dialog starts on the info page with the progress bar reset and hidden, so the update
    // button is what shows.
    m_progress->setValue(0);
    showPage(0);
    m_progress->hide();
}

void Update::buildForm()
{
    setObjectName("Update");
    resize(402, 429);
    setStyleSheet("#closeButton{border-radius:12px;}"
                  "#closeButton:hover,#closeButton:pressed{background:#E6E9EC;}");
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_6");
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *inner = new QVBoxLayout;
    inner->setObjectName("verticalLayout_4");
    inner->setSpacing(0);
    inner->setContentsMargins(24, 0, 24, 24);
    outer->addLayout(inner);

    auto *title = new QWidget;
    title->setObjectName("tiltleWidget");
    title->setMinimumSize(352, 40);
    title->setMaximumHeight(40);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setObjectName("horizontalLayout");
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 12, 0, 10);
    titleRow->addStretch();
    m_closeButton = new QPushButton;
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setFixedSize(24, 24);
    m_closeButton->setIcon(QIcon(":/pcicon/update/close.png"));
    m_closeButton->setIconSize(QSize(12, 13));
    titleRow->addWidget(m_closeButton);
    inner->addWidget(title);

    m_pages = new QStackedWidget;
    m_pages->setObjectName("stackedWidget");
    // Page order sets the indexes used by showPage: 0 is the info page and 1 is the fail page.
    m_pages->addWidget(buildInfoPage());
    m_pages->addWidget(buildFailPage());
    inner->addWidget(m_pages);

    connect(m_closeButton, &QPushButton::clicked, this, &Update::on_closeButton_clicked);
}

QWidget *Update::buildInfoPage()
{
    auto *page = new QWidget;
    page->setObjectName("infoPage");
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName("verticalLayout_7");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    QLabel *logo = label("lblLogo");
    logo->setFixedSize(64, 64);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(
        QPixmap(":/pcicon/logo_Tessra.png").scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QHBoxLayout *logoRow = centredRow("horizontalLayout_5", 6, logo);
    logoRow->setContentsMargins(0, 0, 0, 16);
    layout->addLayout(logoRow);

    QLabel *name = label("softwareName", tr("Discover new versions"));
    name->setFixedHeight(22);
    QFont bold = name->font();
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    name->setAlignment(Qt::AlignCenter);
    m_version = label("verson");
    // The version is shown literally, so server text cannot turn into markup here.
    m_version->setTextFormat(Qt::PlainText); // the version text is the server's
    m_version->setFixedHeight(22);
    m_version->setAlignment(Qt::AlignCenter);
    QHBoxLayout *titleRow = centredRow("horizontalLayout_8", 16, name, m_version);
    titleRow->setContentsMargins(0, 0, 0, 24);
    layout->addLayout(titleRow);

    auto *scroll = new QScrollArea;
    scroll->setObjectName("scrollArea");
    scroll->setMinimumHeight(MinimumNotesHeight);
    scroll->setFrameShape(QFrame::HLine);
    scroll->setWidgetResizable(true);
    m_notes = new QWidget;
    m_notes->setObjectName("scrollAreaWidgetContents");
    auto *notesLayout = new QVBoxLayout(m_notes);
    notesLayout->setObjectName("verticalLayout_2");
    notesLayout->setContentsMargins(0, 0, 0, 0);
    m_detail = label("detail");
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detail->setWordWrap(true);
    // The notes label renders rich text; setDetailText escapes every line, so only the dialog's
    // own div tags are markup.
    m_detail->setTextFormat(Qt::RichText);
    notesLayout->addWidget(m_detail);
    scroll->setWidget(m_notes);
    layout->addWidget(scroll);

    m_packageTip = label("packageTip");
    m_packageTip->setTextFormat(Qt::PlainText);
    m_packageTip->setWordWrap(true);
    m_packageTip->hide();
    layout->addWidget(m_packageTip);
    m_updateButton = flatButton("updateButton", tr("Update Now"));
    m_updateButton->setMouseTracking(true);
    layout->addWidget(m_updateButton);
    m_progress = new QProgressBar;
    m_progress->setObjectName("progressBar");
    m_progress->setFixedHeight(12);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    connect(m_updateButton, &QPushButton::clicked, this, &Update::on_updateButton_clicked);
    return page;
}

QWidget *Update::buildFailPage()
{
    auto *page = new QWidget;
    page->setObjectName("failPage");
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName("verticalLayout_10");
    layout->setSpacing(16);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    QLabel *image = label("lblFailImg");
    image->setFixedSize(120, 120);
    layout->addLayout(centredRow("horizontalLayout_2", 0, image));
    QLabel *tip = label("lblFailTip", tr("Download failed"));
    tip->setMinimumSize(56, 20);
    layout->addLayout(centredRow("horizontalLayout_3", 6, tip));
    layout->addStretch();
    QPushButton *again = flatButton("failButton", tr("Download again"));
    again->setDefault(true);
    layout->addWidget(again);
    connect(again, &QPushButton::clicked, this, &Update::on_failButton_clicked);
    return page;
}

void Update::setUpdateInfo(const UpdateInfo &info)
{
    // The close button is shown first, so a dialog reused after a compulsory update gets it back.
    // Only Compulsory hides it again.
    m_closeButton->show();
    // For example, version "2.1" is displayed as "(v2.1)".
    m_version->setText(QStringLiteral("(v") + info.version + QLatin1Char(')'));
    if (info.type == UpdateInfo::Compulsory)
        m_closeButton->hide();
    showPage(0);
    setDetailText(info.detail);
    // m_info is stored last; installerPath and the update tip read from it later.
    m_info = info;
}

void Update::setDetailText(const QString &text)
{
    QString html;
    // Each line of the text becomes its own div with a 28px line height. For example, "a\nb" gives
    // two divs, and an empty text gives one empty div.
    for (const QString &line : text.split(QLatin1Char('\n')))
        html += QStringLiteral("<div style='line-height:28px'>") + line.toHtmlEscaped() +
                QStringLiteral("</div>");
    m_detail->setText(html);
    m_detail->adjustSize();
    // The notes area is at least MinimumNotesHeight tall and grows to the label's height after
    // adjustSize, so long notes scroll inside the scroll area.
    m_notes->setFixedHeight(qMax(m_detail->height(), MinimumNotesHeight));
}

void Update::showPage(int page)
{
    m_pages->setCurrentIndex(page);
}

void Update::showProgress()
{
    m_updateButton->hide();
    m_progress->show();
}

void Update::showUpdateButton()
{
    m_updateButton->show();
    m_progress->hide();
}

QString Update::installerPath() const
{
    // The file name is the last part of the package URL's decoded path, placed in the user's
    // Documents folder. For example, the path "/pkg/app-2.run" gives "<Documents>/app-2.run".
    const QString name = QFileInfo(QUrl(m_info.url).path(QUrl::FullyDecoded)).fileName();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name;
}

void Update::on_updateButton_clicked()
{
    // Nothing is fetched: the package manager brings the new version.
    m_packageTip->setText(
        tr("Version %1 is available. Update Tessra with your system's package manager.").arg(m_info.version));
    m_packageTip->show();
}

void Update::on_failButton_clicked()
{
    showPage(0);
    // Retrying returns to the info page and shows the same package-manager tip again.
    on_updateButton_clicked();
}

void Update::on_closeButton_clicked()
{
    LOG_TRACE("quit update");
    // This close() comes from the program and is not spontaneous, so closeEvent accepts it.
    close();
}

void Update::onDownloadProgress(qint64 received, qint64 total)
{
    // The maximum is reset from total on every report, so the bar follows whatever size the
    // download announces.
    m_progress->setMaximum(int(total));
    m_progress->setValue(int(received));
}

void Update::downloadError(int errorCode)
{
    LOG_ERROR("errorCode = %d", errorCode);
    // Any download error switches to the fail page, where the retry button leads back.
    showPage(1);
}

void Update::onDownloadFinished()
{
    InstallPatch patch;
    // A return of 0 from fullInstall counts as success: programclose is emitted and the dialog
    // closes. Any other value is logged and the fail page is shown.
    if (patch.fullInstall(installerPath()) == 0) {
        emit programclose();
        close();
        return;
    }
    LOG_ERROR("install fail.");
    showPage(1);
}

void Update::closeEvent(QCloseEvent *event)
{
    // The window system's close (Alt+F4) is refused; the program's is taken.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

int Update::zoneAt(const QPoint &position) const
{
    // Columns are 1, 2 and 3 for the left band, the middle and the right band; rows are 10, 20 and
    // 30. For a 402-wide dialog, x=3 gives column 1, x=200 gives 2 and x=396 (more than 395) gives
    // 3.
    const int column = position.x() <= EdgeBand ? 1 : position.x() > width() - 7 ? 3 : 2;
    const int row = position.y() <= EdgeBand ? 10 : position.y() > height() - 7 ? 30 : 20;
    return row + column;
}

void Update::mousePressEvent(QMouseEvent *event)
{
    // Dragging starts only with the left button. The zone is fixed at press time, so a drag that
    // starts on an edge never moves the window.
    m_dragging = event->button() == Qt::LeftButton;
    m_lastPosition = event->globalPos();
    m_zone = zoneAt(event->pos());
    ShadowDialog::mousePressEvent(event);
}

void Update::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_zone == InnerZone)
        move(pos() + event->globalPos() - m_lastPosition);
    m_lastPosition = event->globalPos();
    ShadowDialog::mouseMoveEvent(event);
}

void Update::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends the drag, whichever button was pressed.
    m_dragging = false;
    ShadowDialog::mouseReleaseEvent(event);
}

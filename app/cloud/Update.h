#pragma once

#include "ShadowDialog.h"
#include "UpdateInfo.h"

#include <QPoint>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The "Update Prompt" dialog: a new version, its notes, and where to get it.
// The program installs nothing itself: "Update Now" points to the system's
// package manager, which holds the signed packages.
class Update : public ShadowDialog
{
    Q_OBJECT

public:
    static constexpr int MinimumNotesHeight = 186;

    explicit Update(QWidget *parent = nullptr);

    void setUpdateInfo(const UpdateInfo &info);
    // The notes are the server's text: each line escaped into its own block.
    void setDetailText(const QString &text);
    void showPage(int page);
    void showProgress();
    void showUpdateButton();

signals:
    void programclose();

public slots:
    void on_updateButton_clicked();
    void on_failButton_clicked();
    void on_closeButton_clicked();
    void onDownloadProgress(qint64 received, qint64 total);
    void downloadError(int errorCode);
    void onDownloadFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    QWidget *buildInfoPage();
    QWidget *buildFailPage();
    int zoneAt(const QPoint &position) const;
    // Where the installer of the update would lie in the Documents folder.
    QString installerPath() const;

    UpdateInfo m_info;
    QPushButton *m_closeButton = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_detail = nullptr;
    QWidget *m_notes = nullptr;
    QLabel *m_packageTip = nullptr;
    QPushButton *m_updateButton = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_dragging = false;
    QPoint m_lastPosition;
    int m_zone = 0;
};

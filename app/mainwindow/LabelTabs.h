#pragma once

#include "PaperProperty.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

class GraphicsScene;
class GraphicsView;
class MainWidget;
class PaperItem;

// The designer's document tabs: one view and scene per label, tab 0 being the
// start page. Keeps each tab's title and file path beside the tab area, makes
// and closes tabs, follows the current tab with the panel, the action states
// and the foot bar, and asks before a modified label goes.
class LabelTabs : public QObject
{
    Q_OBJECT

public:
    explicit LabelTabs(MainWidget *window);

    GraphicsScene *createLabelTab(bool opened, PaperProperty paper, int kind, const QString &name,
                                  const QString &cloudId, const QString &fatherId);
    GraphicsView *createNewLabelTab(const PaperProperty &property);

    GraphicsView *viewAt(int index) const;
    GraphicsScene *sceneAt(int index) const;
    QList<GraphicsScene *> labelScenes() const;
    // The tab index of a label's scene; -1 once its tab is gone.
    int indexOf(const GraphicsScene *scene) const;
    PaperItem *currentPaper() const;
    int currentIndex() const;
    QString currentTitle() const;
    QString currentPath() const;
    bool isModified(int index) const;
    QStringList titles() const { return m_titles; }
    QStringList paths() const { return m_paths; }
    bool isPathOpen(const QString &path) const { return m_paths.contains(path); }
    // A tab made for a document keeps that path; an unsaved label keeps "".
    void appendPath(const QString &path) { m_paths.append(path); }

    // The name an opened document's tab takes when the reader gives none.
    QString currentDocumentName() const { return m_currentDocumentName; }
    void setCurrentDocumentName(const QString &name) { m_currentDocumentName = name; }

    void currentChanged(int index);
    // The tab area's switch; adding a tab is none.
    void tabSwitched(int index);
    void showByPath(const QString &path);
    void closeCurrent();
    void closeTab(int index);
    void closeAll();
    // Asks about every modified tab, the background ones too; false when one
    // is cancelled or its save fails, which keeps the program running.
    bool closeModifiedAsking();
    // At the window's end: every tab goes without asking and without making
    // another tab current or refreshing the panel.
    void closeAllForTeardown();

    // The current label was saved to this file.
    void markCurrentSavedLocally(const QString &filePath, const QString &baseName);
    // A label now lives in the cloud: its tab's title, path, icon and name.
    void markCloudSaved(int index, const QString &name, const QString &documentPath);

    QPointF mapGlobalToScene(const QPoint &globalPos) const;
    bool isOverCurrentView(const QPoint &pos) const;
    // The foot bar's paper and data texts for the current tab, or the empty
    // texts when no label tab is current.
    void refreshFootBar();
    void updateLabelSizeInfo(const QString &name, double widthMm, double heightMm);

private:
    QString newLabelTitle() const;
    GraphicsView *createView();
    void connectLabelTab(GraphicsScene *scene, GraphicsView *view);
    // Asks Yes/No/Cancel for the tab; false when it stays open.
    bool closeAsking(int index);
    void updateCloudEntryState(PaperItem *paper);

    MainWidget *m_window;
    // Index = tab index; entry 0 is the start page.
    QStringList m_titles;
    // Index = tab index - 1.
    QStringList m_paths;
    QString m_currentDocumentName;
    // Adding a tab is no tab switch.
    bool m_addingTab = false;
};

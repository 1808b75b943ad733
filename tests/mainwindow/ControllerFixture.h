/*
 * Gives each test its own shown MainWidget, registered as the global main window and flushed
 * through the event loop before use. Tests create labels through the same slot the new-label
 * button uses and read the result back as the current scene. File dialogs are replaced by
 * callbacks that return fixed paths and record each caption asked, in order. The destructor
 * removes those callbacks before destroying the window, then clears every global pointer it set.
 */
#pragma once

#include "AppWindows.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "FileChooser.h"
#include "GraphicsScene.h"
#include "MainWidget.h"
#include "MessageScript.h"
#include "PaperProperty.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

inline CenterTabWidget *tabsOf(MainWidget *main)
{
    return main->centerWidget()->tabWidget();
}

// A main window of its own, sized like a designer, as the program's window.
class ControllerFixture
{
public:
    ControllerFixture() : m_main(std::make_unique<MainWidget>())
    {
        // Both globals point at this window so code that reaches the main window through them
        // finds this one; the destructor sets both back to null.
        mainWidgetInstance = m_main.get();
        AppWindows::setMainWindow(m_main.get());
        m_main->resize(1400, 900);
        m_main->show();
        // Handles the pending show and resize events so tests start against a laid-out window.
        QCoreApplication::processEvents();
    }
    ~ControllerFixture()
    {
        // The answer callbacks capture this, so they are removed first; a dialog raised later
        // would otherwise append to a freed caption list.
        FileChooser::setSaveAnswer(nullptr);
        FileChooser::setOpenAnswer(nullptr);
        m_main.reset();
        mainWidgetInstance = nullptr;
        AppWindows::setMainWindow(nullptr);
        GraphicsScene::setCurrentScene(nullptr);
    }

    MainWidget *main() const { return m_main.get(); }
    GraphicsScene *newLabel(const PaperProperty &paper = PaperProperty())
    {
        m_main->newLabelToolButtonClickedSlot(paper);
        return GraphicsScene::currentScene();
    }
    // Every save dialog answers path; the captions asked are kept.
    void answerSaves(const QString &path)
    {
        FileChooser::setSaveAnswer([this, path](const QString &caption, const QString &, const QString &) {
            m_captions.append(caption);
            return path;
        });
    }
    // Every open dialog answers with the same list of paths and records its caption.
    void answerOpens(const QStringList &paths)
    {
        FileChooser::setOpenAnswer([this, paths](const QString &caption, const QString &, const QString &) {
            m_captions.append(caption);
            return paths;
        });
    }
    QStringList captions() const { return m_captions; }

private:
    std::unique_ptr<MainWidget> m_main;
    QStringList m_captions;
};

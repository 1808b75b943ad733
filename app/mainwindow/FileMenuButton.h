#pragma once

#include <QToolButton>

class CCustomMenu;

// The tool bar's File button: it owns the File menu and opens it below itself
// on a click, which its button group still reports like any other click.
class FileMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit FileMenuButton(QWidget *parent = nullptr);

    CCustomMenu *fileMenu() const { return m_fileMenu; }

private slots:
    void openFileMenu();

private:
    CCustomMenu *m_fileMenu = nullptr;
};

#pragma once

#include <QList>
#include <QPair>
#include <QTabWidget>
#include <QWidget>

// Stand-ins for the tool bar, the left tool column, the file-menu button and
// the centre widget: each records the calls the action enabler makes.
class RecordingReceiver : public QWidget
{
    Q_OBJECT

public:
    QList<QPair<int, bool>> calls;

public slots:
    void setEnable(int id, bool enabled) { calls.append({id, enabled}); }
    void setActionEnabled(int id, bool enabled) { calls.append({id, enabled}); }
};

class RecordingCentre : public QWidget
{
    Q_OBJECT

public:
    RecordingCentre() : tabs(new QTabWidget(this)) {}

    QTabWidget *tabs;
    QList<bool> marks;

public slots:
    void setCurrentTabModified(bool modified) { marks.append(modified); }
};

#pragma once

#include <QVariant>

class QtProperty;
class QWidget;

// What an editor factory does for its editor list: show a value in one of its
// editors, and hand an edit to the property's attached manager.
class PanelEditorHost
{
public:
    virtual void showValue(QWidget *editor, const QVariant &value) = 0;
    virtual void editValue(QtProperty *property, const QVariant &value) = 0;

protected:
    ~PanelEditorHost() = default;
};

#pragma once

#include "PanelEditorFactory.h"
#include "VwComboboxProperMananger.h"

#include <QVariant>
#include <QWidget>

// An editor that counts what the factory shows it and can echo every shown
// value back as an edit, as some real editors do.
class ProbeEditor : public QWidget
{
    Q_OBJECT

public:
    ProbeEditor(const QString &caption, QWidget *parent) : QWidget(parent), caption(caption) {}

    QString caption;
    QVariant shown;
    int shownCount = 0;
    inline static bool echo = false;

    void edit(const QVariant &value) { emit valueChanged(value); }

public slots:
    void setValue(const QVariant &value)
    {
        ++shownCount;
        shown = value;
        if (echo)
            emit valueChanged(value);
    }

signals:
    void valueChanged(const QVariant &value);
};

// The pattern's factory over the probe editor.
class ProbeFactory : public PanelEditorFactory<ProbeEditor, VwComboboxProperMananger>
{
    Q_OBJECT

public:
    using PanelEditorFactory::PanelEditorFactory;

protected:
    QString caption() const override { return tr("Align Mode"); }
};

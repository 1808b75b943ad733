#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QToolButton;

// The resource paths of the designer's tool icons, cursors and property icons
// by number, and the texts, icons, shortcuts, object names and action ids of
// the shared menu entries and title-bar buttons.
class ImageHelper : public QObject, public Singleton<ImageHelper>
{
    Q_OBJECT

public:
    static ImageHelper *instance() { return &getInstance(); }

    // An index outside a table gives an empty text.
    QString toolIconPath(int index) const;
    QString cursorPath(int index) const;
    QString propertyIconPath(int index) const;

    // Kind 0 the align menu, kind 1 the layer menu.
    void initMenu(QMenu *menu, int kind);
    // With an id the action also gets its object name, its id and a check state.
    void initAlignLayerAction(QAction *action, int type, bool withId);
    void initEditAction(QAction *action, int type);
    void initInsertAction(QAction *action, int type);
    // Kind 0 minimise, 1 maximise, 2 restore, 3 close.
    void initTitleButton(QToolButton *button, int kind);

private:
    friend class Singleton<ImageHelper>;
    ImageHelper() = default;
};

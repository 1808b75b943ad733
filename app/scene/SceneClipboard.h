#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class GraphicsScene;
class QGraphicsItem;
class QMimeData;

// Copy, cut, delete and paste of label items on a design scene. Items travel
// through the system clipboard as a label document in UTF-8 under
// "application/itemData", so a copy in one tab pastes into any other.
class SceneClipboard
{
public:
    static constexpr const char *kMimeType = "application/itemData";
    // Each paste lands this far (scene units) past the one before.
    static constexpr double kPasteStep = 5.0;

    static void copy(GraphicsScene &scene);
    static void cut(GraphicsScene &scene);
    static void remove(GraphicsScene &scene);
    static void paste(GraphicsScene &scene, bool atMenuPos);
    static void pastePicture(GraphicsScene &scene);

    // The clipboard content for the items of the scene's paper.
    static QMimeData *mimeDataFor(GraphicsScene &scene, const QList<QGraphicsItem *> &items);
    // The local picture file a clipboard names: its URLs first, else its text
    // as a file URL; empty for anything else.
    static QString pictureFilePath(const QMimeData *data);

private:
    // Takes the items off the label, lowest first, and pushes the step.
    static void takeOff(GraphicsScene &scene, QList<QGraphicsItem *> items);
    static QList<QGraphicsItem *> buildItems(GraphicsScene &scene, const QByteArray &document);
};

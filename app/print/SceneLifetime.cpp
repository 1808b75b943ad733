/*
 * Deletes a scene while holding the same static lock that scene creation takes; a null scene
 * returns before locking.
 */
#include "SceneLifetime.h"

#include <QGraphicsScene>

void SceneLifetime::destroy(QGraphicsScene *scene)
{
    if (!scene)
        return;
    std::lock_guard<std::mutex> lock(mutex());
    delete scene;
}

std::mutex &SceneLifetime::mutex()
{
    static std::mutex lock;
    return lock;
}

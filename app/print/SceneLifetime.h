#pragma once

#include <memory>
#include <mutex>

class QGraphicsScene;

// Qt keeps every QGraphicsScene in one application-wide list that its
// constructor and destructor change without a lock. Output scenes are made
// and deleted on job and worker threads, several at once, so each of those
// births and deaths goes through here and takes the one lock.
class SceneLifetime
{
public:
    template <class Scene> static Scene *create()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return new Scene;
    }

    // Deletes the scene under the lock; null is allowed.
    static void destroy(QGraphicsScene *scene);

    // A unique_ptr deleter for scenes made by create().
    struct Deleter
    {
        void operator()(QGraphicsScene *scene) const { destroy(scene); }
    };
    template <class Scene> using Owner = std::unique_ptr<Scene, Deleter>;

private:
    static std::mutex &mutex();
};

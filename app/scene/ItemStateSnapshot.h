#pragma once

#include <QList>
#include <QPointF>
#include <vector>

class QGraphicsItem;

// Where items stand, with everything below them: parent, position, turn,
// size, stacking, flags and a line's start and angle. Restoring puts each back
// exactly, the tree included, so an edit recorded this way never drifts.
class ItemStateSnapshot
{
public:
    ItemStateSnapshot() = default;
    explicit ItemStateSnapshot(const QList<QGraphicsItem *> &items);

    bool isEmpty() const { return m_states.empty(); }
    void restore() const;

private:
    struct State
    {
        QGraphicsItem *item = nullptr;
        QGraphicsItem *parent = nullptr;
        QPointF pos;
        QPointF origin;
        double rotation = 0;
        double w = 0;
        double h = 0;
        double z = 0;
        int flags = 0;
        bool selected = false;
        bool isLine = false;
        QPointF lineStart;
        double lineAngle = 0;
    };

    void record(QGraphicsItem *item);

    std::vector<State> m_states; // parents before their children
};

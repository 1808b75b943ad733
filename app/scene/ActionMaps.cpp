/*
 * Builds, for a document state, a map from action id to enabled flag taken from a fixed table.
 * Disabled ids are inserted after the enabled ones, so an id listed in both would end up false.
 */
#include "ActionMaps.h"

#include <initializer_list>

namespace {

struct StateEntry
{
    int state;
    std::initializer_list<int> enabled;
    std::initializer_list<int> disabled;
};

// clang-format off
const StateEntry kStates[] = {
    {0, {1}, {4, 5, 14, 15, 52, 53, 4097, 4098, 4099, 4103, 8193, 8203, 12289, 16385, 16386, 20481}},
    {1, {1, 5, 14, 15, 8193, 16386, 20481}, {8203, 12289}},
    {2, {}, {4097, 8203, 12289}},
    {3, {4097, 12289}, {}},
    {4, {4097, 12289}, {}},
};
// clang-format on

} // namespace

ActionMaps::ActionMaps(QObject *parent) : QObject(parent) {}

ActionMaps::ActionMap ActionMaps::getActionMap(int state) const
{
    ActionMap map;
    // Every row whose state matches is merged into the map; the table has one row for each of
    // states 0 to 4.
    for (const StateEntry &entry : kStates) {
        if (entry.state != state)
            continue;
        for (int id : entry.enabled)
            map.insert(id, true);
        for (int id : entry.disabled)
            map.insert(id, false);
    }
    return map;
}

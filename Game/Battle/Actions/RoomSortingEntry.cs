using NorvoEngine;
using World;

namespace Battle
{
    // A flying object's place in the room's depth sorting while a move runs: joined when it sets off,
    // left when the move finishes. Nothing happens without a room map or without a Sortable on it.
    public sealed class RoomSortingEntry
    {
        DepthSorter sorter;
        Sortable sortable;

        public void Join(BattleController controller, Component flying)
        {
            RoomMap map = controller && controller.Explorer ? controller.Explorer.GetComponent<RoomMap>() : null;
            sorter = map ? map.GetSorter() : null;
            sortable = flying ? flying.GetComponent<Sortable>() : null;
            if (sorter != null && sortable && !sorter.GetSortables().Contains(sortable))
                sorter.GetSortables().Add(sortable);
        }

        public void Leave()
        {
            if (sorter != null && sortable)
                sorter.GetSortables().Remove(sortable);
            sorter = null;
            sortable = null;
        }
    }
}

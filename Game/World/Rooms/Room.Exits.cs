using Flow;
using NorvoEngine;

namespace World
{
    // The exit tests the swipe movement asks before the party leaves: a side is open when it has a
    // neighbour, the neighbour has its waypoint on the facing side and the side is not blocked.
    public partial class Room
    {
        public bool IsNeighbour(Room other)
        {
            return other == data.neighbour2 || other == data.neighbour4 || other == data.neighbour1 ||
                   other == data.neighbour3;
        }

        // Every value other than 1, 2 and 3 answers as 4.
        public bool CanExit(Direction d)
        {
            switch (d)
            {
            case Direction.Up:
                return CanExit1();
            case Direction.Right:
                return CanExit2();
            case Direction.Down:
                return CanExit3();
            default:
                return CanExit4();
            }
        }

        public bool CanExit2() { return data.neighbour2 && data.neighbour2.data.waypoint4 && !data.blocked2; }
        public bool CanExit4() { return data.neighbour4 && data.neighbour4.data.waypoint2 && !data.blocked4; }
        public bool CanExit1() { return data.neighbour1 && data.neighbour1.data.waypoint3 && !data.blocked1; }
        public bool CanExit3() { return data.neighbour3 && data.neighbour3.data.waypoint1 && !data.blocked3; }

        public Room GetNeighbour2() { return data.neighbour2; }
        public Room GetNeighbour4() { return data.neighbour4; }
        public Room GetNeighbour1() { return data.neighbour1; }
        public Room GetNeighbour3() { return data.neighbour3; }

        // Authoring: lists the sortables of the room's children (a direct child's own one, then every
        // included one in each child's subtree, inactive ones too), then drops entries that are gone or
        // that do not sit under the room.
        public void CollectChildren()
        {
            Transform own = transform;
            foreach (Transform child in own)
            {
                Sortable sortable = child.GetComponent<Sortable>();
                if (sortable && !sortables.Contains(sortable))
                    sortables.Add(sortable);
            }
            foreach (Transform child in own)
                foreach (Sortable sortable in child.GetComponentsInChildren<Sortable>(true))
                    if (sortable.sortingEnabled && !sortables.Contains(sortable))
                        sortables.Add(sortable);
            for (int i = sortables.Count - 1; i >= 0; i--)
            {
                Sortable sortable = sortables[i];
                if (!sortable)
                {
                    Debug.Log("Room: removed a missing sortable at " + i);
                    sortables.RemoveAt(i);
                }
                else if (!sortable.transform.IsChildOf(own) || sortable.transform == own)
                {
                    Debug.Log("Room: removed " + sortable.name + ", which is not under the room");
                    sortables.RemoveAt(i);
                }
            }
        }
    }
}

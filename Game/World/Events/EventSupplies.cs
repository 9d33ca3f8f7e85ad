using Battle;
using NorvoEngine;

namespace World
{
    // What the party carries into a room while one of its events is still to come: at the level's start,
    // this many of the item when the inventory holds none of it (a new game, or every one used up in a
    // lost fight). Not saved here: the next save of the game takes them with it.
    public class EventSupplies : MonoBehaviour
    {
        public RoomEvent roomEvent;
        public Item item;
        public int count;

        void Start()
        {
            if (!roomEvent || !item || count <= 0)
                return;
            GameProgress progress = GameProgress.GetInstance();
            if (roomEvent.IsDone() || progress.IsDoneEvent(roomEvent.eventId))
                return;
            InventoryState inventory = progress.GetInventory();
            if (inventory.GetItemCount(item) == 0)
                inventory.AddItems(item, count, false);
        }
    }
}

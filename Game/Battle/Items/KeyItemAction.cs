using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Opens the current arm of the room's puzzle door when the key's kind matches it: the opened arm is
    // recorded in the level's progress, the icon flies to the door and the key leaves the inventory.
    public class KeyItemAction : ItemAction
    {
        const float kFlightSeconds = 0.5f;

        // Key item names to door-arm kinds.
        public static readonly Dictionary<string, int> ArmKinds = new Dictionary<string, int> {
            { "KeyNorth", 4 }, { "KeyEast", 2 }, { "KeySouth", 1 }, { "KeyWest", 3 }, { "KeyCentre", 0 },
        };

        public override IEnumerator Perform() { return Run(Unlock()); }

        public static bool Fits(Item key, PuzzleDoor1Arm door)
        {
            int kind;
            return key && door && ArmKinds.TryGetValue(key.name, out kind) && kind == door.currentArmKind;
        }

        IEnumerator Unlock()
        {
            PuzzleDoor1Arm door = PuzzleDoor1Arm.Current;
            if (!Fits(usedItem, door))
                yield break;
            door.UnlockCurrentArm();
            GameProgress.GetInstance().MarkUnlockedLock(door.ArmProgressId(door.armsUnlocked), true);
            IEnumerator flight = FlyIcon(door.transform.position, kFlightSeconds, EaseKind.SineIn);
            while (flight.MoveNext())
                yield return flight.Current;
            InventoryState.GetActive().RemoveItem(usedItem, true);
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Opens the current arm of the room's puzzle door when the key's kind matches it, and then the key
    // leaves the inventory.
    public class KeyItemAction : ItemAction
    {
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
            if (icon)
            {
                LerpworkTweener flight = Lerpwork.To(icon.transform, 0.5f,
                                                     new LerpworkParams().Prop("position", door.transform.position));
                while (flight != null && !flight.isComplete)
                    yield return null;
                icon.gameObject.SetActive(false);
            }
            GameProgress.GetInstance().GetInventory().RemoveItem(usedItem, true);
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // A key item used on the puzzle door the party is dealing with: it solves the tapped arm (or another
    // unsolved arm of its kind), the last arm saves the door as opened before the gesture plays, and the
    // door opens after it. A key that fits no arm goes back to the inventory and the leader refuses.
    public class KeyItemAction : ItemAction
    {
        const float kFlightSeconds = 0.25f;

        // Key item names to door-arm kinds.
        public static readonly Dictionary<string, PuzzleDoor1ArmType> armTypesByItemName =
            new Dictionary<string, PuzzleDoor1ArmType> {
                { "KeyNorth", PuzzleDoor1ArmType.North },
                { "KeyEast", PuzzleDoor1ArmType.East },
                { "KeySouth", PuzzleDoor1ArmType.South },
                { "KeyWest", PuzzleDoor1ArmType.West },
                { "KeyCentre", PuzzleDoor1ArmType.Centre },
            };

        public override IEnumerator Perform()
        {
            InputBlocker blocker = InputBlocker.instance;
            PuzzleDoor door = blocker && blocker.focusObject ? blocker.focusObject.GetComponent<PuzzleDoor>() : null;
            PuzzleDoor1ArmType type = PuzzleDoor1ArmType.Centre;
            bool known = usedItem && armTypesByItemName.TryGetValue(usedItem.name, out type);
            PuzzleDoor1Arm arm = null;
            if (door && known)
                arm = door.currentArm && !door.currentArm.solved ? door.currentArm : door.FindUnsolvedArmOfType(type);
            if (!arm || arm.armType != type)
            {
                Refuse();
                yield break;
            }
            arm.MarkSolved();
            bool last = door.AllArmsSolved();
            if (last)
                GameProgress.GetInstance().MarkOpenedDoor(door.doorKey, true);
            IEnumerator use = UseSequence();
            while (use.MoveNext())
                yield return use.Current;
            IEnumerator flight = FlyIcon(ArmPoint(arm), kFlightSeconds, (EaseKind)7);
            while (flight.MoveNext())
                yield return flight.Current;
            arm.PlayActivate();
            IEnumerator close = CloseSequence();
            while (close.MoveNext())
                yield return close.Current;
            if (last)
            {
                IEnumerator open = door.StartOpenRoutine();
                yield return StartCoroutine(open);
            }
        }

        // The centre of the arm's fourth sprite, where the key goes in.
        static Vector3 ArmPoint(PuzzleDoor1Arm arm)
        {
            if (!arm.sprite4 || arm.sprite4.GetCurrentSpriteDef() == null)
                return arm.transform.position;
            return arm.sprite4.transform.TransformPoint(arm.sprite4.GetBounds().center);
        }

        void Refuse()
        {
            if (usedItem)
                InventoryState.GetActive().AddItem(usedItem, true);
            Debug.Log("KeyItemAction: " + (usedItem ? usedItem.name : "no key") + " fits no arm here");
            ExplorationManager manager = ExplorationManager.Instance;
            BattleCharacter leader = manager && manager.leader ? manager.leader.GetCombatant() : null;
            if (leader)
                leader.PlayRefusalReaction();
        }
    }
}

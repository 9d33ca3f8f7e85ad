using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using SpriteToolkit;
using NorvoEngine;

namespace World
{
    // Arm taps: the key of the tapped arm's kind is used on it through the key item's action.
    public partial class PuzzleDoor
    {
        public void OnArmClicked(sp2dUIItem tapped)
        {
            if (RoomArrivalTrigger.WorldBusy || !tapped)
                return;
            PuzzleDoor1Arm arm = tapped.GetComponent<PuzzleDoor1Arm>();
            if (!arm || arm.solved)
                return;
            m_currentArm = arm;
            StartCoroutine(UseKeyRoutine(KeyEntryFor(arm.armType)));
        }

        // The world's usable item that solves arms of the kind, or null.
        public static ItemDescriptor KeyEntryFor(PuzzleDoor1ArmType type)
        {
            ExplorationManager manager = ExplorationManager.Instance;
            ItemTable table = manager && manager.itemTable ? manager.itemTable : ItemTable.GetInstance();
            int id;
            if (!table || !ArmKeyItemIds.TryGetValue(type, out id))
                return null;
            return table.GetItem(id) as ItemDescriptor;
        }

        void SetArmTapsEnabled(bool enabledNow)
        {
            foreach (PuzzleDoor1Arm arm in Slots())
                if (arm && arm.uiItem)
                    arm.uiItem.enabled = enabledNow;
        }

        public IEnumerator UseKeyRoutine(ItemDescriptor entry)
        {
            InputBlocker blocker = InputBlocker.instance;
            if (blocker)
            {
                blocker.AddBlock(this);
                blocker.focusObject = gameObject;
            }
            RoomArrivalTrigger.WorldBusy = true;
            SetArmTapsEnabled(false);
            int held = entry ? InventoryState.GetActive().GetItemCount(entry) : 0;
            PlayerCharacter leader = ExplorationManager.Instance ? ExplorationManager.Instance.leader : null;
            BattleCharacter user = leader ? leader.GetCombatant() : null;
            if (held < 1)
            {
                MovementControls walk = leader ? leader.GetWorldBehaviour() : null;
                if (walk)
                    walk.StopMovement();
                if (user)
                    user.PlayReaction();
                if (HasScene(hintScene))
                    yield return StartCoroutine(ConversationPlayer.Play(hintScene));
            }
            else
            {
                while (user && user.busy)
                    yield return null;
                InventoryState.GetActive().RemoveItem(entry, true);
                ItemAction action = SpawnAction(entry);
                if (action)
                {
                    action.Begin(user, new List<BattleCharacter>(), null, entry);
                    yield return StartCoroutine(action.Perform());
                    action.Finish();
                    ObjectPool.DespawnStatic(action.gameObject, false);
                }
            }
            SetArmTapsEnabled(true);
            if (blocker)
                blocker.RemoveBlock(this);
            RoomArrivalTrigger.WorldBusy = false;
        }

        static bool HasScene(Conversation scene) { return scene != null && scene.lines.Count > 0; }

        static ItemAction SpawnAction(ItemDescriptor entry)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            string prefab = entry.actionPrefab ? entry.actionPrefab.name : entry.actionName;
            GameObject spawned = pool ? pool.Spawn(prefab, false, Vector3.zero, true) : null;
            ItemAction action = spawned ? spawned.GetComponent<ItemAction>() : null;
            if (!action)
                Debug.LogError("PuzzleDoor: the pool has no item action \"" + prefab + "\"");
            return action;
        }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Items used from the command menu outside battle: choose the targets, then run the item's action.
    public partial class ExplorationManager
    {
        public PlayerCharacter itemUser;
        public IAction pendingItem;
        public const string kTargetMarkerPrefab = "TargetMarker";

        public readonly List<BattleCharacter> itemTargets = new List<BattleCharacter>();
        public readonly List<GameObject> targetMarkers = new List<GameObject>();
        readonly List<PlayerCharacter> candidates = new List<PlayerCharacter>();
        // Whether each party combatant could be tapped before the use began. In a room a member's tap
        // target is the touch item its ring and health widget answer, so the end of a use gives each its
        // own state back rather than leaving every member untappable until the next battle.
        readonly Dictionary<BattleCharacter, bool> targetableBefore = new Dictionary<BattleCharacter, bool>();
        bool itemMenuHooked;
        bool cancelHooked;
        bool itemActionRunning;
        public event Action ItemUseStarted;
        public event Action ItemUseFinished;

        void HookItemMenu(bool hook)
        {
            if (hook && !itemMenuHooked)
                BattleMenuTrigger.MenuChoiceMade += UseItem;
            else if (!hook && itemMenuHooked)
                BattleMenuTrigger.MenuChoiceMade -= UseItem;
            itemMenuHooked = hook;
        }

        public void UseItem(PlayerCharacter member, IAction action) { BeginItemUse(member, action, false); }

        public void UseItemWithCancel(PlayerCharacter member, IAction action) { BeginItemUse(member, action, true); }

        public void BeginItemUse(PlayerCharacter member, IAction action, bool cancellable)
        {
            if (!member || action == null)
                return;
            AddBlock(this);
            itemTargets.Clear();
            candidates.Clear();
            itemUser = member;
            pendingItem = action;
            RememberTargetable();
            if (action.TargetGroup == 0)
            {
                itemTargets.Add(member.GetCombatant());
                ApplyItem();
                return;
            }
            if (action.TargetSide == 1)
            {
                foreach (PlayerCharacter other in party)
                {
                    BattleCharacter combatant = other ? other.GetCombatant() : null;
                    if (combatant && (action.TargetGroup == 2 || combatant.combatFlags.active))
                        itemTargets.Add(combatant);
                }
                ApplyItem();
                return;
            }
            foreach (PlayerCharacter other in party)
            {
                BattleCharacter combatant = other ? other.GetCombatant() : null;
                if (!combatant || other == member || !combatant.gameObject.activeInHierarchy ||
                    !combatant.combatFlags.active)
                    continue;
                candidates.Add(other);
                if (other.touchItem)
                    other.touchItem.OnDownUIItem += OnTargetTapped;
                combatant.SetTargetable(true);
                ShowTargetMarker(other, combatant);
                if (other.healthTap)
                {
                    other.healthTap.Tapped += OnGemTapped;
                    other.healthTap.ShowUntilHidden();
                }
            }
            CameraRig rig = CameraRig.GetInstance();
            bool canCancel = cancellable && rig && rig.cancelButton;
            if (canCancel)
            {
                rig.cancelButton.OnDown += CancelItemUse;
                cancelHooked = true;
            }
            // Nothing to tap and no way to cancel would hold the block for good.
            if (candidates.Count == 0 && !canCancel)
                CancelItemUse();
        }

        void RememberTargetable()
        {
            // A use begun while another still waits for its target keeps the states from before the first.
            if (targetableBefore.Count > 0)
                return;
            foreach (PlayerCharacter member in party)
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (combatant && !targetableBefore.ContainsKey(combatant))
                    targetableBefore.Add(combatant, combatant.IsTargetable());
            }
        }

        void ShowTargetMarker(PlayerCharacter member, BattleCharacter combatant)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject marker = pool ? pool.Spawn(kTargetMarkerPrefab, false, combatant.GetHeadPosition(), true) : null;
            if (!marker)
                return;
            marker.transform.SetParent(member.transform, true);
            TargetMarker shown = marker.GetComponent<TargetMarker>();
            if (shown)
                shown.Show();
            targetMarkers.Add(marker);
        }

        public bool IsChoosingTarget() { return candidates.Count > 0 || cancelHooked; }

        // A use waits for its target or its move is running.
        public bool IsUsingItem() { return itemActionRunning || IsChoosingTarget(); }

        void OnTargetTapped(sp2dUIItem tapped)
        {
            BattleCharacter combatant = tapped ? tapped.GetComponentInParent<BattleCharacter>() : null;
            if (!combatant)
                return;
            itemTargets.Add(combatant);
            ApplyItem();
        }

        void OnGemTapped(GemHealthTap tap)
        {
            BattleCharacter combatant = tap && tap.member ? tap.member.GetCombatant() : null;
            if (!combatant)
                return;
            itemTargets.Add(combatant);
            ApplyItem();
        }

        public void CancelItemUse()
        {
            itemTargets.Clear();
            EndTargeting();
        }

        void EndTargeting()
        {
            foreach (PlayerCharacter member in party)
            {
                if (member && member.touchItem)
                    member.touchItem.OnDownUIItem -= OnTargetTapped;
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                bool before;
                if (combatant)
                    combatant.SetTargetable(targetableBefore.TryGetValue(combatant, out before) && before);
            }
            targetableBefore.Clear();
            foreach (PlayerCharacter member in candidates)
                if (member && member.healthTap)
                {
                    member.healthTap.Tapped -= OnGemTapped;
                    member.healthTap.remaining = 0f;
                }
            candidates.Clear();
            foreach (GameObject marker in targetMarkers)
                if (marker)
                    ObjectPool.DespawnStatic(marker, false);
            targetMarkers.Clear();
            CameraRig rig = CameraRig.GetInstance();
            if (cancelHooked && rig && rig.cancelButton)
                rig.cancelButton.OnDown -= CancelItemUse;
            cancelHooked = false;
            RemoveBlock(this);
        }

        void ApplyItem()
        {
            Item item = pendingItem as Item;
            if (item)
                InventoryState.GetActive().UseItem(item);
            EndTargeting();
            ObjectPool pool = ObjectPool.GetInstance();
            NorvoEngine.Object prefab = pendingItem.ActionPrefab;
            GameObject spawned = pool && prefab ? pool.Spawn(prefab.name, false, Vector3.zero, true) : null;
            BattleAction action = spawned ? spawned.GetComponent<BattleAction>() : null;
            if (!action)
            {
                Debug.LogError("ExplorationManager: no action object for the item " + pendingItem.Title);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return;
            }
            action.Begin(itemUser ? itemUser.GetCombatant() : null, new List<BattleCharacter>(itemTargets), null,
                         pendingItem);
            StartCoroutine(RunItemAction(action));
        }

        IEnumerator RunItemAction(BattleAction action)
        {
            AddBlock(this);
            RoomArrivalTrigger.WorldBusy = true;
            itemActionRunning = true;
            Raise(ItemUseStarted);
            IEnumerator run = action.Perform();
            while (run.MoveNext())
                yield return run.Current;
            action.Finish();
            ObjectPool.DespawnStatic(action.gameObject, false);
            RemoveBlock(this);
            RoomArrivalTrigger.WorldBusy = false;
            itemActionRunning = false;
            Raise(ItemUseFinished);
        }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}

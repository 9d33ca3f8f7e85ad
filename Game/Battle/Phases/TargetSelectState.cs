using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // State 4: decides whom the chosen action affects, lets the player tap one target when it needs one,
    // pays (an item from the inventory, an ability its points) and hands over to the action run (state 5).
    // The back button returns to state 3 unpaid. An action whose prefab holds no BattleAction is refused
    // before anything is paid. The base of the scripted target phases.
    public class TargetSelectState : BattlePhase
    {
        public const int kAutomaticMode = 1; // every character of the group, no tap
        public const int kPartyGroup = 1; // party members other than the actor
        public const int kWholePartyGroup = 2;
        public const int kEveryoneGroup = 3; // tapping: the enemies on the field
        public const int kKnockedOutGroup = 4;
        // State-mask bits that let a character in a special state be a target.
        public const int kAllowStateA = 4;
        public const int kAllowStateB = 2;
        public const int kAllowStateC = 8;
        public const string kTextTable = "Battle";
        public const string kRefusalKey = "TargetRefused";
        public const float kRefusalSeconds = 2.0f;
        static readonly string[] kExcludedTextKeys = {"TargetInStateA", "TargetInStateB", "TargetInStateC"};

        protected PlayerCharacter actor;
        protected IAction action;
        protected readonly List<SelectionMarker> markers = new List<SelectionMarker>();
        protected readonly List<BattleCharacter> targets = new List<BattleCharacter>();
        // The action run's arguments, read when it is entered.
        readonly object[] runArgs = new object[3];
        readonly List<sp2dUIItem> tapItems = new List<sp2dUIItem>();
        // The tap and cancel handlers, made once: every target selection subscribes them anew.
        Action<sp2dUIItem> targetTapped;
        Action cancel;
        sp2dUIItem backButton;
        int itemsUsed;

        public override BattleState GetState() { return BattleState.TargetSelect; }

        public int ItemsUsed { get { return itemsUsed; } }
        public List<BattleCharacter> GetTargets() { return targets; }
        public List<SelectionMarker> GetMarkers() { return markers; }

        // The special states: A the first pose flag, B the second, C guarded.
        static bool InStateA(BattleCharacter c) { return c.combatFlags.modeA; }
        static bool InStateB(BattleCharacter c) { return c.combatFlags.modeB; }
        static bool InStateC(BattleCharacter c) { return c.combatFlags.guarded; }

        // 0 when the mask allows the character, else 1, 2 or 3 for the first state that excludes it.
        public static int ExcludedBy(BattleCharacter c, int mask)
        {
            if (InStateA(c) && (mask & kAllowStateA) == 0)
                return 1;
            if (InStateB(c) && (mask & kAllowStateB) == 0)
                return 2;
            if (InStateC(c) && (mask & kAllowStateC) == 0)
                return 3;
            return 0;
        }

        static bool OnField(BattleCharacter c) { return c.combatFlags.active; }
        static bool KnockedOut(BattleCharacter c) { return c.stats && c.stats.values.currentHP == 0; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            targets.Clear(); // the action run that had the list is over
            actor = Arg<PlayerCharacter>(args, 0);
            action = args.Length > 1 ? args[1] as IAction : null;
            BattleCharacter actorCharacter = actor ? actor.GetCombatant() : null;
            if (!actorCharacter || action == null)
            {
                Debug.LogError("TargetSelectState: entered without a member and an action");
                controller.SetState(BattleState.PlayerCommand, new object[] {true});
                return;
            }
            int group = action.TargetGroup;
            if (action.TargetSide == kAutomaticMode)
            {
                FillAutomatic(group);
                if (targets.Count == 0 && !IsPartyGroup(group))
                {
                    // Every enemy is out of the move's reach: it is refused unpaid, the member keeps its turn.
                    ShowRefusal(FirstExclusion(action.TargetFilter));
                    controller.SetState(BattleState.PlayerCommand, new object[] {true});
                    return;
                }
                Execute();
                return;
            }
            if (group != kPartyGroup && group != kEveryoneGroup && group != kKnockedOutGroup)
            {
                targets.Add(actorCharacter);
                Execute();
                return;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            if (group == kEveryoneGroup)
            {
                foreach (BattleCharacter enemy in controller.Enemies)
                {
                    if (!enemy || !OnField(enemy))
                        continue;
                    SelectionMarker marker = AddMarker(pool, enemy);
                    if (marker && ExcludedBy(enemy, action.TargetFilter) != 0)
                        marker.SetActive(false);
                    ListenForTap(enemy);
                    HealthBarHost host = enemy.GetComponent<HealthBarHost>();
                    if (host)
                        host.ShowBar();
                }
            }
            else
            {
                foreach (BattleCharacter member in controller.PartyCombatants)
                {
                    if (!member || member == actorCharacter)
                        continue;
                    bool candidate = group == kPartyGroup ? OnField(member)
                                                          : OnField(member) || member.combatFlags.knockedOut;
                    if (!candidate)
                        continue;
                    SelectionMarker marker = AddMarker(pool, member);
                    bool tappable = group == kPartyGroup ? !KnockedOut(member) : KnockedOut(member);
                    if (tappable)
                        ListenForTap(member);
                    else if (marker)
                        marker.SetActive(false);
                }
            }
            CameraRig rig = CameraRig.GetInstance();
            backButton = rig ? rig.cancelButton : null;
            if (backButton)
                backButton.OnDown += cancel ?? (cancel = Cancel);
        }

        static bool IsPartyGroup(int group)
        {
            return group == kWholePartyGroup || group == kPartyGroup || group == kKnockedOutGroup;
        }

        int FirstExclusion(int mask)
        {
            foreach (BattleCharacter enemy in controller.Enemies)
            {
                int excluded = enemy ? ExcludedBy(enemy, mask) : 0;
                if (excluded != 0)
                    return excluded;
            }
            return 0;
        }

        static void ShowRefusal(int excluded)
        {
            EffectsPresenter presenter = excluded != 0 ? EffectsPresenter.GetInstance() : null;
            if (presenter)
                presenter.ShowText(Flow.Language.GetText(kExcludedTextKeys[excluded - 1], kTextTable), 7,
                                   new Vector3(0f, 10f, 0f), kRefusalSeconds, true, kRefusalKey);
        }

        void FillAutomatic(int group)
        {
            if (IsPartyGroup(group))
            {
                foreach (BattleCharacter member in controller.PartyCombatants)
                    if (member && (group == kWholePartyGroup ||
                                   (OnField(member) && (group == kPartyGroup || KnockedOut(member)))))
                        targets.Add(member);
                return;
            }
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy && ExcludedBy(enemy, action.TargetFilter) == 0)
                    targets.Add(enemy);
        }

        SelectionMarker AddMarker(ObjectPool pool, BattleCharacter character)
        {
            SelectionMarker marker = PlayerCommandState.SpawnMarker(pool, character);
            if (marker)
                markers.Add(marker);
            return marker;
        }

        void ListenForTap(BattleCharacter character)
        {
            sp2dUIItem item = character.GetComponentInChildren<sp2dUIItem>();
            if (!item)
                return;
            item.OnDownUIItem += targetTapped ?? (targetTapped = OnTargetTapped);
            tapItems.Add(item);
        }

        public virtual void OnTargetTapped(sp2dUIItem item)
        {
            BattleCharacter character = item ? item.GetComponentInParent<BattleCharacter>() : null;
            if (!character)
                return;
            int excluded = ExcludedBy(character, action.TargetFilter);
            if (excluded != 0)
            {
                ShowRefusal(excluded);
                return;
            }
            targets.Add(character);
            Execute();
        }

        // The prefab is checked first, so that a broken action costs neither points nor the item.
        public virtual void Execute()
        {
            if (!HasActionPrefab(action))
            {
                Debug.LogError("TargetSelectState: the action " + action.ActionName +
                               " has no prefab with a BattleAction; nothing is paid");
                targets.Clear();
                controller.SetState(BattleState.PlayerCommand, new object[] {true});
                return;
            }
            Item item = action as Item;
            if (item)
            {
                InventoryState.GetActive().RemoveItems(item, 1, true);
                controller.ItemUsedThisRound = true;
                ++itemsUsed;
            }
            else
            {
                BattleCharacter character = actor.GetCombatant();
                controller.SpendPartyPoints(character ? character.GetAbilityCost(action) : action.PartyPointCost);
                controller.SetAbilityCostModifier(0);
            }
            runArgs[0] = actor;
            runArgs[1] = action;
            runArgs[2] = targets;
            controller.SetState(BattleState.ActionRun, runArgs);
        }

        static bool HasActionPrefab(IAction chosen)
        {
            GameObject prefab = chosen != null ? chosen.ActionPrefab as GameObject : null;
            if (!prefab)
                return false;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject pooled = pool ? pool.GetPrefab(ObjectPool.PrefabNameOf(prefab)) : null;
            return (pooled ? pooled : prefab).GetComponent<BattleAction>();
        }

        public virtual void Cancel()
        {
            targets.Clear();
            controller.SetState(BattleState.PlayerCommand, new object[] {true});
        }

        public override void Exit()
        {
            PlayerCommandState.ReturnMarkers(markers);
            foreach (BattleCharacter enemy in controller ? controller.Enemies : new List<BattleCharacter>())
            {
                HealthBarHost host = enemy ? enemy.GetComponent<HealthBarHost>() : null;
                if (host)
                    host.HideBar();
            }
            foreach (sp2dUIItem item in tapItems)
                if (item)
                    item.OnDownUIItem -= targetTapped;
            tapItems.Clear();
            if (backButton)
                backButton.OnDown -= cancel;
            backButton = null;
        }
    }
}

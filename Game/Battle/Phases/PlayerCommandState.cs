using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // State 3: the party's turn. The player opens a member's command menu and picks an action, which goes
    // on to target selection (state 4), or ends the turn (state 7). Entered without arguments it starts a
    // fresh turn; entered again after an action or a cancelled target choice (any argument) it raises
    // nothing. An int first argument (the action run's member index) marks that member as having acted:
    // a member acts once a turn, so its marker turns inactive and its menu no longer opens until the
    // next turn. Every subscription made in Enter is removed in Exit. The base of the scripted command
    // phases.
    public class PlayerCommandState : BattlePhase
    {
        public const string kMarkerPrefab = "SelectionMarker";
        public const int kPointsLeftLook = 1; // end-turn button: normal look, touch item on
        public const int kNoPointsLook = 2; // the other look, touch item off

        protected PlayerCharacter selectedMember;
        protected IAction selectedAction;
        protected readonly List<SelectionMarker> readyMarkers = new List<SelectionMarker>();
        sp2dUIItem endTurnItem;
        readonly Action<PlayerCharacter> openedHandler;
        readonly Action<PlayerCharacter, IAction> choiceHandler;
        readonly Action closedHandler;
        readonly Action endTurnHandler;
        readonly Action<int> pointsHandler;
        int endTurnLook;

        public PlayerCommandState()
        {
            openedHandler = m => OnMenuOpened(m);
            choiceHandler = (m, a) => OnMenuChoiceMade(m, a);
            closedHandler = () => OnMenuClosed(selectedMember);
            endTurnHandler = () => EndTurn();
            pointsHandler = OnPointsChanged;
        }

        // The target choice's arguments, read when it is entered.
        readonly object[] targetArgs = new object[2];

        public override BattleState GetState() { return BattleState.PlayerCommand; }

        public List<SelectionMarker> GetReadyMarkers() { return readyMarkers; }
        public PlayerCharacter GetSelectedMember() { return selectedMember; }
        public int GetEndTurnLook() { return endTurnLook; }

        // Either flag keeps a character from acting.
        public static bool CannotAct(BattleCharacter character)
        {
            return !character || character.combatFlags.impaired || !character.combatFlags.active;
        }

        public bool CanAct(PlayerCharacter member)
        {
            return member && !member.acted && !CannotAct(member.GetCombatant());
        }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (args.Length == 0)
                controller.RaisePartyTurnStarted();
            else if (args[0] is int)
                MarkActed((int)args[0]);
            selectedMember = null;
            ShowEndTurnButton();
            controller.PartyPointsChanged += pointsHandler;
            OnPointsChanged(controller.PartyPoints);
            if (AllActed())
            {
                EndTurn();
                return;
            }
            PlaceReadyMarkers();
            SetEnemyBarsOnTap(true);
            BattleMenuTrigger.MenuOpened += openedHandler;
            BattleMenuTrigger.MenuChoiceMade += choiceHandler;
            BattleMenuTrigger.MenuClosed += closedHandler;
            BattleMenuTrigger.SetMenusEnabled(true);
        }

        void SetEnemyBarsOnTap(bool shown)
        {
            foreach (BattleCharacter enemy in controller.Enemies)
            {
                HealthBarHost host = enemy ? enemy.GetComponent<HealthBarHost>() : null;
                if (host)
                    host.showOnTap = shown;
            }
        }

        void MarkActed(int index)
        {
            if (index >= 0 && index < controller.Party.Count && controller.Party[index])
                controller.Party[index].acted = true;
        }

        bool AllActed()
        {
            foreach (PlayerCharacter member in controller.Party)
                if (member && !member.acted)
                    return false;
            return true;
        }

        void ShowEndTurnButton()
        {
            BattleHud hud = controller.Hud;
            GameObject button = hud ? hud.endTurnButton : null;
            endTurnItem = button ? button.GetComponent<sp2dUIItem>() : null;
            if (!button)
                return;
            button.SetActive(true);
            if (endTurnItem)
                endTurnItem.OnClick += endTurnHandler;
        }

        void PlaceReadyMarkers()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            foreach (PlayerCharacter member in controller.Party)
            {
                BattleCharacter character = member ? member.GetCombatant() : null;
                if (!character || CannotAct(character))
                    continue;
                SelectionMarker marker = SpawnMarker(pool, character);
                if (!marker)
                    continue;
                readyMarkers.Add(marker);
                if (member.acted || (character.stats && character.stats.values.currentHP == 0))
                    marker.SetActive(false);
            }
        }

        // A pooled marker over the character, parented to it; null (logged) when the pool has none.
        public static SelectionMarker SpawnMarker(ObjectPool pool, BattleCharacter character)
        {
            GameObject spawned = pool ? pool.Spawn(kMarkerPrefab, false, character.GetHeadPosition(), true) : null;
            SelectionMarker marker = spawned ? spawned.GetComponent<SelectionMarker>() : null;
            if (!marker)
            {
                Debug.LogError("Battle: the pool has no " + kMarkerPrefab);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return null;
            }
            marker.transform.position = character.GetHeadPosition();
            marker.transform.SetParent(character.transform, true);
            return marker;
        }

        // Active look, no rotation, back to the pool.
        public static void ReturnMarkers(List<SelectionMarker> markers)
        {
            foreach (SelectionMarker marker in markers)
            {
                if (!marker)
                    continue;
                marker.SetActive(true);
                marker.transform.rotation = Quaternion.identity;
                ObjectPool.DespawnStatic(marker.gameObject, false);
            }
            markers.Clear();
        }

        public void OnPointsChanged(int points)
        {
            endTurnLook = points != 0 ? kPointsLeftLook : kNoPointsLook;
            BattleHud hud = controller ? controller.Hud : null;
            GameObject button = hud ? hud.endTurnButton : null;
            if (!button)
                return;
            sp2dUIMultiStateToggleButton look = button.GetComponent<sp2dUIMultiStateToggleButton>();
            if (look)
                look.Index = endTurnLook - 1;
            sp2dUIItem item = button.GetComponent<sp2dUIItem>();
            if (item)
                item.enabled = endTurnLook == kPointsLeftLook;
        }

        public virtual void OnMenuOpened(PlayerCharacter member)
        {
            selectedMember = member;
            if (!CanAct(member))
            {
                BattleMenuTrigger.CloseCurrentMenu();
                selectedMember = null;
                return;
            }
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && controller.menuOpenSound)
                sounds.PlayClip(controller.menuOpenSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            foreach (SelectionMarker marker in readyMarkers)
                if (marker)
                    marker.gameObject.SetActive(false);
        }

        public virtual void OnMenuClosed(PlayerCharacter member)
        {
            if (!selectedMember)
                return;
            selectedMember = null;
            foreach (SelectionMarker marker in readyMarkers)
                if (marker)
                    marker.gameObject.SetActive(true);
        }

        public virtual void OnMenuChoiceMade(PlayerCharacter member, IAction action)
        {
            BattleCharacter character = member ? member.GetCombatant() : null;
            if (action == null || !character || !CanAct(member))
                return;
            if (controller.PartyPoints < character.GetAbilityCost(action))
                return;
            if (!action.ActionPrefab)
                return;
            selectedMember = member;
            selectedAction = action;
            targetArgs[0] = member;
            targetArgs[1] = action;
            controller.SetState(BattleState.TargetSelect, targetArgs);
        }

        public virtual void EndTurn()
        {
            BattleMenuTrigger.CloseCurrentMenu();
            foreach (PlayerCharacter member in controller.Party)
                if (member)
                    member.acted = false;
            controller.SetState(BattleState.TurnSwitch, null);
        }

        public override void Exit()
        {
            BattleMenuTrigger.SetMenusEnabled(false);
            ReturnMarkers(readyMarkers);
            if (controller)
                SetEnemyBarsOnTap(false);
            BattleMenuTrigger.MenuOpened -= openedHandler;
            BattleMenuTrigger.MenuChoiceMade -= choiceHandler;
            BattleMenuTrigger.MenuClosed -= closedHandler;
            if (controller)
                controller.PartyPointsChanged -= pointsHandler;
            BattleHud hud = controller ? controller.Hud : null;
            if (hud && hud.endTurnButton)
                hud.endTurnButton.SetActive(false);
            if (endTurnItem)
                endTurnItem.OnClick -= endTurnHandler;
            endTurnItem = null;
        }
    }
}

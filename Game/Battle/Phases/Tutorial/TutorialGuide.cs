using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // What the tutorial phases share: guiding one party member (the other ready markers go back to the
    // pool), playing the tutorial battle's scenes, and keeping the other members from being targeted.
    public static class TutorialGuide
    {
        // False once a nested state change inside the base Enter has left the phase.
        public static bool IsCurrent(BattleController controller, IBattleState phase)
        {
            return controller && controller.CurrentState == phase.GetState() &&
                   controller.GetActivePhase(phase.GetState()) == phase;
        }

        // Finds the member, hides the end-turn button and keeps only the member's own marker, visible or
        // deactivated. A missing member is logged and leaves every marker in place.
        public static PlayerCharacter GuideMember(BattleController controller, Character character,
                                                  List<SelectionMarker> markers, bool keepVisible)
        {
            PlayerCharacter member = controller.FindPartyMember(character);
            SetEndTurnShown(controller, false);
            if (!member)
            {
                Debug.LogError("Tutorial: no party member " + character + " to guide");
                return null;
            }
            KeepMarkerOf(member.transform, markers);
            if (!keepVisible)
                foreach (SelectionMarker marker in markers)
                    if (marker)
                        marker.gameObject.SetActive(false);
            return member;
        }

        public static void KeepMarkerOf(Transform owner, List<SelectionMarker> markers)
        {
            for (int i = markers.Count - 1; i >= 0; --i)
            {
                SelectionMarker marker = markers[i];
                if (marker && marker.transform.parent == owner)
                    continue;
                if (marker)
                {
                    marker.SetActive(true);
                    ObjectPool.DespawnStatic(marker.gameObject, false);
                }
                markers.RemoveAt(i);
            }
        }

        public static void ShowMarkers(List<SelectionMarker> markers, bool shown)
        {
            foreach (SelectionMarker marker in markers)
                if (marker)
                    marker.gameObject.SetActive(shown);
        }

        public static void SetEndTurnShown(BattleController controller, bool shown)
        {
            BattleHud hud = controller ? controller.Hud : null;
            if (hud && hud.endTurnButton)
                hud.endTurnButton.SetActive(shown);
        }

        // True, once it is closed again, for a menu opened on another member than the guided one.
        public static bool RefuseMenu(PlayerCharacter guided, PlayerCharacter opened)
        {
            if (!guided || opened == guided)
                return false;
            BattleMenuTrigger.CloseCurrentMenu();
            return true;
        }

        // True for the guided action: its button's hint and pointer go.
        public static bool TakeGuidedChoice(IAction chosen, string actionName)
        {
            if (chosen == null || chosen.ActionName != actionName)
                return false;
            TutorialHints.Hide(2);
            TutorialHints.Unpoint();
            return true;
        }

        public static Transform TransformOf(Component component) { return component ? component.transform : null; }

        // The tutorial battle's next scene; without a running tutorial there is none.
        public static IEnumerator PlayNextScene(BattleController controller)
        {
            TutorialBattleEvent tutorial = TutorialBattleEvent.GetInstance();
            Conversation scene = tutorial ? tutorial.NextScene() : null;
            return PlayScene(controller, scene);
        }

        public static IEnumerator PlayScene(BattleController controller, Conversation scene)
        {
            if (scene == null)
            {
                Debug.LogWarning("Tutorial: no scene to play; the lesson goes on");
                yield break;
            }
            yield return controller.StartCoroutine(ConversationPlayer.Play(scene));
        }

        // Every party character other than the member; the ones switched off are remembered so that only
        // they are switched on again (the leader is never a target).
        public static void SetOthersTargetable(BattleController controller, PlayerCharacter member, bool targetable,
                                               List<BattleCharacter> switchedOff)
        {
            if (!targetable)
            {
                switchedOff.Clear();
                foreach (BattleCharacter character in controller.PartyCombatants)
                {
                    if (!character || (member && character == member.GetCombatant()) || !character.IsTargetable())
                        continue;
                    character.SetTargetable(false);
                    switchedOff.Add(character);
                }
                return;
            }
            foreach (BattleCharacter character in switchedOff)
                if (character)
                    character.SetTargetable(true);
            switchedOff.Clear();
        }
    }
}

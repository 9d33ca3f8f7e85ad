using NorvoEngine;
using Flow;
using World;

namespace Battle
{
    // The first lesson: only the guided member's menu opens, and only the named action is taken (the
    // stored action goes on in its place). Hints walk from the member to the action's button and back.
    public class GuidedActionState : PlayerCommandState
    {
        readonly Character member;
        readonly string actionName;
        readonly IAction action;
        PlayerCharacter guided;

        public GuidedActionState(Character member, string actionName, IAction action)
        {
            this.member = member;
            this.actionName = actionName;
            this.action = action;
        }

        public PlayerCharacter GetGuidedMember() { return guided; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            guided = TutorialGuide.GuideMember(controller, member, readyMarkers, true);
            TutorialHints.PointAtMember(1, TutorialHints.kOverMember, guided);
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (TutorialGuide.RefuseMenu(guided, opened))
                return;
            base.OnMenuOpened(opened);
            TutorialHints.PointAtAction(1, actionName);
        }

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            if (TutorialGuide.TakeGuidedChoice(chosen, actionName))
                base.OnMenuChoiceMade(chooser, action ?? chosen);
        }

        public override void OnMenuClosed(PlayerCharacter closed)
        {
            base.OnMenuClosed(closed);
            TutorialHints.Hide(2);
            TutorialHints.Unhighlight();
            if (controller.CurrentState != BattleState.PlayerCommand)
                return;
            TutorialHints.PointAtMember(1, TutorialHints.kOverMember, guided);
        }

        public override void Exit()
        {
            base.Exit();
            TutorialHints.HideGuided(1);
        }
    }
}

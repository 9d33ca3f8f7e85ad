using System.Collections;
using Flow;
using World;

namespace Battle
{
    // A scene first, with the menus off; then only the guided member's menu and only the named action.
    // The member's hint is H3 here and H6 in the substitute lesson.
    public class SceneGuidedActionState : PlayerCommandState
    {
        readonly Character member;
        readonly string actionName;
        protected IAction substitute;
        protected int memberHint = 3;
        protected NorvoEngine.Vector3 closedPointer = TutorialHints.kOverMemberLow;
        PlayerCharacter guided;

        public SceneGuidedActionState(Character member, string actionName)
        {
            this.member = member;
            this.actionName = actionName;
        }

        public PlayerCharacter GetGuidedMember() { return guided; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            guided = TutorialGuide.GuideMember(controller, member, readyMarkers, false);
            BattleMenuTrigger.SetMenusEnabled(false);
            Run(SceneRoutine());
        }

        IEnumerator SceneRoutine()
        {
            yield return controller.StartCoroutine(TutorialGuide.PlayNextScene(controller));
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            TutorialGuide.ShowMarkers(readyMarkers, true);
            BattleMenuTrigger.SetMenusEnabled(true);
            TutorialHints.PointAtMember(memberHint, TutorialHints.kOverMemberLow, guided);
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (TutorialGuide.RefuseMenu(guided, opened))
                return;
            base.OnMenuOpened(opened);
            TutorialHints.PointAtAction(memberHint, actionName);
        }

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            if (TutorialGuide.TakeGuidedChoice(chosen, actionName))
                base.OnMenuChoiceMade(chooser, substitute ?? chosen);
        }

        public override void OnMenuClosed(PlayerCharacter closed)
        {
            base.OnMenuClosed(closed);
            TutorialHints.Hide(2);
            if (controller.CurrentState != BattleState.PlayerCommand)
                return;
            TutorialHints.PointAtMember(memberHint, closedPointer, guided);
        }

        public override void Exit()
        {
            base.Exit();
            TutorialHints.HideGuided(memberHint);
        }
    }
}

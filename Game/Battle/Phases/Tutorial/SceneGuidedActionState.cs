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
            TutorialHints.Show(memberHint);
            TutorialHints.Point(TutorialHints.kOverMemberLow, TutorialGuide.TransformOf(guided));
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (guided && opened != guided)
            {
                BattleMenuTrigger.CloseCurrentMenu();
                return;
            }
            base.OnMenuOpened(opened);
            TutorialHints.Hide(memberHint);
            TutorialHints.Unpoint();
            TutorialHints.Show(2);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialHints.ButtonOf(actionName));
        }

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            if (chosen == null || chosen.ActionName != actionName)
                return;
            TutorialHints.Hide(2);
            TutorialHints.Unpoint();
            base.OnMenuChoiceMade(chooser, substitute ?? chosen);
        }

        public override void OnMenuClosed(PlayerCharacter closed)
        {
            base.OnMenuClosed(closed);
            TutorialHints.Hide(2);
            if (controller.CurrentState != BattleState.PlayerCommand)
                return;
            TutorialHints.Show(memberHint);
            TutorialHints.Point(closedPointer, TutorialGuide.TransformOf(guided));
        }

        public override void Exit()
        {
            base.Exit();
            TutorialHints.Hide(memberHint);
            TutorialHints.Hide(2);
            TutorialHints.Unpoint();
        }
    }
}

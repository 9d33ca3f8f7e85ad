using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The menu lesson: after its scene only the Hero's menu opens, it cannot be closed, only the lesson's
    // action is enabled and no other party member can be targeted.
    public class MenuLessonState : PlayerCommandState
    {
        public const string kLessonActionName = "Attack";
        public const float kBeforeScene = 1.0f;
        readonly Conversation scene;
        readonly List<BattleCharacter> untargetable = new List<BattleCharacter>();
        PlayerCharacter guided;

        public MenuLessonState(Conversation scene) { this.scene = scene; }

        public PlayerCharacter GetGuidedMember() { return guided; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            BattleMenuTrigger.SetMenusEnabled(false);
            guided = TutorialGuide.GuideMember(controller, Character.Hero, readyMarkers, false);
            Run(LessonRoutine());
        }

        IEnumerator LessonRoutine()
        {
            yield return new WaitForSeconds(kBeforeScene);
            yield return controller.StartCoroutine(TutorialGuide.PlayScene(controller, scene));
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            TutorialGuide.ShowMarkers(readyMarkers, true);
            BattleMenuTrigger.SetMenusEnabled(true);
            TutorialHints.Show(1);
            TutorialHints.Point(TutorialHints.kOverMember, TutorialGuide.TransformOf(guided));
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (guided && opened != guided)
            {
                BattleMenuTrigger.CloseCurrentMenu();
                return;
            }
            base.OnMenuOpened(opened);
            BattleMenuTrigger.SetMenuClosable(false);
            TutorialGuide.SetOthersTargetable(controller, guided, false, untargetable);
            BattleMenuTrigger.SetButtonsEnabledExceptNames(false, new List<string> {kLessonActionName});
            TutorialHints.Hide(1);
            TutorialHints.Unpoint();
            TutorialHints.Show(9);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialHints.ButtonOf(kLessonActionName));
        }

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            TutorialHints.Hide(9);
            TutorialHints.Unpoint();
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.CloseCurrentMenu();
            base.OnMenuChoiceMade(chooser, chosen);
        }

        public override void Exit()
        {
            base.Exit();
            if (controller)
                TutorialGuide.SetOthersTargetable(controller, guided, true, untargetable);
        }
    }
}

using System.Collections;

namespace Battle
{
    // The turn opens with the tutorial's next scene, menus and markers held back until it ends; after it
    // the ordinary command phase takes over.
    public class TutorialSceneCommandState : PlayerCommandState
    {
        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            TutorialGuide.SetEndTurnShown(controller, false);
            TutorialGuide.ShowMarkers(readyMarkers, false);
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
            TutorialGuide.SetEndTurnShown(controller, true);
            controller.RestorePhase(BattleState.PlayerCommand);
        }
    }
}

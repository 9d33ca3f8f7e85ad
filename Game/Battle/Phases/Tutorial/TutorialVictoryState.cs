using System.Collections;

namespace Battle
{
    // The won tutorial plays its next scene before the wrap-up.
    public class TutorialVictoryState : VictoryState
    {
        public override void FinishBattle() { Run(SceneThenFinish()); }

        IEnumerator SceneThenFinish()
        {
            yield return controller.StartCoroutine(TutorialGuide.PlayNextScene(controller));
            base.FinishBattle();
        }
    }
}

using NorvoEngine;
using World;

namespace Battle
{
    // The ordinary target choice with a hint and the pointer at the screen layers' place.
    public class HintedTargetState : TargetSelectState
    {
        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            TutorialHints.Show(8);
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            ScreenLayers layers = ScreenLayers.Instance;
            if (presenter)
                presenter.ShowEffectB(1, layers ? layers.transform.position : Vector3.zero, null, 1, 1.0f,
                                      TutorialHints.kPointerLayer);
        }

        public override void Exit()
        {
            base.Exit();
            TutorialHints.Hide(8);
            TutorialHints.Unpoint();
        }
    }
}

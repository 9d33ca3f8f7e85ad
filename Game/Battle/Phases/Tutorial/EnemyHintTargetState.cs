using NorvoEngine;
using World;

namespace Battle
{
    // Points at the first enemy to teach touching it; there is no going back.
    public class EnemyHintTargetState : TargetSelectState
    {
        static readonly Vector3 kOverEnemy = new Vector3(-7f, 57f, 0f);

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            TutorialHints.Show(8);
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            BattleCharacter first = controller.Enemies.Count > 0 ? controller.Enemies[0] : null;
            if (presenter && first)
                presenter.ShowEffectB(2, kOverEnemy, first.transform, 1, 1.0f, TutorialHints.kPointerLayer);
        }

        public override void Cancel() {}

        public override void Exit()
        {
            TutorialHints.Hide(8);
            TutorialHints.Unpoint();
            base.Exit();
        }
    }
}

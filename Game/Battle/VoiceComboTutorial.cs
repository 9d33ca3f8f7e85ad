namespace Battle
{
    // The voice combo that teaches the chained tap: at every chained blow, though not at the finisher's,
    // game time stops with an instruction until the player taps, and that tap answers the window.
    public class VoiceComboTutorial : VoiceComboAbility
    {
        public const string kTextKey = "VoiceComboTap";

        protected bool frozen;

        public override void Begin(BattleCharacter user, System.Collections.Generic.List<BattleCharacter> targets,
                                   BattleController controller, IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            lenientTaps = true;
            frozen = false;
        }

        protected override void OnFrame(int frame)
        {
            bool landedBefore = BlowLanded();
            base.OnFrame(frame);
            if (!landedBefore && BlowLanded() && !finishing && !frozen)
            {
                frozen = true;
                TutorialFreeze.Freeze(kTextKey);
            }
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (frozen && TutorialFreeze.TapWanted())
                Unfreeze();
        }

        void Unfreeze()
        {
            frozen = false;
            TutorialFreeze.Resume();
        }

        // A move cut short must not leave game time stopped.
        protected override void OnFinish()
        {
            if (frozen)
                Unfreeze();
            base.OnFinish();
        }

        protected override void OnDisable()
        {
            if (frozen)
                Unfreeze();
            base.OnDisable();
        }

        public bool IsFrozen() { return frozen; }
    }
}

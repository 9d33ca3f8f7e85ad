using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The enemy strike that teaches the block: once per move, while the block star shrinks on the target,
    // game time stops with an instruction until the player taps, and that tap blocks. A target that cannot
    // block shows no star, and the move runs as a plain strike.
    public class StrikeTutorial : StrikeAction
    {
        public const string kTextKey = "StrikeBlockTap";
        const float kShrinkingBlue = 0.75f; // the star's inner sprite falls below this blue as it shrinks

        protected bool frozen;
        protected bool done;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            lenientTaps = true;
            frozen = done = false;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (!tapStar || done)
                return;
            if (!frozen && tapStar.gameObject.activeSelf && StarShrinking())
            {
                frozen = true;
                TutorialFreeze.Freeze(kTextKey);
            }
            if (frozen && TutorialFreeze.TapWanted())
                Unfreeze();
        }

        bool StarShrinking()
        {
            sp2dBaseSprite inner = tapStar.starSprite;
            return inner && inner.GetColor().b < kShrinkingBlue;
        }

        void Unfreeze()
        {
            frozen = false;
            done = true;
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
        public bool IsDone() { return done; }
    }
}

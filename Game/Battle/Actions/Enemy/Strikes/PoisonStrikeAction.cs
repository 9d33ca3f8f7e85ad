using Flow;
using NorvoEngine;

namespace Battle
{
    // A run-up strike whose unblocked blow poisons at a chance; it walks back and then faces as it did.
    public class PoisonStrikeAction : StrikeAction
    {
        public float chance = 0.5f;
        public int turns = 3;

        protected override void AfterBlow() { MaybeAddEffect(target, typeof(PoisonEffect), chance, turns); }

        protected override Coroutine ReturnHome()
        {
            if (!user.movement)
                return base.ReturnHome();
            return controller.StartCoroutine(user.movement.MoveToAndFace(homePosition, (Direction)savedDirection));
        }
    }
}

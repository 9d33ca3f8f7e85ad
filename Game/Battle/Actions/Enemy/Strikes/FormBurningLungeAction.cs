namespace Battle
{
    // The form enemy's lunge that sets the target alight at a chance, at one and a half times the power.
    public class FormBurningLungeAction : FormLungeStrikeAction
    {
        public float chance = 0.5f;
        public int turns = 3;

        public FormBurningLungeAction() { power = 1.5f; }

        protected override void AfterHit() { MaybeAddEffect(target, typeof(BurnEffect), chance, turns); }
    }
}

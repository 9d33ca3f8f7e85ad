namespace Battle
{
    // A gem party member: it breaks instead of dying, so its defeat leaves it on the field, and a restore
    // brings it back. For now what the battle controller uses.
    public class GemBC : BattleCharacter
    {
        // A broken gem stays where it is: no removal, no return to the pool.
        public override void Remove() {}

        public virtual void StartRestore()
        {
            StopSequence(false);
            if (animation)
                animation.PlayDefault(true);
        }
    }
}

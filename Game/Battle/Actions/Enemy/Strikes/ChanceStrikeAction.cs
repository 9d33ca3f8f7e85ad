namespace Battle
{
    // A run-up strike that carries a chance setting; it gives no effect of its own, so it strikes as
    // StrikeAction does.
    public class ChanceStrikeAction : StrikeAction
    {
        public float chance = 1.0f;
    }
}

namespace Battle
{
    // The rush combo with its blows at frames 20 and 13 and heavier shakes.
    public class HeavyRushComboAction : RushComboAction
    {
        public HeavyRushComboAction()
        {
            hitFrame = 20;
            secondHitFrame = 13;
            firstShakeStrength = 4f;
            secondShakeStrength = 4f;
        }
    }
}

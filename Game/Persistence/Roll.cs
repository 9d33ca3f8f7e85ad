using NorvoEngine;

namespace Persistence
{
    // A dice record: count dice of sides faces plus bonus. Throws draw from the engine's shared random
    // generator, so a seeded run throws the same.
    public class Roll
    {
        public int count;
        public int sides;
        public int bonus;

        public Roll(int count, int sides, int bonus)
        {
            this.count = count;
            this.sides = sides;
            this.bonus = bonus;
        }

        public int Throw() { return ThrowDice(count, sides, bonus); }

        // The sum of count uniform draws from 1 to sides, plus bonus, never below 0. A die of fewer than
        // one side adds nothing.
        public static int ThrowDice(int count, int sides, int bonus)
        {
            int sum = bonus;
            if (sides >= 1)
                for (int i = 0; i < count; ++i)
                    sum += NorvoEngine.Random.Range(1, sides + 1);
            else if (count > 0)
                Debug.LogError("Roll: a die needs at least one side, not " + sides);
            return sum < 0 ? 0 : sum;
        }
    }
}

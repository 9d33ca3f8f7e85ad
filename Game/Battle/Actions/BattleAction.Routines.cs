using NorvoEngine;

namespace Battle
{
    // What the enemy routines share: they take no target, only a user of their kind, and wait for the
    // kind's own transition to end.
    public partial class BattleAction
    {
        // False, with one error, when the user is missing or not of the kind the routine needs.
        protected bool CheckUser(bool kindOk, string need)
        {
            if (user && kindOk)
                return true;
            Debug.LogError(GetType().Name + " " + name + ": needs a user " + need);
            return false;
        }

        // To be yielded: ends when the sequence the user runs now has ended or been replaced.
        protected Coroutine WaitForUser()
        {
            BattleController runner = controller ? controller : BattleController.Instance;
            return runner && user ? runner.StartCoroutine(user.WaitForSequence()) : null;
        }

        // A summoned combatant's animation helper joins the level's registry of combatants.
        protected void RegisterCombatant(BattleCharacter summoned)
        {
            World.LevelLayout registry = controller ? controller.CombatantRegistry : null;
            if (registry && summoned.animationHelper)
                registry.combatantRegistry.Add(summoned.animationHelper);
        }
    }
}

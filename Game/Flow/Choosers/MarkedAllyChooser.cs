using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Marks an ally that is registered for marking and carries no marker yet; otherwise attacks.
    public class MarkedAllyChooser : EnemyActionChooser
    {
        public float probability = 0.5f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (Chance(probability))
            {
                foreach (BattleCharacter member in OwnSide(true))
                {
                    bool registered = member && AllyMarkAction.IsRegistered(member.name);
                    NorvoEngine.Debug.Log("MarkedAllyChooser: " + (member ? member.name : "none") +
                                          (registered ? " is registered for marking" : " is not registered for marking"));
                    if (registered && !member.GetComponent<EffectMarker>())
                        return On(EnemyActionNames.kMarkAlly, member);
                }
            }
            return Targeted(EnemyActionNames.kAttack, candidates);
        }
    }
}

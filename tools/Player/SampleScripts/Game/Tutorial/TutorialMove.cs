// The tutorial room's one move: a short wind-up, then a blow on every enemy target and a heal of 10 on
// every party target.
using System.Collections;
using Battle;
using NorvoEngine;

public class TutorialMove : BattleAction
{
    public const string kPrefabName = "TutorialMove";
    public const int kHeal = 10;
    const float kWindUp = 0.3f; // seconds

    public override IEnumerator Perform()
    {
        yield return new WaitForSeconds(kWindUp);
        foreach (BattleCharacter target in targets.ToArray())
        {
            if (!target)
                continue;
            if (target.IsEnemy() == user.IsEnemy())
                target.Heal(kHeal);
            else
                Attack(user, target, 1f, user.IsEnemy(), true);
        }
    }
}

// The encounter's one move: a short wind-up, a tap window as long as the standard one, then a blow on
// every target when it closes. A timely tap makes the party's blow land and blocks an enemy's.
using System.Collections;
using Battle;
using NorvoEngine;

public class EncounterStrike : BattleAction
{
    public const string kPrefabName = "EncounterStrike";
    const float kWindUp = 0.3f; // seconds before the window opens, so the tap that chose it is not early

    public override IEnumerator Perform()
    {
        bool enemyMove = user.IsEnemy();
        yield return new WaitForSeconds(kWindUp);
        OpenTapWindow(TapWindowLength, enemyMove);
        yield return new WaitForSeconds(TapWindowLength);
        foreach (BattleCharacter target in targets.ToArray())
            if (target)
                Attack(user, target, 1f, enemyMove, true);
    }
}

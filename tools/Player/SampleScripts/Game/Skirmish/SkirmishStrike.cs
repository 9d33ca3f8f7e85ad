// The skirmish's one move: a tap window as long as the standard one, then a blow on every target when it
// closes. An enemy's blow can be blocked by a timely tap.
using System.Collections;
using Battle;
using NorvoEngine;

public class SkirmishStrike : BattleAction
{
    public const string kPrefabName = "SkirmishStrike";

    public override IEnumerator Perform()
    {
        bool enemyMove = user.IsEnemy();
        OpenTapWindow(TapWindowLength, enemyMove);
        yield return new WaitForSeconds(TapWindowLength);
        foreach (BattleCharacter target in targets.ToArray())
            if (target)
                Attack(user, target, 1f, enemyMove, true);
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The party's attempt to run: everybody turns and runs, and a roll decides. Success asks the
    // controller to end the battle as escaped at its next step; failure turns everybody back the way they
    // faced and says so. The chance is fleeChance, plus 0.25 once the ability has a level (no more for
    // higher levels).
    public class FleeAction : BattleAction
    {
        public const string kRunClip = "Run";
        public const float kLevelBonus = 0.25f;
        public const string kFailureLine = "flee_failed";
        const int kFailureLineKind = 4;
        const float kRunSeconds = 1.0f;
        const float kFailurePause = 0.5f;

        public float fleeChance = 0.5f;
        public int abilityLevel;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            abilityLevel = user ? user.GetAbilityLevel(sourceAction) : 0;
        }

        public static float Threshold(float chance, int level) { return chance + (level >= 1 ? kLevelBonus : 0f); }

        public static bool Succeeds(float roll, float chance, int level) { return roll <= Threshold(chance, level); }

        public override IEnumerator Perform()
        {
            List<BattleCharacter> members = Members();
            foreach (BattleCharacter member in members)
            {
                if (member.facingSource)
                    member.facingSource.TurnAround();
                if (member.animation && member.animation.HasClip(kRunClip))
                    member.animation.Play(kRunClip, true, true, false);
            }
            yield return new WaitForSeconds(kRunSeconds);
            if (Succeeds(NorvoEngine.Random.value, fleeChance, abilityLevel))
            {
                if (controller)
                    controller.RequestEnd();
                yield break;
            }
            Vector3 middle = Vector3.zero;
            foreach (BattleCharacter member in members)
            {
                member.PlayIdle(true);
                middle += member.transform.position;
            }
            if (members.Count > 0)
                middle /= members.Count;
            World.ObjectPool pool = World.ObjectPool.GetInstance();
            Flow.DialogueBox box = pool && pool.HasPrefab(Flow.DialogueBox.kPrefabName)
                                       ? pool.SpawnAs<Flow.DialogueBox>(Flow.DialogueBox.kPrefabName, true)
                                       : null;
            if (box)
                box.ShowLine(kFailureLineKind, kFailureLine, middle);
            yield return new WaitForSeconds(kFailurePause);
            foreach (BattleCharacter member in members)
                if (member.facingSource)
                    member.facingSource.TurnAround();
        }

        List<BattleCharacter> Members()
        {
            var members = new List<BattleCharacter>();
            if (!controller)
                return members;
            foreach (PlayerCharacter member in controller.Party)
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (combatant)
                    members.Add(combatant);
            }
            return members;
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The party's escape: every member turns away and plays the escape clip, and after a second a roll
    // decides. Success asks the battle to end on request at its next step (it ends with result 3); either
    // way a random line shows at the party's mean position and everybody turns back to idle.
    public class EscapeAbility : BattleAction
    {
        public const string kEscapeClip = "Escape";
        public const float kLevelBonus = 0.25f;
        const float kRollDelay = 1f;
        const float kLineSeconds = 0.5f;
        const int kLinePortrait = 0;

        public float escapeChance = 0.5f;
        bool escaped;

        // The chance at an ability level: the bonus once, from level 1 on.
        public static float ChanceAt(float chance, int level) { return chance + (level >= 1 ? kLevelBonus : 0f); }

        public override IEnumerator Perform()
        {
            escaped = false;
            List<BattleCharacter> members = Members();
            foreach (BattleCharacter member in members)
            {
                if (member.facingSource)
                    member.facingSource.TurnAround();
                if (member.animation && member.animation.HasClip(kEscapeClip))
                    member.animation.Play(kEscapeClip, false, true, false);
            }
            yield return new WaitForSeconds(kRollDelay);
            int level = user ? user.GetAbilityLevel(sourceAction) : 0;
            escaped = NorvoEngine.Random.value < ChanceAt(escapeChance, level);
            if (escaped && controller)
                controller.RequestEnd();
            Vector3 middle = Vector3.zero;
            foreach (BattleCharacter member in members)
                middle += member.transform.position;
            if (members.Count > 0)
                middle /= members.Count;
            DialogueBox box = SpawnPooled<DialogueBox>(DialogueBox.kPrefabName);
            if (box)
                box.ShowRandomLine(kLinePortrait, middle);
            yield return new WaitForSeconds(kLineSeconds);
            foreach (BattleCharacter member in members)
            {
                if (member.facingSource)
                    member.facingSource.TurnAround();
                if (member.animation)
                    member.animation.PlayDefault(true);
            }
        }

        // The battle's party, or the user alone outside one.
        List<BattleCharacter> Members()
        {
            var members = new List<BattleCharacter>();
            if (controller)
                foreach (PlayerCharacter member in controller.Party)
                    if (member && member.GetCombatant())
                        members.Add(member.GetCombatant());
            if (members.Count == 0 && user)
                members.Add(user);
            return members;
        }

        public bool Escaped() { return escaped; }
    }
}

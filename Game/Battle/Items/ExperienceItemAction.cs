using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Awards experience to every party member under a pooled effect in front of the camera while the gems
    // of the party pulse; each level gained is shown over its member.
    public class ExperienceItemAction : ItemAction
    {
        public const string kEffectPrefab = "ExperienceEffect";
        const float kEffectDistance = 150f; // in front of the camera
        const float kPulsePeriod = 0.5f;
        const float kShowSeconds = 1f;
        static readonly Color pulseColour = new Color(25f / 255f, 220f / 255f, 1f, 1f);

        public int experience = -1; // -1: what each member lacks for its next level
        public readonly List<BattleCharacter> levelsShown = new List<BattleCharacter>();

        public override IEnumerator Perform() { return Run(Award()); }

        IEnumerator Award()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager || experience == 0 || experience < -1)
                yield break;
            levelsShown.Clear();
            GameObject effect = SpawnEffect();
            var pulses = new List<KeyValuePair<BattleCharacter, TintRequest>>();
            foreach (PlayerCharacter member in manager.party)
            {
                GemBC gem = member ? member.GetCombatant() as GemBC : null;
                if (gem)
                    pulses.Add(new KeyValuePair<BattleCharacter, TintRequest>(
                        gem, gem.PushTint(Color.white, pulseColour, kPulsePeriod)));
            }
            foreach (PlayerCharacter member in manager.party)
            {
                CharacterLevel level = member ? member.characterLevel : null;
                if (!level)
                    continue;
                level.LevelGained += OnLevelGained;
                level.AddXP(AmountFor(level));
                level.LevelGained -= OnLevelGained;
            }
            yield return new WaitForSeconds(kShowSeconds);
            foreach (KeyValuePair<BattleCharacter, TintRequest> pulse in pulses)
                if (pulse.Key)
                    pulse.Key.PopTintRequest(pulse.Value);
            if (effect)
                ObjectPool.DespawnStatic(effect, false);
        }

        // What the member gets: the amount, or with -1 exactly what it lacks for its next level.
        public int AmountFor(CharacterLevel level)
        {
            if (experience != -1)
                return experience;
            if (level.currentLevel == null)
                return 0;
            return Mathf.Max(0, level.currentLevel.xpEnd - level.progress.xp);
        }

        static GameObject SpawnEffect()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            Camera view = Camera.main;
            if (!pool || !view)
                return null;
            Vector3 at = view.transform.position + view.transform.forward * kEffectDistance;
            return pool.Spawn(kEffectPrefab, false, at, true);
        }

        void OnLevelGained(BattleCharacter character, int reached)
        {
            levelsShown.Add(character);
            if (character)
                character.PlayFixedClipSequence();
        }
    }
}

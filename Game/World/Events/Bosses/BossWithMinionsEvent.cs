using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using TimelineAnimation;

namespace World
{
    // The boss slides in from the side and roars, then its minions fade in from white: the first alone,
    // the others together after the story scene.
    public class BossWithMinionsEvent : BossEntranceEvent
    {
        public const int kMilestone = 2;

        public List<CharacterSpawnPoint> minionSpawns = new List<CharacterSpawnPoint>();
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public AudioClip bossMusic;
        public AudioClip roarSound;
        public AudioClip minionSound;
        public List<BattleCharacter> minions = new List<BattleCharacter>();

        protected override Vector3 BossPlace() { return SpawnPosition(bossSpawn) + kSlideFrom; }

        public override void Prepare()
        {
            base.Prepare();
            minions = new List<BattleCharacter>();
            foreach (CharacterSpawnPoint point in minionSpawns)
            {
                BattleCharacter minion = SpawnHidden(point, SpawnPosition(point));
                if (!minion)
                    continue;
                encounter.enemies.Add(minion);
                minions.Add(minion);
            }
        }

        public override IEnumerator Run()
        {
            Fade(1.5f);
            yield return new WaitForSeconds(1.5f);
            yield return new WaitForSeconds(BarsIn());
            yield return StartCoroutine(SlideInAndRoar(boss, roarSound, bossMusic));
            FollowersOff();
            PlayIdle(boss);
            yield return new WaitForSeconds(0.5f);
            if (minions.Count == 0)
                Debug.LogWarning("BossWithMinionsEvent " + name + ": no minions to fade in");
            else
                yield return StartCoroutine(FadeInFromWhite(minions[0], minionSound));
            if (HasScene(sceneBefore))
                yield return StartCoroutine(PlayScene(sceneBefore));
            else
                yield return new WaitForSeconds(0.5f);
            PlayIdle(boss);
            yield return new WaitForSeconds(0.5f);
            var others = new CoroutineGroup {host = this};
            for (int i = 1; i < minions.Count; i++)
                others.AddAndStart(FadeInFromWhite(minions[i], i == 1 ? minionSound : null), true, this);
            yield return StartCoroutine(others.WaitAll());
            yield return new WaitForSeconds(0.5f);
            BarsOut();
            yield return StartCoroutine(Battle(null, false));
            yield return StartCoroutine(PlayScene(sceneAfter));
            Return();
        }

        public override void Complete()
        {
            base.Complete();
            SetMilestone(kMilestone);
        }

        protected override IEnumerable<CharacterSpawnPoint> AuthoredPoints()
        {
            yield return bossSpawn;
            foreach (CharacterSpawnPoint point in minionSpawns)
                yield return point;
        }
    }
}

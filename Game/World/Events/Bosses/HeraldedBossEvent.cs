using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A herald slides in and roars, the foe fades in from white, and the herald walks away before the
    // battle: only the foe fights. bossSpawn is the herald's spawn point.
    public class HeraldedBossEvent : BossEntranceEvent
    {
        public const float kHeraldWalk = 200f;

        public CharacterSpawnPoint foeSpawn;
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public AudioClip roarSound;
        public AudioClip foeSound;
        public BattleCharacter herald;
        public BattleCharacter foe;

        public CharacterSpawnPoint heraldSpawn { get { return bossSpawn; } }

        public override void Prepare()
        {
            if (encounter == null)
                encounter = new BattleSetup();
            herald = SpawnHidden(bossSpawn, SpawnPosition(bossSpawn) + kSlideFrom);
            boss = herald;
            foe = SpawnHidden(foeSpawn, SpawnPosition(foeSpawn));
            if (foe)
                encounter.enemies.Add(foe);
        }

        public override IEnumerator Run()
        {
            Fade(1.5f);
            yield return new WaitForSeconds(1.5f);
            yield return new WaitForSeconds(BarsIn());
            yield return StartCoroutine(SlideInAndRoar(herald, roarSound, null));
            FollowersOff();
            PlayIdle(herald);
            yield return new WaitForSeconds(0.5f);
            yield return StartCoroutine(FadeInFromWhite(foe, foeSound));
            if (HasScene(sceneBefore))
                yield return StartCoroutine(PlayScene(sceneBefore));
            else
                yield return new WaitForSeconds(0.5f);
            if (herald)
            {
                CharacterFacing facing = herald.facingSource ? herald.facingSource : herald.GetComponent<CharacterFacing>();
                if (facing)
                    facing.TurnAround();
                if (herald.movement)
                    yield return StartCoroutine(herald.movement.StepForward(kHeraldWalk));
                if (room)
                    room.RemoveSortable(SortableOf(herald));
                ObjectPool.DespawnStatic(herald.gameObject, false);
            }
            BarsOut();
            yield return StartCoroutine(Battle(null, false));
            yield return StartCoroutine(PlayScene(sceneAfter));
            Return();
        }

        protected override IEnumerable<CharacterSpawnPoint> AuthoredPoints()
        {
            yield return bossSpawn;
            yield return foeSpawn;
        }
    }
}

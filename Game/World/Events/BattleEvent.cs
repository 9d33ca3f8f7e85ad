using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // A battle of a room: its enemy group stands in the room from the party's arrival (Prepare), and when
    // the room's event routine reaches it the battle controller fights it out. Only a won battle completes
    // the event; a lost or fled one is offered again on the next arrival, with the group spawned anew.
    public class BattleEvent : RoomEvent
    {
        public BattleSetup encounter = new BattleSetup();
        // The party count taken when the battle started; the followers from index 1 are restored after it.
        int suspendedCount;

        // A level under restriction takes the restricted action away from its battles.
        public override void Init(ExplorationManager manager, Room owner)
        {
            base.Init(manager, owner);
            Level current = GameProgress.GetInstance().GetCurrentLevel();
            if (current && current.flagged && encounter != null)
                encounter.restrictedActionAllowed = false;
        }

        public override void Prepare()
        {
            ReturnGroup();
            if (encounter == null)
                return;
            for (int i = 0; i < encounter.spawnPoints.Count; i++)
            {
                EnemySpawnPoint point = encounter.spawnPoints[i];
                BattleCharacter enemy = SpawnEnemy(point, true);
                if (!enemy)
                    continue;
                SetFacing(enemy, point.direction);
                RestartAtRandomFrame(enemy);
                ApplySpawnPoint(enemy, point);
                AddToGroup(enemy);
                AddParts(enemy as TriadBC, point.direction);
            }
        }

        // A boss in parts fights with its body and each of its parts: every one is a target of its own.
        void AddParts(TriadBC body, Direction direction)
        {
            if (!body)
                return;
            foreach (LayeredBC part in body.GetParts())
            {
                if (!part)
                    continue;
                SetFacing(part, direction);
                encounter.enemies.Add(part);
            }
        }

        public override IEnumerator Run()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle)
            {
                Debug.LogError("BattleEvent " + name + ": no battle controller in the scene");
                yield break;
            }
            IEnumerator fight = StartFight(battle, null, false);
            while (fight.MoveNext())
                yield return fight.Current;
        }

        public override void Complete()
        {
            BattleController battle = BattleController.GetInstance();
            if (battle && battle.Result == BattleResult.Victory)
                base.Complete();
        }

        // Stops the exploration music and the followers, fights the battle to its end, then restarts the
        // music from its start and lets the followers walk again.
        protected IEnumerator StartFight(BattleController battle, Dictionary<BattleState, IBattleState> overrides,
                                         bool enemiesFirst)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.StopKeyed(ExplorationManager.kMusicKey);
            List<PlayerCharacter> party = controller ? controller.party : null;
            suspendedCount = party != null ? party.Count : 0;
            SuspendFollowers(party);
            battle.StartBattle(party, encounter, controller, overrides, enemiesFirst);
            yield return battle.StartCoroutine(battle.RunBattle());
            if (sounds && controller && controller.levelMusic)
                sounds.PlayKeyedClip(controller.levelMusic, ExplorationManager.kMusicKey, 1.0f, true, 0f, 128,
                                     SoundManager.MusicGroup);
            if (party != null)
                ResumeFollowers(party.GetRange(0, Mathf.Min(suspendedCount, party.Count)), true);
        }

        // A group left over from a lost or fled battle (or never fought) goes back to the pool, so each
        // arrival fights exactly the authored group.
        protected void ReturnGroup()
        {
            if (encounter == null)
                return;
            BattleController battle = BattleController.GetInstance();
            foreach (BattleCharacter enemy in encounter.enemies)
            {
                if (!enemy || (battle && battle.InBattle && battle.Enemies.Contains(enemy)))
                    continue;
                GameObject pooled = TriadBC.PooledObjectOf(enemy);
                if (!pooled)
                    continue;
                if (room)
                    room.RemoveSortable(SortableOf(enemy));
                ObjectPool.DespawnStatic(pooled, false);
            }
            encounter.enemies.Clear();
        }

        protected BattleCharacter SpawnEnemy(EnemySpawnPoint point, bool active)
        {
            if (!point || !point.prefab)
            {
                Debug.LogError("BattleEvent " + name + ": a spawn point without an enemy prefab");
                return null;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool)
            {
                Debug.LogError("BattleEvent " + name + ": no object pool to spawn " + point.prefab.name);
                return null;
            }
            GameObject spawned = active ? pool.Spawn(point.prefab.name, false, point.transform.position, true)
                                        : SpawnInactive(pool, point.prefab.name);
            if (!spawned)
                return null;
            spawned.transform.SetParent(room ? room.transform : null, true);
            BattleCharacter enemy = spawned.GetComponent<BattleCharacter>();
            // A boss in parts is pooled as its group: the body leads it.
            if (!enemy)
                enemy = spawned.GetComponentInChildren<TriadBC>();
            if (!enemy)
                Debug.LogError("BattleEvent " + name + ": " + point.prefab.name + " has no BattleCharacter");
            return enemy;
        }

        static GameObject SpawnInactive(ObjectPool pool, string prefabName)
        {
            BattleCharacter character = pool.SpawnAs<BattleCharacter>(prefabName, false);
            return character ? character.gameObject : null;
        }

        protected static void SetFacing(BattleCharacter enemy, Direction direction)
        {
            CharacterFacing facing = enemy.facingSource ? enemy.facingSource : enemy.GetComponent<CharacterFacing>();
            if (facing)
                facing.SetFacing(direction);
        }

        // A standing group does not move in step: every enemy restarts its clip at its own frame.
        public static void RestartAtRandomFrame(BattleCharacter enemy)
        {
            CompAnimationController clips = enemy.animation;
            CompClipEntry clip = clips ? clips.CurrentClip : null;
            if (clip == null || !clip.animation || clip.animation.FrameCount < 2)
                return;
            int frame = NorvoEngine.Random.Range(0, clip.animation.FrameCount - 1);
            clips.PlayAtFrame(clip.name, frame, true);
        }

        // Level, scale, experience and drops as the spawn point says; missing components skip their step.
        protected void ApplySpawnPoint(BattleCharacter enemy, EnemySpawnPoint point)
        {
            CharacterLevel level = enemy.GetComponent<CharacterLevel>();
            if (level)
                level.SetLevel(point.level, true);
            CharacterMarker marker = enemy.GetDisplayHelper();
            if (marker)
            {
                LevelData entry = level ? level.currentLevel : null;
                marker.SetVariant(enemy.distinctMarker ? 2 : entry != null && entry.grade > 1 ? 1 : 0);
                marker.Refresh();
            }
            Vector3 scale = enemy.transform.localScale;
            enemy.transform.localScale = new Vector3(point.scale, point.scale, scale.z);
            if (point.spawnValue >= 0)
                enemy.SetRewardValue(point.spawnValue);
            else
                enemy.SetRewardValue(PrefabValue(point, enemy));
            DropComponent drops = enemy.GetDropComponent();
            if (encounter.applySpawnDrops && drops)
            {
                drops.dropsEnabled = point.dropsEnabled;
                drops.SetDrops(point.dropValueA, point.dropValueB);
            }
        }

        static int PrefabValue(EnemySpawnPoint point, BattleCharacter enemy)
        {
            BattleCharacter own = point.prefab.GetComponent<BattleCharacter>();
            return own ? own.GetRewardValue() : enemy.GetRewardValue();
        }

        static Sortable SortableOf(BattleCharacter enemy)
        {
            Sortable[] found = enemy.GetComponentsInChildren<Sortable>(true);
            return found.Length > 0 ? found[0] : null;
        }

        protected void AddToGroup(BattleCharacter enemy)
        {
            encounter.enemies.Add(enemy);
            if (room)
                room.AddSortable(SortableOf(enemy));
        }

        // Authoring: the spawn points' objects go with the event.
        public override void Detach()
        {
            base.Detach();
            if (encounter == null)
                return;
            foreach (EnemySpawnPoint point in encounter.spawnPoints)
                if (point)
                    DestroyImmediate(point.gameObject);
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // The room event of the boss fought in stages. Its entrance walks the party into formation, lets the
    // boss emerge and sends the leader's gem into it; the battle then runs with the stage phases: at each
    // stage's HP threshold the damage stops and a story scene with a choice interrupts the fight. The
    // scripted phases and the stage victory condition reach the event through Instance.
    public class StagedBossEvent : RoomEvent
    {
        public const int kStageCount = 3;
        public const int kSceneCount = 5;
        // The expected choice keys of the stage scenes.
        public const string kChoiceA = "stage_resist";
        public const string kChoiceB = "stage_trust";
        public const string kChoiceC = "stage_remember";
        public const string kChoiceD = "stage_free";
        public const string kEmergeClip = "Emerge";
        public const string kStrikeClip = "Strike";
        public const string kSecondIdleClip = "IdleCalm";
        public const string kAlarmPrefab = "AlarmEffect";
        public const string kGemPrefab = "GemGlow";
        public const string kGemSprite = "gem_glow";
        public const string kGemLayerFront = "Effects";
        public const string kGemLayerBack = "World";
        public const string kReadySound = "party_ready";
        public const string kVoicePrefix = "voice_";
        public const float kFormationSide = 180f; // world units beside the leader's place
        public const float kFormationBelow = 45f;
        public static readonly Vector3 kAlarmOffset = new Vector3(-2f, 22f, 0f);
        const int kShakeStopFrame = 38;
        const int kZoomFrame = 57;
        const int kRumbleEndFrame = 85;
        const int kGemArrivalFrame = 100;

        static StagedBossEvent instance;

        public CharacterSpawnPoint bossSpawn;
        public BattleSetup encounter = new BattleSetup();
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public List<Conversation> stageScenes = new List<Conversation>();
        public List<Conversation> stageFinalScenes = new List<Conversation>();
        public List<float> stageFractions = new List<float>();
        public AudioClip rumbleSound;
        public AudioClip strikeSound;
        public AudioClip bossMusic;
        public List<int> flashFrames = new List<int>();
        public List<int> thresholds = new List<int>();
        public List<Dictionary<BattleState, IBattleState>> stageTables = new List<Dictionary<BattleState, IBattleState>>();
        public BattleCharacter boss;
        public BattleCharacter leader;
        public List<PlayerCharacter> party;
        public CameraShaker shaker;
        public int stage;
        public bool stageCleared;

        public static StagedBossEvent Instance { get { return instance; } }
        public static StagedBossEvent GetInstance() { return instance; }

        protected override void Awake()
        {
            base.Awake();
            instance = this;
            BuildStages();
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        // Stage lists too short for three stages would break the fight halfway: the event then logs and
        // fights an ordinary battle (no stage tables).
        public void BuildStages()
        {
            thresholds.Clear();
            stageTables.Clear();
            stage = 0;
            BattleCharacter prefabBoss = bossSpawn && bossSpawn.prefab ? bossSpawn.prefab.GetComponent<BattleCharacter>() : null;
            // A prefab that never woke has no stats reference yet: its component is read directly.
            CharacterStats stats = prefabBoss ? (prefabBoss.stats ? prefabBoss.stats : prefabBoss.GetComponent<CharacterStats>()) : null;
            int maxHP = stats ? stats.GetMaxHP() : 0;
            foreach (float fraction in stageFractions)
                thresholds.Add(Mathf.CeilToInt(maxHP * fraction));
            if (stageFractions.Count < kStageCount || stageScenes.Count < kSceneCount ||
                stageFinalScenes.Count < kStageCount)
            {
                Debug.LogError("StagedBossEvent " + name + ": needs " + kStageCount + " stage fractions, " + kSceneCount +
                               " stage scenes and " + kStageCount + " final scenes (has " + stageFractions.Count + ", " +
                               stageScenes.Count + ", " + stageFinalScenes.Count + "); the boss is fought as an ordinary battle");
                return;
            }
            stageTables.Add(Table(new List<Conversation> {stageScenes[0]}, stageFinalScenes[0], thresholds[0],
                                  new List<string> {kChoiceA}, false));
            stageTables.Add(Table(new List<Conversation> {stageScenes[1]}, stageFinalScenes[1], thresholds[1],
                                  new List<string> {kChoiceB}, false));
            stageTables.Add(Table(new List<Conversation> {stageScenes[2], stageScenes[3], stageScenes[4]},
                                  stageFinalScenes[2], thresholds[2], new List<string> {kChoiceB, kChoiceC, kChoiceD}, true));
        }

        public bool IsStaged() { return stageTables.Count == kStageCount; }

        static Dictionary<BattleState, IBattleState> Table(List<Conversation> scenes, Conversation final, int threshold,
                                                           List<string> choices, bool ends)
        {
            return new Dictionary<BattleState, IBattleState> {
                {BattleState.EnemyTurn, new BossEnemyTurnState(new List<Conversation>(scenes), final, threshold,
                                                               new List<string>(choices), ends)},
                {BattleState.PlayerCommand, new BossCommandState(new List<Conversation>(scenes), final, threshold,
                                                                 new List<string>(choices), ends)},
            };
        }

        public override void Init(ExplorationManager manager, Room owner)
        {
            base.Init(manager, owner);
            CameraRig rig = CameraRig.GetInstance();
            shaker = rig ? rig.componentB : null;
            stageCleared = false;
        }

        public override void Prepare()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeKeyedVolume(ExplorationManager.kMusicKey, 0.25f, 2.0f);
            if (encounter == null)
                encounter = new BattleSetup();
            ObjectPool pool = ObjectPool.GetInstance();
            boss = pool && bossSpawn && bossSpawn.prefab ? pool.SpawnAs<BattleCharacter>(bossSpawn.prefab.name, false) : null;
            if (!boss)
            {
                Debug.LogError("StagedBossEvent " + name + ": no boss to spawn");
                return;
            }
            boss.transform.SetParent(transform, true);
            CharacterFacing facing = boss.facingSource ? boss.facingSource : boss.GetComponent<CharacterFacing>();
            if (facing)
                facing.SetFacing(bossSpawn.direction);
            boss.transform.position = bossSpawn.transform.position;
            boss.DamageTaken -= OnBossDamaged;
            boss.DamageTaken += OnBossDamaged;
            if (controller)
            {
                leader = controller.leader ? controller.leader.GetCombatant() : null;
                party = controller.party;
            }
            if (room)
                room.AddSortable(SortableOf(boss));
            encounter.enemies.Add(boss);
        }

        static Sortable SortableOf(BattleCharacter character)
        {
            Sortable[] found = character.GetComponentsInChildren<Sortable>(true);
            return found.Length > 0 ? found[0] : null;
        }

        // The boss never falls below the current stage's threshold; reaching it makes the boss
        // invulnerable until the stage's scenes are through.
        public void OnBossDamaged(int amount, bool flag)
        {
            if (!boss || !boss.stats || stage < 0 || stage >= thresholds.Count || !IsStaged())
                return;
            int threshold = thresholds[stage];
            if (threshold < boss.stats.values.currentHP)
                return;
            boss.stats.SetHP(threshold);
            boss.combatFlags.invulnerable = true;
        }

        public void OnStrikeFrame(int frame)
        {
            if (!flashFrames.Contains(frame))
                return;
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentA)
                rig.componentA.FlashColor(0.1f, Color.white, true);
        }

        public void NextStage()
        {
            stage++;
            BattleController battle = BattleController.GetInstance();
            if (!battle)
                return;
            if (stage < stageTables.Count)
                battle.SetPhases(stageTables[stage]);
            else
                battle.RestoreAllPhases();
        }

        public void SetStageCleared() { stageCleared = true; }
        public bool IsStageCleared() { return stageCleared; }

        // The formation's base beside the leader's place: to the left (and below) with layout 2, to the right
        // with the member offsets mirrored otherwise.
        public static Vector3 FormationBase(Vector3 leaderPlace, int layout)
        {
            float x = layout == BattleSetup.kLayoutLeft ? -kFormationSide : kFormationSide;
            return leaderPlace + new Vector3(x, -kFormationBelow, 0f);
        }

        public static Vector3 FormationPlace(Vector3 formationBase, Vector3 offset, int layout)
        {
            float mirror = layout == BattleSetup.kLayoutMirrored ? -1f : 1f;
            return formationBase + new Vector3(offset.x * mirror, offset.y, offset.z);
        }

        public override IEnumerator Run()
        {
            SoundManager sounds = SoundManager.GetInstance();
            BattleController battle = BattleController.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(ExplorationManager.kMusicKey, 2.0f);
            SuspendFollowers(party);
            WalkToFormation(battle);
            yield return new WaitForSeconds(2.0f);
            if (sounds && rumbleSound)
                sounds.PlayClip(rumbleSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            if (shaker)
                shaker.StartShake(new Vector3(4f, 4f, 0f), false);
            yield return new WaitForSeconds(1.4f);
            CharacterAnimation clip = PlayBossClip(kEmergeClip);
            yield return StartCoroutine(BossEntranceEvent.WaitForFrame(clip, kShakeStopFrame));
            if (shaker)
                shaker.StopShake();
            yield return StartCoroutine(BossEntranceEvent.WaitForFrame(clip, kZoomFrame));
            yield return StartCoroutine(Zoom(0.8f, 7 * FrameSeconds(clip), (EaseKind)3));
            if (shaker)
                shaker.BeginOpenEnded(false);
            yield return StartCoroutine(BossEntranceEvent.WaitForFrame(clip, kRumbleEndFrame));
            if (shaker)
                shaker.StopShake();
            yield return StartCoroutine(BossEntranceEvent.WaitWhilePlaying(clip));
            if (sounds && bossMusic)
                sounds.PlayKeyedClip(bossMusic, BossEntranceEvent.kBossMusicKey, 1.0f, true, 0.2f, 128, SoundManager.MusicGroup);
            if (party != null)
                foreach (PlayerCharacter member in party)
                    if (member && member.GetCombatant())
                        member.GetCombatant().StartEntrance();
            if (sounds)
            {
                sounds.PlayClipByName(kReadySound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
                if (encounter.voiceNames.Count > 0)
                    sounds.LoadAndPlayKeyed(kVoicePrefix + encounter.voiceNames[NorvoEngine.Random.Range(0, encounter.voiceNames.Count)],
                                            SoundManager.EffectsGroup, null);
            }
            yield return new WaitForSeconds(2.0f);
            if (BossEntranceEvent.HasScene(sceneBefore))
                yield return StartCoroutine(ConversationPlayer.Play(sceneBefore));
            else
                yield return new WaitForSeconds(0.5f);
            yield return StartCoroutine(SendGem(sounds));
            if (BossEntranceEvent.HasScene(sceneAfter))
                yield return StartCoroutine(ConversationPlayer.Play(sceneAfter));
            if (battle)
            {
                battle.StartBattle(party, encounter, controller, IsStaged() ? stageTables[stage] : null, false);
                yield return battle.StartCoroutine(battle.RunBattle());
            }
            if (sounds && controller && controller.levelMusic)
                sounds.PlayKeyedClip(controller.levelMusic, ExplorationManager.kMusicKey, 1.0f, true, 0f, 128,
                                     SoundManager.MusicGroup);
            ResumeFollowers(party, false);
        }

        void WalkToFormation(BattleController battle)
        {
            if (party == null || party.Count == 0)
                return;
            Vector3 leaderPlace = controller && controller.leader ? controller.leader.transform.position : Vector3.zero;
            Vector3 formationBase = FormationBase(leaderPlace, encounter.layout);
            Direction facing = (Direction)encounter.layout;
            var walks = new CoroutineGroup {host = this};
            List<Vector3> offsets = battle ? battle.partyFormation : PartyGatherer.PartyFormation;
            for (int i = 0; i < party.Count; i++)
            {
                BattleCharacter character = party[i] ? party[i].GetCombatant() : null;
                if (!character || !character.movement)
                    continue;
                Vector3 place = i == 0 || i - 1 >= offsets.Count ? formationBase
                                                                 : FormationPlace(formationBase, offsets[i - 1], encounter.layout);
                character.movement.StopMovement();
                walks.AddAndStart(character.movement.MoveToAndFace(place, facing), true, this);
            }
        }

        CharacterAnimation PlayBossClip(string clipName)
        {
            if (!boss)
                return null;
            boss.gameObject.SetActive(true);
            TintableAnimationController clips = boss.animation;
            if (!clips)
                return null;
            if (clips.HasClip(clipName))
                clips.Play(clipName, false, true, false);
            return clips.GetActiveAnimation();
        }

        static float FrameSeconds(CompositeAnimation clip)
        {
            return clip && clip.FrameDuration > 0f ? clip.FrameDuration : 1f / 30f;
        }

        static IEnumerator Zoom(float to, float seconds, EaseKind ease)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                yield break;
            LerpworkTweener tween = Lerpwork.To(rig, seconds, new LerpworkParams().Prop(CameraRig.kZoomProperty, to).Ease(ease));
            while (tween != null && !tween.isComplete && !tween.isDestroyed)
                yield return null;
        }

        // The leader's alarm, the boss's strike, and the gem that rises from the leader and flies into the
        // boss, which turns calm.
        IEnumerator SendGem(SoundManager sounds)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject alarm = pool && leader && pool.HasPrefab(kAlarmPrefab)
                                   ? pool.Spawn(kAlarmPrefab, false, leader.transform.position + kAlarmOffset, true) : null;
            CharacterAnimation clip = PlayBossClip(kStrikeClip);
            if (clip)
                clip.FrameChanged += OnStrikeFrame;
            if (shaker)
                shaker.StartShake(new Vector3(2f, 2f, 0f), true);
            if (sounds && strikeSound)
                sounds.PlayClip(strikeSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            yield return new WaitForSeconds(1.25f);
            GameObject gem = pool && leader && pool.HasPrefab(kGemPrefab) ? pool.Spawn(kGemPrefab, false, leader.GetCenter(), true) : null;
            sp2dBaseSprite gemSprite = gem ? gem.GetComponent<sp2dBaseSprite>() : null;
            ColorTint tint = gem ? gem.GetComponent<ColorTint>() : null;
            if (gemSprite)
            {
                gemSprite.SetSpriteByName(kGemSprite);
                SetLayer(gemSprite, kGemLayerFront);
                gemSprite.SetSortingOrder(leader.animation ? leader.animation.GetSortingOrder() - 1 : 0);
                gemSprite.SetScale(new Vector3(1.3f, 1.3f, 1f));
            }
            if (gem)
            {
                LerpworkTweener rise = Lerpwork.To(gem.transform, 1.0f, new LerpworkParams()
                    .PropWithMode("position", new Vector3(0f, 50f, 0f), true).Ease((EaseKind)3));
                while (rise != null && !rise.isComplete && !rise.isDestroyed)
                    yield return null;
            }
            yield return new WaitForSeconds(0.25f);
            if (gemSprite)
                SetLayer(gemSprite, kGemLayerBack);
            if (gem && boss)
            {
                CharacterFacing facing = boss.facingSource ? boss.facingSource : boss.GetComponent<CharacterFacing>();
                float side = facing ? facing.GetFacingVector().x : 1f;
                Lerpwork.To(gem.transform, 1.5f, new LerpworkParams()
                    .Prop("position", boss.transform.position + new Vector3(52f * side, 45f, 0f)).Ease((EaseKind)3));
            }
            yield return StartCoroutine(BossEntranceEvent.WaitForFrame(clip, kGemArrivalFrame));
            float calm = 15 * FrameSeconds(clip);
            if (boss && boss.animation)
            {
                boss.animation.SetOverlayColor(new Color(1f, 1f, 1f, 0f));
                Lerpwork.To(boss.animation, calm, new LerpworkParams().Prop(BossEntranceEvent.kControllerColourProperty, Color.white));
                CompClipEntry idle = boss.animation.GetClip(kSecondIdleClip);
                if (idle != null)
                    boss.animation.SetDefaultClip(idle);
            }
            if (tint)
            {
                tint.SetColor(new Color(1f, 1f, 1f, 0f));
                LerpworkTweener glow = Lerpwork.To(tint, calm, new LerpworkParams().Prop("color", Color.white).OnUpdate(tint.ApplyColor));
                while (glow != null && !glow.isComplete && !glow.isDestroyed)
                    yield return null;
            }
            if (gem)
            {
                if (tint)
                    tint.SetColor(Color.clear);
                if (gemSprite)
                    gemSprite.SetScale(Vector3.one);
                ObjectPool.DespawnStatic(gem, false);
            }
            yield return StartCoroutine(BossEntranceEvent.WaitWhilePlaying(clip));
            if (clip)
                clip.FrameChanged -= OnStrikeFrame;
            if (shaker)
                shaker.damping = 0.95f;
            if (alarm)
                ObjectPool.DespawnStatic(alarm, false);
            if (boss && boss.animation)
                Lerpwork.To(boss.animation, 0.75f, new LerpworkParams()
                    .Prop(BossEntranceEvent.kControllerColourProperty, new Color(1f, 1f, 1f, 0f)).Ease((EaseKind)1));
            yield return StartCoroutine(Zoom(1.0f, 0.75f, (EaseKind)3));
            yield return new WaitForSeconds(1.0f);
        }

        static void SetLayer(sp2dBaseSprite sprite, string layer)
        {
            Renderer shown = sprite.GetComponent<Renderer>();
            if (shown)
                shown.sortingLayerName = layer;
        }

        // Authoring: the boss's spawn point goes with the event.
        public override void Detach()
        {
            base.Detach();
            if (bossSpawn)
                DestroyImmediate(bossSpawn.gameObject);
        }
    }
}

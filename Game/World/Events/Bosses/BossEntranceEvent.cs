using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // What the boss entrances share: a cut-scene in the room (music fade, cinema bars, the boss's appear
    // clip with camera shakes on its frames), then the battle, then the exploration music again. The event
    // is done after its battle whatever the outcome; the subclasses add their story milestone to Complete.
    public abstract class BossEntranceEvent : RoomEvent
    {
        public const string kAppearClip = "Appear";
        public const string kIdleClip = "Idle";
        public const string kBossMusicKey = "boss_music";
        public const string kControllerColourProperty = "overlayColor";
        public const string kFrameWarning = "a boss clip stopped before frame ";
        public static readonly Vector3 kSlideFrom = new Vector3(200f, 0f, 0f);
        public const int kSlideFrames = 12;
        public const int kRoarFrame = 36;
        public const int kSettleFrame = 84;

        public CharacterSpawnPoint bossSpawn;
        public BattleSetup encounter = new BattleSetup();
        public BattleCharacter boss;
        public CameraShaker shaker;
        public CinemaBars bars;

        public override void Init(ExplorationManager manager, Room owner)
        {
            base.Init(manager, owner);
            CameraRig rig = CameraRig.GetInstance();
            shaker = rig ? rig.componentB : null;
            ScreenLayers layers = ScreenLayers.Instance;
            bars = layers ? layers.cinemaBars : null;
        }

        public override void Prepare()
        {
            if (encounter == null)
                encounter = new BattleSetup();
            boss = SpawnHidden(bossSpawn, BossPlace());
            if (boss)
                encounter.enemies.Add(boss);
        }

        // Where the boss stands before its entrance moves it; the spawn point's place by default.
        protected virtual Vector3 BossPlace() { return SpawnPosition(bossSpawn); }

        protected static Vector3 SpawnPosition(CharacterSpawnPoint point)
        {
            return point ? point.transform.position : Vector3.zero;
        }

        // A pooled character, inactive, under this event at place, facing as its spawn point says, in the
        // room's depth order. A missing spawn point or prefab is logged and gives null.
        protected BattleCharacter SpawnHidden(CharacterSpawnPoint point, Vector3 place)
        {
            if (!point || !point.prefab)
            {
                Debug.LogError(GetType().Name + " " + name + ": a spawn point without a prefab");
                return null;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            BattleCharacter character = pool ? pool.SpawnAs<BattleCharacter>(point.prefab.name, false) : null;
            if (!character)
            {
                Debug.LogError(GetType().Name + " " + name + ": the pool gave no character for " + point.prefab.name);
                return null;
            }
            character.transform.SetParent(transform, true);
            character.transform.position = place;
            CharacterFacing facing = character.facingSource ? character.facingSource : character.GetComponent<CharacterFacing>();
            if (facing)
                facing.SetFacing(point.direction);
            if (room)
                room.AddSortable(SortableOf(character));
            return character;
        }

        protected static Sortable SortableOf(BattleCharacter character)
        {
            Sortable[] found = character ? character.GetComponentsInChildren<Sortable>(true) : new Sortable[0];
            return found.Length > 0 ? found[0] : null;
        }

        protected void Fade(float seconds)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(ExplorationManager.kMusicKey, seconds);
        }

        protected float BarsIn()
        {
            if (!bars)
                return 0f;
            bars.Show();
            return bars.duration;
        }

        protected void BarsOut()
        {
            if (bars)
                bars.Hide();
        }

        // Switches the character on and plays its appear clip; the clip that plays, or null.
        protected static CharacterAnimation Appear(BattleCharacter character)
        {
            if (!character)
                return null;
            character.gameObject.SetActive(true);
            CompAnimationController clips = character.animation;
            if (!clips)
                return null;
            if (clips.HasClip(kAppearClip))
                clips.Play(kAppearClip, false, true, false);
            return clips is CharacterAnimationController ? ((CharacterAnimationController)clips).GetActiveAnimation() : null;
        }

        protected static float FrameSeconds(CompositeAnimation clip)
        {
            return clip && clip.FrameDuration > 0f ? clip.FrameDuration : 1f / 30f;
        }

        // Polls once a frame until the clip reaches frame. A clip that stops (or goes) before it would hold
        // the room for good: the wait ends then too, with a warning.
        public static IEnumerator WaitForFrame(CompositeAnimation clip, int frame)
        {
            while (clip && clip.currentFrame < frame)
            {
                if (!clip.IsPlaying)
                {
                    Debug.LogWarning("BossEntranceEvent: " + kFrameWarning + frame + " (at " + clip.currentFrame + ")");
                    yield break;
                }
                yield return null;
            }
        }

        public static IEnumerator WaitWhilePlaying(CompositeAnimation clip)
        {
            while (clip && clip.IsPlaying)
                yield return null;
        }

        protected void BossMusic(AudioClip music, float delay)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && music)
                sounds.PlayKeyedClip(music, kBossMusicKey, 1.0f, true, delay, 128, SoundManager.MusicGroup);
        }

        protected static void PlayClip(AudioClip clip, float delay)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && clip)
                sounds.PlayClip(clip, 1.0f, false, delay, 128, SoundManager.EffectsGroup);
        }

        protected static IEnumerator PlayScene(Conversation scene)
        {
            if (HasScene(scene))
                yield return ConversationPlayer.Play(scene);
        }

        public static bool HasScene(Conversation scene) { return scene != null && scene.lines != null && scene.lines.Count > 0; }

        List<PlayerCharacter> Party() { return controller ? controller.party : null; }

        protected void FollowersOff() { SuspendFollowers(Party()); }

        // Followers off, then the whole battle with the given phase table.
        protected IEnumerator Battle(Dictionary<BattleState, IBattleState> phases, bool followersOff)
        {
            if (followersOff)
                FollowersOff();
            BattleController battle = BattleController.GetInstance();
            if (!battle)
            {
                Debug.LogError(GetType().Name + " " + name + ": no battle controller in the scene");
                yield break;
            }
            battle.StartBattle(Party(), encounter, controller, phases, false);
            yield return battle.StartCoroutine(battle.RunBattle());
        }

        // The exploration music from its start; the members from index 1 follow again (no stop).
        protected void Return()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && controller && controller.levelMusic)
                sounds.PlayKeyedClip(controller.levelMusic, ExplorationManager.kMusicKey, 1.0f, true, 0f, 128,
                                     SoundManager.MusicGroup);
            ResumeFollowers(Party(), false);
        }

        protected static void SetMilestone(int number)
        {
            GameProgress.GetInstance().SetMilestone(number, true);
        }

        protected static IEnumerator WaitForTween(LerpworkTween tween)
        {
            while (tween != null && !tween.isComplete && !tween.isDestroyed)
                yield return null;
        }

        // Fade-in from white: the clip goes from clear to white (ease in), then the controller's white
        // overlay fades away (kControllerColourProperty, linear).
        protected IEnumerator FadeInFromWhite(BattleCharacter character, AudioClip sound)
        {
            if (!character)
                yield break;
            character.gameObject.SetActive(true);
            TintableAnimationController clips = character.animation;
            CharacterAnimation active = clips ? clips.GetActiveAnimation() : null;
            if (clips)
                clips.SetOverlayColor(Color.white);
            PlayClip(sound, 0f);
            for (float t = 0f; active && t < 1.0f; t += Time.deltaTime)
            {
                active.SetLayerColor(new Color(1f, 1f, 1f, t * t));
                yield return null;
            }
            if (active)
                active.SetLayerColor(Color.white);
            LerpworkTweener overlay = clips ? Lerpwork.To(clips, 1.0f, new LerpworkParams()
                .Prop(kControllerColourProperty, new Color(1f, 1f, 1f, 0f)).Ease(EaseKind.Linear)) : null;
            yield return StartCoroutine(WaitForTween(overlay));
        }

        // The slide-in entrance: the character comes from kSlideFrom beside its spawn point over
        // kSlideFrames of its appear clip, roars at kRoarFrame and the shake dies away from kSettleFrame.
        // With music, its marker is refreshed and the boss music starts once it stands.
        protected IEnumerator SlideInAndRoar(BattleCharacter character, AudioClip roar, AudioClip music)
        {
            CharacterAnimation clip = Appear(character);
            if (character)
            {
                LerpworkTweener slide = Lerpwork.To(character.transform, kSlideFrames * FrameSeconds(clip),
                    new LerpworkParams().Prop("position", SpawnPosition(bossSpawn)).Ease(EaseKind.Linear));
                yield return StartCoroutine(WaitForTween(slide));
                character.transform.position = SpawnPosition(bossSpawn);
            }
            if (music)
            {
                CharacterMarker marker = character ? character.GetDisplayHelper() : null;
                if (marker)
                    marker.Refresh();
                BossMusic(music, 0f);
            }
            yield return StartCoroutine(WaitForFrame(clip, kRoarFrame));
            if (shaker)
                shaker.StartShake(new Vector3(0f, 4f, 0f), false);
            PlayClip(roar, 0f);
            yield return StartCoroutine(WaitForFrame(clip, kSettleFrame));
            if (shaker)
                shaker.damping = 0.85f;
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }

        protected static void PlayIdle(BattleCharacter character)
        {
            if (character && character.animation && character.animation.HasClip(kIdleClip))
                character.animation.Play(kIdleClip, false, true, false);
        }

        // Authoring: the spawn points go with the event.
        public override void Detach()
        {
            base.Detach();
            foreach (CharacterSpawnPoint point in AuthoredPoints())
                if (point)
                    DestroyImmediate(point.gameObject);
        }

        protected virtual IEnumerable<CharacterSpawnPoint> AuthoredPoints() { yield return bossSpawn; }
    }
}

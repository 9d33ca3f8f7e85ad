using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // A two-part boss rises from a hole in the ground while the camera zooms on it, with story scenes
    // between the beats. Its completion also unlocks the boss achievement and hands the boss back.
    public class RisingBossEvent : BossEntranceEvent
    {
        public const string kHolePrefab = "GroundHole";
        public const string kDustPrefab = "GroundDust";
        public const string kRumbleKey = "boss_rumble";
        public const string kAchievement = "norvo.rising_boss";
        public const int kRoarEndFrame = 62;
        public const int kRiseFrames = 16;
        public const int kMilestone = 1;
        public static readonly Vector3 kHoleOffset = new Vector3(0f, -5f, 0f);
        public static readonly Vector3 kRiseFrom = new Vector3(300f, 0f, 0f);

        public Conversation sceneA;
        public Conversation sceneB;
        public Conversation sceneC;
        public AudioClip rumbleSound;
        public AudioClip crashSound;
        public AudioClip bossMusic;
        public GameObject hole;
        public BattleCharacterGroup bossObject;
        public CompanionBC companionPart; // the boss object's first part, when it is a companion
        public CameraRig world;
        public Vector3 rumbleAmplitude = new Vector3(0f, 3f, 0f);
        public Vector3 riseAmplitude = new Vector3(0f, 3f, 0f);
        public int riseFrame = 32;
        public float zoom = 1.1f;
        public Vector3 cameraOffset = new Vector3(20f, 0f, 0f);

        public override void Init(ExplorationManager manager, Room owner)
        {
            base.Init(manager, owner);
            world = CameraRig.GetInstance();
        }

        public override void Prepare()
        {
            if (encounter == null)
                encounter = new BattleSetup();
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeKeyedVolume(ExplorationManager.kMusicKey, 0.25f, 2.0f);
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool || !bossSpawn || !bossSpawn.prefab)
            {
                Debug.LogError("RisingBossEvent " + name + ": no pool or no boss prefab");
                return;
            }
            hole = pool.HasPrefab(kHolePrefab) ? pool.Spawn(kHolePrefab, false, SpawnPosition(bossSpawn) + kHoleOffset, true) : null;
            if (hole)
            {
                hole.transform.SetParent(transform, true);
                hole.transform.localScale = new Vector3(0.75f, 0.75f, 0.75f);
            }
            bossObject = pool.SpawnAs<BattleCharacterGroup>(bossSpawn.prefab.name, false);
            if (!bossObject)
            {
                Debug.LogError("RisingBossEvent " + name + ": " + bossSpawn.prefab.name + " is no two-part boss");
                return;
            }
            bossObject.transform.SetParent(transform, true);
            bossObject.transform.position = SpawnPosition(bossSpawn) + kRiseFrom;
            companionPart = bossObject.characters.Count > 0 ? bossObject.characters[0] as CompanionBC : null;
            boss = bossObject.characters.Count > 0 ? bossObject.characters[0] : null;
            foreach (BattleCharacter part in bossObject.characters)
            {
                if (!part)
                    continue;
                CharacterFacing facing = part.facingSource ? part.facingSource : part.GetComponent<CharacterFacing>();
                if (facing)
                    facing.SetFacing(bossSpawn.direction);
                encounter.enemies.Add(part);
            }
            if (room)
                room.AddSortable(SortableOf(boss));
        }

        void Rumble(SoundManager sounds)
        {
            if (sounds && rumbleSound)
                sounds.PlayKeyedClip(rumbleSound, kRumbleKey, 1.0f, true, 0f, 128, SoundManager.EffectsGroup);
        }

        public override IEnumerator Run()
        {
            SoundManager sounds = SoundManager.GetInstance();
            yield return StartCoroutine(PlayScene(sceneA));
            Fade(0.5f);
            yield return new WaitForSeconds(0.5f);
            Rumble(sounds);
            if (shaker)
                shaker.StartShake(rumbleAmplitude, false);
            yield return new WaitForSeconds(0.5f);
            yield return StartCoroutine(PlayScene(sceneB));
            PlayClip(crashSound, 0f);
            yield return new WaitForSeconds(0.5f);
            FollowersOff();
            yield return new WaitForSeconds(BarsIn());
            if (shaker)
            {
                shaker.StopShake();
                shaker.StartShake(riseAmplitude, false);
            }
            yield return new WaitForSeconds(0.5f);
            CharacterAnimation clip = null;
            if (bossObject)
            {
                bossObject.gameObject.SetActive(true);
                clip = Rise();
                LerpworkTweener rise = Lerpwork.To(bossObject.transform, kRiseFrames * FrameSeconds(clip),
                    new LerpworkParams().Prop("position", SpawnPosition(bossSpawn)).Ease(EaseKind.Linear));
                yield return StartCoroutine(WaitForTween(rise));
                bossObject.transform.position = SpawnPosition(bossSpawn);
            }
            CharacterMarker marker = boss ? boss.GetDisplayHelper() : null;
            if (marker)
                marker.Refresh();
            if (sounds)
                sounds.StopKeyed(kRumbleKey);
            if (hole)
            {
                hole.transform.localScale = Vector3.one;
                ObjectPool.DespawnStatic(hole, false);
                hole = null;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kDustPrefab))
                pool.Spawn(kDustPrefab, false, SpawnPosition(bossSpawn), true);
            if (shaker)
                shaker.StopShake();
            yield return StartCoroutine(WaitForFrame(clip, riseFrame - 3));
            float zoomTime = clip ? Mathf.Max(0, riseFrame - clip.currentFrame) * FrameSeconds(clip) : 0f;
            MoveCamera(zoom, cameraOffset, zoomTime);
            yield return StartCoroutine(WaitForFrame(clip, riseFrame));
            Rumble(sounds);
            if (shaker)
                shaker.BeginOpenEnded(false);
            yield return StartCoroutine(WaitForFrame(clip, kRoarEndFrame));
            if (shaker)
                shaker.StopShake();
            if (sounds)
                sounds.StopKeyed(kRumbleKey);
            yield return StartCoroutine(WaitWhilePlaying(clip));
            MoveCamera(1.0f, -cameraOffset, zoomTime);
            BarsOut();
            BossMusic(bossMusic, 0f);
            yield return new WaitForSeconds(0.2f);
            yield return StartCoroutine(PlayScene(sceneC));
            yield return StartCoroutine(Battle(null, false));
            Return();
        }

        // The companion part rises with its own entrance; a first part of another kind only appears.
        CharacterAnimation Rise()
        {
            if (!companionPart)
                return Appear(boss);
            companionPart.StartSequence();
            var clips = companionPart.animation as CharacterAnimationController;
            return clips ? clips.GetActiveAnimation() : null;
        }

        void MoveCamera(float toZoom, Vector3 offset, float seconds)
        {
            if (!world)
                return;
            Lerpwork.To(world, seconds, new LerpworkParams().Prop(CameraRig.kZoomProperty, toZoom).Ease((EaseKind)2));
            Lerpwork.To(world, seconds, new LerpworkParams()
                .Prop(CameraRig.kBasePositionProperty, world.GetBasePosition() + offset).Ease((EaseKind)2));
        }

        public override void Complete()
        {
            base.Complete();
            SetMilestone(kMilestone);
            Persistence.Social.SocialSystem.UnlockAchievement(kAchievement);
            if (room && boss)
                room.RemoveSortable(SortableOf(boss));
            if (bossObject)
                ObjectPool.DespawnStatic(bossObject.gameObject, false);
            bossObject = null;
            companionPart = null;
        }
    }
}

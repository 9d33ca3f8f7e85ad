using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using Flow;
using SpriteToolkit;
using World;

namespace Battle
{
    // The graded special's panel: three rounds in which one tap must stop a swinging needle inside a
    // target zone. Each hit narrows the zone (the next zone sprite); a miss keeps it. Pooled: every use
    // starts from the reset state (OnEnable) and the panel deactivates itself at the end of Run.
    public class TimingMinigame : MonoBehaviour
    {
        public const string kHideState = TargetMarker.kHideState;
        public const string kHitSprite = "minigame_hit";
        public const string kMissSprite = "minigame_miss";
        public const string kLocalPositionProperty = "localPosition";
        public const int kRounds = 3;
        // The needle swings from its start to x 78; a zone's centre keeps its edges within ±80.5.
        public const float kNeedleEndX = 78f;
        public const float kZoneReach = 80.5f;
        public const float kFlashStepSeconds = 0.06f;
        public const int kFlashLoops = 6;
        public const float kMissSeconds = 0.36f;
        public const float kCloseSeconds = 0.25f;

        // Narrower with each hit: index 0 on reset, 1 after the first hit, 2 after the second.
        public static readonly List<string> zoneSpriteNames =
            new List<string> { "minigame_zone_wide", "minigame_zone_medium", "minigame_zone_narrow" };

        public Animator animator;
        public Transform needle;
        public sp2dBaseSprite zone;
        public sp2dBaseSprite marker1, marker2, marker3;
        public List<AudioClip> hitSounds = new List<AudioClip>();
        public AudioClip finishSound;
        public List<sp2dBaseSprite> markers;
        public float needleSpeed = 1.0f; // units per second
        public Vector3 needleStart;
        public int zoneLevel;
        public int hits;

        LerpworkTweener needleTween;

        void Awake()
        {
            markers = new List<sp2dBaseSprite> { marker1, marker2, marker3 };
            if (needle)
                needleStart = needle.localPosition;
        }

        void OnEnable()
        {
            foreach (sp2dBaseSprite marker in markers)
                if (marker)
                    marker.gameObject.SetActive(false);
            zoneLevel = 0;
            if (zone)
            {
                zone.SetSpriteByName(zoneSpriteNames[0]);
                zone.gameObject.SetActive(false);
            }
            if (needle)
                needle.localPosition = needleStart;
        }

        void OnDisable() { KillNeedle(); }

        public void Show() { gameObject.SetActive(true); }

        public void Hide()
        {
            if (animator)
                animator.Play(kHideState);
        }

        public int GetHits() { return hits; }

        // A needle exactly on either edge of the zone counts.
        public static bool IsHit(float needleX, float zoneX, float halfWidth)
        {
            return zoneX - halfWidth <= needleX && needleX <= zoneX + halfWidth;
        }

        public IEnumerator Run()
        {
            hits = 0;
            KillNeedle();
            if (needle)
                needleTween = Lerpwork.To(needle, needleSpeed,
                                          new LerpworkParams()
                                              .Prop(kLocalPositionProperty,
                                                    new Vector3(kNeedleEndX, needle.localPosition.y, needle.localPosition.z))
                                              .SpeedBased()
                                              .Loops(-1, LerpworkLoopKind.PingPong));
            for (int round = 0; round < kRounds; ++round)
            {
                float half = zone ? zone.GetBounds().size.x * 0.5f : 0f;
                float zoneX = Random.Range(half - kZoneReach, kZoneReach - half);
                if (zone)
                {
                    Vector3 place = zone.transform.localPosition;
                    zone.transform.localPosition = new Vector3(zoneX, place.y, place.z);
                    zone.gameObject.SetActive(true);
                }
                do
                    yield return null;
                while (!BattleAction.PointerWentDown());

                if (needleTween != null)
                    needleTween.Pause();
                float needleX = needle ? needle.localPosition.x : 0f;
                sp2dBaseSprite marker = markers[round];
                if (IsHit(needleX, zoneX, half))
                {
                    ++hits;
                    ShowMarker(marker, kHitSprite);
                    if (hits - 1 < hitSounds.Count)
                        PlaySound(hitSounds[hits - 1]);
                    yield return StartCoroutine(FlashZone());
                    ++zoneLevel;
                    if (round + 1 < kRounds && zone)
                        zone.SetSpriteByName(zoneSpriteNames[zoneLevel]);
                }
                else
                {
                    ShowMarker(marker, kMissSprite);
                    yield return new WaitForSeconds(kMissSeconds);
                }
                if (needleTween != null)
                    needleTween.Play();
            }
            KillNeedle();
            yield return new WaitForSeconds(kCloseSeconds);
            PlaySound(finishSound);
            Hide();
            yield return new WaitForSeconds(kCloseSeconds);
            gameObject.SetActive(false);
        }

        // Clear to white and back, kFlashLoops half-steps (three flashes), ending clear.
        IEnumerator FlashZone()
        {
            ColorTint tint = zone ? zone.GetComponent<ColorTint>() : null;
            Color clear = new Color(1f, 1f, 1f, 0f);
            float total = kFlashStepSeconds * kFlashLoops;
            for (float t = 0f; t < total; t += Time.deltaTime)
            {
                int step = (int)(t / kFlashStepSeconds);
                float part = t / kFlashStepSeconds - step;
                if (tint)
                    tint.SetColor(Color.Lerp(clear, Color.white, step % 2 == 0 ? part : 1f - part));
                yield return null;
            }
            if (tint)
                tint.SetColor(clear);
        }

        static void ShowMarker(sp2dBaseSprite marker, string spriteName)
        {
            if (!marker)
                return;
            marker.SetSpriteByName(spriteName);
            marker.gameObject.SetActive(true);
        }

        void KillNeedle()
        {
            if (needleTween != null)
                needleTween.Kill();
            needleTween = null;
        }

        static void PlaySound(AudioClip clip)
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound && clip)
                sound.PlayClip(clip, 1.0f, false, 0.0f, 128, SoundManager.EffectsGroup);
        }
    }
}

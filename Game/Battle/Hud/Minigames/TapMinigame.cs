using System;
using System.Collections;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The graded charge's panel: rapid taps fill a bar against a constant drain for `duration` seconds,
    // counted from the first tap. The bar's right end against the two marks gives grade 0, 1 or 2.
    // Run leaves the panel shown; the caller hides it.
    public class TapMinigame : MonoBehaviour
    {
        public const string kHideState = TargetMarker.kHideState;
        static readonly Vector3 kTimerFullScale = new Vector3(100f, 4f, 1f);

        public Animator animator;
        public GameObject unused;
        public sp2dNineSliceSprite bar;
        public sp2dBaseSprite timerBar;
        public Transform goodMark, bestMark;
        public AudioClip tapSound;
        public float duration = 3.0f; // seconds
        public float drainRate;       // width per second
        public float tapGain;         // width per tap
        public float maxWidth;
        public int grade;

        public event Action Tapped;

        void Awake()
        {
            if (!bar)
                return;
            maxWidth = bar.Dimensions.x;
            bar.SetDimensions(new Vector2(0f, bar.Dimensions.y));
            bar.gameObject.SetActive(false);
        }

        void OnEnable()
        {
            if (bar)
            {
                bar.SetColor(Color.white);
                bar.SetDimensions(new Vector2(0f, bar.Dimensions.y));
                bar.gameObject.SetActive(false);
            }
            if (timerBar)
            {
                timerBar.transform.localScale = kTimerFullScale;
                timerBar.gameObject.SetActive(false);
            }
        }

        public void Show() { gameObject.SetActive(true); }

        public void Hide()
        {
            if (animator)
                animator.Play(kHideState);
        }

        public int GetGrade() { return grade; }

        public static int GradeFor(float barEnd, float goodX, float bestX)
        {
            return barEnd >= bestX ? 2 : barEnd >= goodX ? 1 : 0;
        }

        public static Color ColorFor(int barGrade)
        {
            return barGrade == 2 ? Color.red : barGrade == 1 ? Color.yellow : Color.white;
        }

        public IEnumerator Run()
        {
            float end = 0f;
            bool started = false;
            if (bar)
                bar.gameObject.SetActive(true);
            if (timerBar)
                timerBar.gameObject.SetActive(true);
            float goodX = goodMark ? goodMark.localPosition.x : 0f;
            float bestX = bestMark ? bestMark.localPosition.x : 0f;
            float left = duration;
            while (left > 0f)
            {
                float dt = Time.deltaTime;
                float width = bar ? bar.Dimensions.x : 0f;
                width = Mathf.Max(0f, width - drainRate * dt);
                if (TappedThisFrame())
                {
                    started = true;
                    width = Mathf.Min(maxWidth, width + tapGain);
                    if (Tapped != null)
                        Tapped();
                    SoundManager sound = SoundManager.GetInstance();
                    if (sound && tapSound)
                        sound.PlayClip(tapSound, 1.0f, false, 0.0f, 128, SoundManager.EffectsGroup);
                }
                if (bar)
                {
                    bar.SetDimensions(new Vector2(width, bar.Dimensions.y));
                    end = bar.transform.localPosition.x + width;
                    bar.SetColor(ColorFor(GradeFor(end, goodX, bestX)));
                }
                if (started)
                {
                    left -= dt;
                    if (timerBar)
                        timerBar.transform.localScale = new Vector3(left / duration * 100f, 4f, 1f);
                }
                yield return null;
            }
            if (timerBar)
                timerBar.gameObject.SetActive(false);
            grade = GradeFor(end, goodX, bestX);
        }

        static bool TappedThisFrame()
        {
            if (Application.platform != RuntimePlatform.IPhonePlayer)
                return BattleAction.PointerWentDown();
            foreach (Touch touch in Input.touches)
                if (touch.phase == TouchPhase.Began)
                    return true;
            return false;
        }
    }
}

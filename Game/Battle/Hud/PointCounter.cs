using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // The HUD's display of the party's shared points beside a companion's face. Added points pop up in a
    // badge and count in one at a time; the face reacts for a moment when another member is hurt, lands a
    // hit or has its effects cleared. Held by the battle HUD; main thread only.
    public class PointCounter : MonoBehaviour
    {
        public const float kFlashStepSeconds = 0.2f; // one way of a flash
        public const float kBadgeDelay = 0.5f; // seconds the badge shows before counting starts
        public const float kFullHold = 1.5f; // seconds the full state shows when points were left over
        public const float kReactionSeconds = 1.0f;
        public const int kMediumGain = 3; // gains from here play the medium sound
        public const int kLargeGain = 5; // and from here the large one
        public const string kBadgeAppearState = "PointBadgeAppear";
        public const string kBadgeHideState = "PointBadgeHide";
        public const string kBadgeFullState = "PointBadgeFull";
        public const string kTickState = "PointTick";
        public const string kScaleProperty = "scale";

        public static readonly Color fullColour = new Color(1.0f, 0.8117647f, 0.26666668f, 1.0f); // 255, 207, 68
        static Dictionary<int, string> faceNames;

        public sp2dBaseSprite face;
        public sp2dTextMesh colourText;
        public sp2dTextMesh countText;
        public Animator counterAnimator;
        public sp2dBaseSprite flashSprite;
        public sp2dTextMesh popupText;
        public Animator popupAnimator;
        public AudioClip smallGainSound;
        public AudioClip mediumGainSound;
        public AudioClip largeGainSound;
        public PlayerCharacter companion;
        public float tickInterval = 0.25f;
        public int maxPoints = 9;

        List<PlayerCharacter> roster;
        readonly List<BattleCharacter> subscribed = new List<BattleCharacter>();
        IEnumerator reactionRoutine;
        Reaction reaction;
        IEnumerator countRoutine;
        LerpworkTweener flashTween;
        int lastingExpression;
        int targetPoints;
        int displayedPoints;
        string shownFaceName;

        public static Dictionary<int, string> FaceNames
        {
            get
            {
                if (faceNames == null)
                    faceNames = new Dictionary<int, string> {
                        {0, "CompanionFaceNormal"}, {1, "CompanionFaceNormal"}, {2, "CompanionFaceHurt"},
                        {3, "CompanionFaceRelieved"}, {5, "CompanionFaceCheer"},
                    };
                return faceNames;
            }
        }

        void Start()
        {
            ExplorationManager explorer = ExplorationManager.Instance;
            roster = explorer ? explorer.GetParty() : null;
            Subscribe();
        }

        void OnEnable()
        {
            if (roster != null)
                Subscribe();
        }

        void OnDisable() { Unsubscribe(); }

        public PlayerCharacter GetCompanion() { return companion; }
        public int GetMaxPoints() { return maxPoints; }
        public int GetDisplayedPoints() { return displayedPoints; }
        public int GetTargetPoints() { return targetPoints; }
        public bool IsCounting() { return countRoutine != null; }
        public bool IsFlashing() { return flashTween != null; }

        public int GetShownNumber()
        {
            int shown;
            return countText && int.TryParse(countText.GetText(), out shown) ? shown : 0;
        }

        public void SetPoints(int points)
        {
            if (countRoutine != null)
            {
                StopCount();
                SetDisplay(targetPoints);
                if (popupText)
                    popupText.gameObject.SetActive(false);
            }
            targetPoints = Mathf.Min(points, maxPoints);
            SetDisplay(targetPoints);
        }

        public void AddPoints(int n)
        {
            if (countRoutine != null)
            {
                StopCount();
                SetDisplay(targetPoints);
            }
            targetPoints = Mathf.Min(targetPoints + n, maxPoints);
            countRoutine = CountUp(n);
            StartCoroutine(countRoutine);
        }

        public void SetMaxPoints(int max)
        {
            if (max == maxPoints)
                return;
            maxPoints = max;
            targetPoints = Mathf.Min(targetPoints, max);
            displayedPoints = Mathf.Min(displayedPoints, max);
            ShowDisplayed();
        }

        public void SetCompanion(PlayerCharacter c)
        {
            if (c == companion)
                return;
            bool wasSubscribed = subscribed.Count > 0;
            Unsubscribe();
            companion = c;
            if (wasSubscribed)
                Subscribe();
            ResetFace();
        }

        public void ResetFace()
        {
            lastingExpression = 0;
            ShowFace(0);
        }

        public void Flash(int times)
        {
            CompleteFlash();
            if (!flashSprite)
                return;
            if (counterAnimator)
                counterAnimator.enabled = false;
            flashTween = Lerpwork.To(flashSprite, kFlashStepSeconds,
                                     new LerpworkParams()
                                         .Prop(kScaleProperty, new Vector3(2.5f, 2.5f, 1f))
                                         .Loops(2 * times, LerpworkLoopKind.PingPong)
                                         .Ease(EaseKind.SineOut)
                                         .OnComplete(OnFlashDone));
        }

        void OnFlashDone()
        {
            flashTween = null;
            if (counterAnimator)
                counterAnimator.enabled = true;
        }

        void CompleteFlash()
        {
            if (flashTween == null)
                return;
            LerpworkTweener running = flashTween;
            running.Complete();
            if (flashTween == running)
                OnFlashDone();
        }

        void StopCount()
        {
            StopCoroutine(countRoutine);
            // No record drives the run any more: it is free for the next count.
            if (countRoutine == countRun)
                countRun.busy = false;
            countRoutine = null;
        }

        void SetDisplay(int v)
        {
            if (v == displayedPoints)
                return;
            displayedPoints = Mathf.Min(v, maxPoints);
            ShowDisplayed();
        }

        void ShowDisplayed()
        {
            if (countText)
                countText.SetText(displayedPoints.ToString());
            Color colour = displayedPoints == maxPoints ? fullColour : Color.white;
            if (colourText)
                colourText.SetColor(colour);
            if (flashSprite)
                flashSprite.SetColor(colour);
        }

        public Color GetShownColour() { return colourText ? colourText.GetColor() : Color.white; }

        IEnumerator CountUp(int n)
        {
            if (countRun == null || countRun.busy)
                countRun = new CountRun(this);
            return countRun.Restart(n);
        }

        // Points come at every blow: one run serves every count, started from its first step each time. A
        // run stays busy from its start until its last step or until the counter stops it, so one that a
        // deactivation left behind is never handed out again: a new run takes its place.
        CountRun countRun;

        // The count's steps: the badge with the gain, kBadgeDelay, the sound, then a point a tick up to the
        // gain or the maximum; the badge full for kFullHold when points were left over, else hidden.
        sealed class CountRun : StepRun
        {
            readonly PointCounter counter;
            int n;

            internal CountRun(PointCounter counter) { this.counter = counter; }

            internal CountRun Restart(int n)
            {
                RewindBusy();
                this.n = n;
                return this;
            }

            public override bool MoveNext()
            {
                PointCounter c = counter;
                switch (step)
                {
                case 0:
                    if (c.popupText)
                    {
                        c.popupText.gameObject.SetActive(true);
                        c.popupText.SetText(NumberTexts.Of(n));
                    }
                    if (c.popupAnimator)
                        c.popupAnimator.Play(kBadgeAppearState);
                    step = 1;
                    current = SecondsWaits.For(kBadgeDelay);
                    return true;
                case 1:
                    c.CompleteFlash();
                    c.PlayGainSound(n);
                    step = 2;
                    goto case 2;
                case 2:
                    if (n > 0 && c.displayedPoints < c.maxPoints)
                    {
                        --n;
                        if (c.popupText)
                            c.popupText.SetText(NumberTexts.Of(n));
                        c.SetDisplay(c.displayedPoints + 1);
                        if (c.counterAnimator)
                            c.counterAnimator.Play(kTickState, -1, 0f);
                        current = SecondsWaits.For(c.tickInterval);
                        return true;
                    }
                    if (n > 0)
                    {
                        if (c.popupAnimator)
                            c.popupAnimator.Play(kBadgeFullState);
                        step = 3;
                        current = SecondsWaits.For(kFullHold);
                        return true;
                    }
                    if (c.popupAnimator)
                        c.popupAnimator.Play(kBadgeHideState);
                    goto case 3;
                case 3:
                    step = 4;
                    current = null;
                    if (c.popupText)
                        c.popupText.gameObject.SetActive(false);
                    busy = false;
                    if (c.countRoutine == this)
                        c.countRoutine = null;
                    return false;
                default:
                    return false;
                }
            }
        }

        void PlayGainSound(int n)
        {
            AudioClip clip = n < kMediumGain ? smallGainSound : n < kLargeGain ? mediumGainSound : largeGainSound;
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && clip)
                sounds.PlayClip(clip, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        void Subscribe()
        {
            Unsubscribe();
            if (roster == null)
                return;
            foreach (PlayerCharacter member in roster)
            {
                if (!member || member == companion)
                    continue;
                BattleCharacter character = member.GetCombatant();
                if (!character)
                    continue;
                character.DamageTaken += OnDamageTaken;
                character.DamageDealt += OnHitLanded;
                character.EffectsCleared += OnEffectsCleared;
                subscribed.Add(character);
            }
        }

        void Unsubscribe()
        {
            foreach (BattleCharacter character in subscribed)
            {
                if (!character)
                    continue;
                character.DamageTaken -= OnDamageTaken;
                character.DamageDealt -= OnHitLanded;
                character.EffectsCleared -= OnEffectsCleared;
            }
            subscribed.Clear();
        }

        void OnDamageTaken(int amount, bool blocked) { StartReaction(2); }
        void OnHitLanded(int amount, bool critical) { StartReaction(5); }
        void OnEffectsCleared() { StartReaction(3); }

        // A reaction started while another waits stops that one and begins on the same enumerator: every
        // blow moves the face, and a fresh routine for each would stay for the collector.
        void StartReaction(int expression)
        {
            if (reactionRoutine != null)
                StopCoroutine(reactionRoutine);
            if (reaction == null)
                reaction = new Reaction(this);
            reaction.Begin(expression, kReactionSeconds);
            reactionRoutine = reaction;
            StartCoroutine(reactionRoutine);
        }

        // The reaction's steps: the face shown, then after the given seconds the lasting face again; with
        // seconds -1 the face becomes the lasting one. Begin starts it over from the first step.
        sealed class Reaction : StepRun
        {
            readonly PointCounter counter;
            int expression;
            float seconds;

            public Reaction(PointCounter counter) { this.counter = counter; }

            public void Begin(int expression, float seconds)
            {
                this.expression = expression;
                this.seconds = seconds;
                Rewind();
            }

            public override bool MoveNext()
            {
                if (step == 0)
                {
                    counter.ShowFace(expression);
                    if (seconds != -1.0f)
                    {
                        step = 1;
                        current = SecondsWaits.For(seconds);
                        return true;
                    }
                    counter.lastingExpression = expression;
                }
                else if (step == 1)
                {
                    counter.ShowFace(counter.lastingExpression);
                }
                else
                {
                    return false;
                }
                step = 2;
                current = null;
                counter.reactionRoutine = null;
                return false;
            }
        }

        void ShowFace(int expression)
        {
            string spriteName;
            if (!FaceNames.TryGetValue(expression, out spriteName))
                return;
            shownFaceName = spriteName;
            if (face)
                face.SetSpriteByName(spriteName);
        }

        // The face sprite name shown now (also without a face sprite).
        public string GetShownFaceName() { return shownFaceName; }
    }
}

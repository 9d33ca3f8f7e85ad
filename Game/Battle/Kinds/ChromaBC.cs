using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using TimelineAnimation;

namespace Battle
{
    // An enemy whose CharacterColor (and with it the damage factors) changes in battle. Its marked parts
    // carry the colour as a tint; a shift plays a clip and tweens the tint through the other table
    // colours before it settles, and sets color only at its end. It summons minions into slots.
    public class ChromaBC : BattleCharacter
    {
        // Parts whose object name holds this text carry the tint.
        public const string kColorPartMarker = "Chroma";
        public const string kTintProperty = "tint";
        // A shift's colour cycle lasts 46 frames of the shift clip, in five steps.
        public const int kShiftCycleFrames = 46;
        public const int kShiftCycleSteps = 5;
        public const int kShiftToCycleFrame = 18;
        const float kFallbackFrameSeconds = 1f / 30f;

        static readonly CharacterColor[] kTableOrder = {
            CharacterColor.Purple, CharacterColor.Yellow, CharacterColor.Blue,
            CharacterColor.Red,    CharacterColor.Green,  CharacterColor.Orange,
        };
        static readonly string[] kTableHex = {"A050E0", "F0D030", "3070F0", "E03030", "30C040", "F08020"};
        // The colours a random shift picks from; Orange is never picked.
        static readonly CharacterColor[] kRandomCandidates = {
            CharacterColor.Purple, CharacterColor.Yellow, CharacterColor.Blue, CharacterColor.Red, CharacterColor.Green,
        };
        static Dictionary<CharacterColor, Color> colorTable;
        static List<Color> colorCycle;

        public List<Transform> minionSlots = new List<Transform>();
        public AudioClip shiftSound;
        public TintableAnimationController tintable;
        public List<TimelineLayer> colorParts = new List<TimelineLayer>();
        public List<BattleCharacter> minions = new List<BattleCharacter>();
        public Dictionary<Transform, BattleCharacter> slotTable = new Dictionary<Transform, BattleCharacter>();
        public LerpworkSequence shiftTween;
        public float shiftSoundDelay;
        public CharacterColor targetColor;
        Color tintValue = Color.white;
        CharacterAnimation shownClip; // the clip whose marked parts were last looked for
        int shownParts;
        readonly List<TimelineLayer> shownMarked = new List<TimelineLayer>();
        bool tintSettled; // false until a colour is first set: a new kind shows its own colour

        static void BuildTables()
        {
            if (colorTable != null)
                return;
            colorTable = new Dictionary<CharacterColor, Color>();
            colorCycle = new List<Color>();
            for (int i = 0; i < kTableOrder.Length; ++i)
            {
                Color c = ColorHex.FromHex(kTableHex[i]);
                colorTable[kTableOrder[i]] = c;
                colorCycle.Add(c);
            }
        }

        // A colour outside the table keeps the current tint, logged.
        public static bool TryTableColor(CharacterColor c, out Color value)
        {
            BuildTables();
            return colorTable.TryGetValue(c, out value);
        }

        public static List<Color> ColorCycle()
        {
            BuildTables();
            return new List<Color>(colorCycle);
        }

        protected override void Awake()
        {
            base.Awake();
            tintable = animation;
        }

        // The registry is emptied at every battle start, so no minion of an earlier battle is counted, and
        // the marked parts of the clips built so far take the prefab's colour (a boss whose colour its
        // stage sets later collects them with its first shift).
        public override void ResetForBattle()
        {
            base.ResetForBattle();
            MinionSlots.Clear(minions, slotTable, OnMinionDefeated);
            Color prefabColor;
            if (TryTableColor(color, out prefabColor))
                CollectColorParts();
        }

        public void CollectColorParts()
        {
            colorParts = new List<TimelineLayer>();
            if (tintable)
                foreach (CompClipEntry clip in tintable.Clips)
                    if (clip != null && clip.animation)
                        if (clip.animation.LayerObjects != null)
                            foreach (TimelineLayer part in clip.animation.LayerObjects)
                                if (part && part.name.Contains(kColorPartMarker))
                                    colorParts.Add(part);
            // The new parts take the tint even when it is already the colour's: SetTint alone would skip them.
            Color value;
            if (TryTableColor(color, out value))
            {
                tintValue = value;
                tintSettled = true;
                ApplyTint();
            }
            else
                Debug.LogError("ChromaBC " + name + ": " + color + " is no colour of the colour table");
        }

        // A kind fresh from the pool shows its own colour until one is set. A clip builds its parts when
        // it first plays, after the battle's set-up collected the parts built so far, and its sprites take a
        // colour only once they are drawn: each frame the marked parts of the
        // clip shown join the tinted ones and take the tint, so that every move's clip shows the kind's
        // colour, not only the shift's. The parts are looked for once a clip (again when it built more).
        void LateUpdate()
        {
            if (!tintSettled)
            {
                Color own;
                if (TryTableColor(color, out own))
                    tintValue = own;
                tintSettled = true;
            }
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            if (!active)
                return;
            if (active != shownClip || active.LayerObjects.Count != shownParts)
            {
                shownClip = active;
                shownParts = active.LayerObjects.Count;
                shownMarked.Clear();
                foreach (TimelineLayer part in active.LayerObjects)
                    if (part && part.name.Contains(kColorPartMarker))
                    {
                        shownMarked.Add(part);
                        if (!colorParts.Contains(part))
                            colorParts.Add(part);
                    }
            }
            foreach (TimelineLayer part in shownMarked)
                if (part)
                    part.SetColor(tintValue);
        }

        // A colour outside the table is refused: the kind only ever takes the table's six.
        public void SetColor(CharacterColor c)
        {
            if (ApplyTableColor(c))
                color = c;
        }

        bool ApplyTableColor(CharacterColor c)
        {
            Color value;
            if (TryTableColor(c, out value))
            {
                SetTint(value);
                return true;
            }
            Debug.LogError("ChromaBC " + name + ": " + c + " is no colour of the colour table");
            return false;
        }

        public Color tint
        {
            get { return tintValue; }
            set { SetTint(value); }
        }

        public void SetTint(Color c)
        {
            tintSettled = true;
            if (c == tintValue)
                return;
            tintValue = c;
            ApplyTint();
        }

        public void ApplyTint()
        {
            foreach (TimelineLayer part in colorParts)
                if (part)
                    part.SetColor(tintValue);
        }

        public void StartShiftTo(CharacterColor target) { StartKindSequence(ShiftToSequence(target), OnShiftToEnded); }
        public void StartShiftRandom(bool pick) { StartKindSequence(ShiftRandomSequence(pick), OnShiftRandomEnded); }

        public void AddMinion(BattleCharacter minion) { MinionSlots.Add(minionSlots, minions, slotTable, minion, OnMinionDefeated); }
        public void OnMinionDefeated(BattleCharacter minion) { MinionSlots.Release(minions, slotTable, minion, OnMinionDefeated); }
        public int GetMinionCount() { return minions.Count; }

        protected virtual void OnShiftRandomEnded() { SettleShift(); }

        protected virtual IEnumerator ShiftRandomSequence(bool pick)
        {
            targetColor = pick ? kRandomCandidates[NorvoEngine.Random.Range(0, kRandomCandidates.Length)] : color;
            if (animation && animation.gameObject.activeSelf)
            {
                // Without a clip of its own the shift waits on nothing: the idle playing on loops for ever.
                bool played = animation.HasClip(KindClips.kShiftRandom);
                if (played)
                    animation.Play(KindClips.kShiftRandom, false, true, false);
                CharacterAnimation active = played ? animation.GetActiveAnimation() : null;
                PlayRandomSound(sounds.hurtSounds);
                if (pick)
                    for (IEnumerator cycle = ColorCycleSequence(active); cycle.MoveNext();)
                        yield return cycle.Current;
                while (active && active.IsPlaying)
                    yield return null;
            }
            StopSequence(true);
        }

        protected virtual void OnShiftToEnded() { SettleShift(); }

        protected virtual IEnumerator ShiftToSequence(CharacterColor target)
        {
            targetColor = target;
            if (animation && animation.gameObject.activeSelf)
            {
                if (animation.HasClip(KindClips.kShiftTo))
                    animation.Play(KindClips.kShiftTo, false, true, false);
                if (shiftSound)
                    SoundManager.GetInstance().PlayClip(shiftSound, 1f, false, shiftSoundDelay, 128, SoundManager.EffectsGroup);
                CharacterAnimation active = animation.GetActiveAnimation();
                while (active && active.IsPlaying && active.currentFrame < kShiftToCycleFrame)
                    yield return null;
                for (IEnumerator cycle = ColorCycleSequence(active); cycle.MoveNext();)
                    yield return cycle.Current;
                while (active && active.IsPlaying)
                    yield return null;
            }
            StopSequence(true);
        }

        // Also when a shift is cut off: the cycle jumps to its end and the colour is set for good.
        void SettleShift()
        {
            if (shiftTween != null)
            {
                shiftTween.Complete();
                shiftTween = null;
            }
            SetColor(targetColor);
        }

        IEnumerator ColorCycleSequence(CharacterAnimation active)
        {
            Color target;
            if (!TryTableColor(targetColor, out target))
                yield break;
            float frame = active && active.FrameDuration > 0f ? active.FrameDuration : kFallbackFrameSeconds;
            float step = kShiftCycleFrames * frame / kShiftCycleSteps;
            Color start = tintValue;
            var sequence = new LerpworkSequence();
            foreach (Color c in ColorCycle())
                if (!c.Equals(start) && !c.Equals(target))
                    sequence.Append(TintTween(c, step));
            sequence.Append(TintTween(target, step));
            shiftTween = sequence;
            sequence.Play();
            while (shiftTween == sequence && !sequence.isComplete && !sequence.isDestroyed)
                yield return null;
        }

        LerpworkTweener TintTween(Color to, float seconds)
        {
            return Lerpwork.To(this, seconds, new LerpworkParams().Prop(kTintProperty, to).Ease(EaseKind.Linear));
        }

    }
}

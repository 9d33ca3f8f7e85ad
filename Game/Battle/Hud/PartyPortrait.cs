using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // One portrait of the HUD bar: the member's face, which follows what happens to its character, its
    // hit points as text and as a bar, and a red flash when the command menu refuses a choice. The timed
    // faces run on the battle's routine host, so they go on while the portrait is hidden.
    public class PartyPortrait : MonoBehaviour
    {
        public const float kFlashStepSeconds = 0.2f; // one way of a flash
        public const float kTimedFaceSeconds = 1.0f;
        public const float kLasting = -1f;
        public const string kHpSeparator = "/";
        public const string kColourProperty = "color";

        static Dictionary<Character, Dictionary<CharacterEmotion, string>> faceTable;

        public sp2dBaseSprite face;
        public sp2dTextMesh hpText;
        public HealthBarFollower healthBar;
        public MonoBehaviour routineHost;
        public PlayerCharacter member;
        IEnumerator emotionRoutine;
        LerpworkTweener flashTween;
        int emotion;
        int shownFace;
        int shownHp = -1, shownMaxHp = -1;
        string shownHpText;
        string[] hpLines;
        int hpLinesMax = -1;
        BattleCharacter subscribedCharacter;

        public static Dictionary<Character, Dictionary<CharacterEmotion, string>> FaceTable
        {
            get
            {
                if (faceTable == null)
                {
                    faceTable = new Dictionary<Character, Dictionary<CharacterEmotion, string>>();
                    foreach (Character who in new[] {Character.Warden, Character.Hero, Character.Sage})
                    {
                        var faces = new Dictionary<CharacterEmotion, string>();
                        foreach (CharacterEmotion e in new[] {CharacterEmotion.Normal, CharacterEmotion.Pleased,
                                                              CharacterEmotion.Lasting, CharacterEmotion.Hurt,
                                                              CharacterEmotion.Reacting})
                            faces[e] = "Portrait" + who + e;
                        faceTable[who] = faces;
                    }
                }
                return faceTable;
            }
        }

        void Awake()
        {
            if (!routineHost)
                routineHost = ExplorationManager.Instance;
            if (!routineHost)
                routineHost = BattleController.Instance;
        }

        void OnDestroy() { Unsubscribe(); }

        public PlayerCharacter GetMember() { return member; }
        public int GetEmotion() { return emotion; }
        public bool IsFlashing() { return flashTween != null; }

        public void SetMember(PlayerCharacter m)
        {
            if (m == member)
                return;
            Unsubscribe();
            if (m && (int)m.GetCharacter() == 0)
            {
                member = null;
                return;
            }
            member = m;
            if (!member)
                return;
            BattleCharacter character = member.GetCombatant();
            if (character)
            {
                subscribedCharacter = character;
                if (character.stats)
                    character.stats.StatsChanged += UpdateHpText;
                character.DamageTaken += OnDamageTaken;
                character.Healed += OnHealed;
                character.EffectsCleared += OnEffectsCleared;
                character.DamageDealt += OnReaction;
            }
            if (healthBar)
                healthBar.SetCharacter(character);
            UpdateHpText();
            ResetFace();
        }

        void Unsubscribe()
        {
            BattleCharacter character = subscribedCharacter;
            subscribedCharacter = null;
            if (!character)
                return;
            if (character.stats)
                character.stats.StatsChanged -= UpdateHpText;
            character.DamageTaken -= OnDamageTaken;
            character.Healed -= OnHealed;
            character.EffectsCleared -= OnEffectsCleared;
            character.DamageDealt -= OnReaction;
        }

        void OnHealed(int amount) { ShowEmotion(CharacterEmotion.Pleased, kTimedFaceSeconds); }
        void OnDamageTaken(int amount, bool blocked) { ShowEmotion(CharacterEmotion.Hurt, kTimedFaceSeconds); }
        void OnEffectsCleared() { ShowEmotion(CharacterEmotion.Lasting, kLasting); }
        void OnReaction(int amount, bool critical) { ShowEmotion(CharacterEmotion.Reacting, kTimedFaceSeconds); }

        public void Flash(Color color, int times)
        {
            if (flashTween != null)
            {
                LerpworkTweener running = flashTween;
                flashTween = null;
                running.Complete();
            }
            sp2dBaseSprite target = healthBar ? healthBar.gauge : null;
            if (!target)
                return;
            flashTween = Lerpwork.To(target, kFlashStepSeconds,
                                     new LerpworkParams()
                                         .Prop(kColourProperty, color)
                                         .Loops(2 * times, LerpworkLoopKind.PingPong)
                                         .Ease(EaseKind.Linear)
                                         .OnComplete(() => flashTween = null));
        }

        // A face shows at every blow and every heal: one run serves every timed face, started afresh each
        // time on the host that ran the last one, which stops it first, so the run is never driven twice.
        EmotionRun emotionRun;
        MonoBehaviour emotionHost;

        internal void ShowEmotion(CharacterEmotion e, float seconds)
        {
            MonoBehaviour host = routineHost ? routineHost : this;
            if (emotionRoutine != null)
                host.StopCoroutine(emotionRoutine);
            // One still left running on another host is not taken from it.
            if (emotionRun == null || (emotionRoutine != null && emotionHost != host))
                emotionRun = new EmotionRun(this);
            emotionHost = host;
            emotionRoutine = emotionRun.Restart(e, seconds);
            host.StartCoroutine(emotionRoutine);
        }

        // The face shown at the first step; after a timed one's wait, the lasting face again.
        sealed class EmotionRun : StepRun
        {
            readonly PartyPortrait portrait;
            CharacterEmotion shown;
            float seconds;

            internal EmotionRun(PartyPortrait portrait) { this.portrait = portrait; }

            internal EmotionRun Restart(CharacterEmotion e, float duration)
            {
                shown = e;
                seconds = duration;
                Rewind();
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    portrait.ShowFace((int)shown);
                    if (seconds != kLasting)
                    {
                        step = 1;
                        current = SecondsWaits.For(seconds);
                        return true;
                    }
                    step = 2;
                    portrait.emotion = (int)shown;
                    portrait.emotionRoutine = null;
                    return false;
                case 1:
                    step = 2;
                    current = null;
                    if (portrait.member)
                        portrait.ShowFace(portrait.emotion);
                    portrait.emotionRoutine = null;
                    return false;
                default:
                    return false;
                }
            }
        }

        void ShowFace(int e)
        {
            Dictionary<CharacterEmotion, string> faces;
            string spriteName;
            if (face && member && FaceTable.TryGetValue(member.GetCharacter(), out faces) &&
                faces.TryGetValue((CharacterEmotion)e, out spriteName))
                face.SetSpriteByName(spriteName);
            shownFace = e;
        }

        // The emotion whose face is shown now.
        public int GetShownFace() { return shownFace; }

        public void ResetFace()
        {
            if (!member)
                return;
            emotion = 0;
            ShowFace(0);
        }

        public void UpdateHpText()
        {
            BattleCharacter character = member ? member.GetCombatant() : null;
            if (!hpText || !character || !character.stats)
                return;
            int hp = character.stats.values.currentHP, maxHp = character.stats.GetMaxHP();
            // A stats change that leaves the numbers as they are (a buff, a status) keeps the line it shows.
            if (hp == shownHp && maxHp == shownMaxHp && ReferenceEquals(hpText.GetText(), shownHpText))
                return;
            shownHp = hp;
            shownMaxHp = maxHp;
            shownHpText = HpLine(hp, maxHp);
            hpText.SetText(shownHpText);
        }

        // The line for these numbers, each made once for the maximum shown: hits and heals bring back the
        // same few values all battle long.
        string HpLine(int hp, int maxHp)
        {
            if (hp < 0 || hp > maxHp || maxHp >= NumberTexts.kKeptBelow)
                return hp.ToString() + kHpSeparator + maxHp.ToString();
            if (hpLines == null || hpLinesMax != maxHp)
            {
                hpLines = new string[maxHp + 1];
                hpLinesMax = maxHp;
            }
            return hpLines[hp] ?? (hpLines[hp] = NumberTexts.Of(hp) + kHpSeparator + NumberTexts.Of(maxHp));
        }
    }
}

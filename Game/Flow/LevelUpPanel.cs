using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // The screen a party member's level-up shows: its portrait, new level and figure, and three reward
    // cards. The chosen reward is applied and saved, and the member says a voice line:
    //   yield return StartCoroutine(panel.Present(member));
    public class LevelUpPanel : MonoBehaviour
    {
        public const string kVoicePrefix = "Voices/";
        public const string kCelebrationClip = "Celebrate";
        public const int kCardCount = 3;
        // Seconds of game time between the choice and the panel closing.
        public const float kCloseDelay = 1.0f;
        const string kTextTable = "Rewards";
        const string kLevelPrefixKey = "reward_level";
        static readonly Vector3 kFigurePlace = new Vector3(25, 323, 0);

        // By Character value 0-3.
        static readonly string[] kPortraitSprites = { "levelup_portrait", "levelup_portrait_hero",
                                                      "levelup_portrait_sage", "levelup_portrait_warden" };
        static readonly string[] kSecondSprites = { "levelup_name", "levelup_name_hero", "levelup_name_sage",
                                                    "levelup_name_warden" };
        static readonly string[] kFigurePrefabs = { "FigureNone", "FigureHero", "FigureSage", "FigureWarden" };

        public RewardCard card1;
        public RewardCard card2;
        public RewardCard card3;
        public sp2dBaseSprite portraitSprite;
        public sp2dBaseSprite secondSprite;
        public sp2dTextMesh levelText;
        public AudioClip fanfare;
        public Transform figureParent;
        public bool shown;
        PlayerCharacter character;
        GameObject figure;
        readonly List<RewardCard> cards = new List<RewardCard>();
        readonly List<Component> displays = new List<Component>();

        public PlayerCharacter GetCharacter() { return character; }
        public List<RewardCard> GetCards() { KeepParts(); return cards; }

        static string Entry(string[] table, int index) { return index >= 0 && index < table.Length ? table[index] : null; }

        void Start() { KeepParts(); }

        void KeepParts()
        {
            if (cards.Count > 0)
                return;
            foreach (RewardCard card in new[] { card1, card2, card3 })
                if (card)
                    cards.Add(card);
            displays.Add(portraitSprite);
            displays.Add(secondSprite);
            displays.Add(levelText);
        }

        void OnEnable()
        {
            KeepParts();
            foreach (RewardCard card in cards)
            {
                card.Chosen += OnRewardChosen;
                if (card.item)
                    card.item.enabled = false;
            }
        }

        void OnDisable()
        {
            foreach (RewardCard card in cards)
                card.Chosen -= OnRewardChosen;
        }

        public IEnumerator Present(PlayerCharacter member) { return Presentation(member); }

        IEnumerator Presentation(PlayerCharacter member)
        {
            KeepParts();
            character = member;
            if (!member)
            {
                Debug.LogError("LevelUpPanel: no party member to present");
                yield break;
            }
            shown = true;
            int key = (int)member.GetCharacter();
            if (portraitSprite && Entry(kPortraitSprites, key) != null)
                portraitSprite.SetSpriteByName(kPortraitSprites[key]);
            if (secondSprite && Entry(kSecondSprites, key) != null)
                secondSprite.SetSpriteByName(kSecondSprites[key]);
            int level = member.characterLevel ? member.characterLevel.progress.level : 1;
            if (levelText)
                levelText.SetText(Language.GetText(kLevelPrefixKey, kTextTable) + level);
            PlaceFigure(Entry(kFigurePrefabs, key));
            List<LevelUpReward> offered = PickRewards(member, level);
            // A lone reward sits on the middle card.
            int first = offered.Count == 1 && cards.Count == kCardCount ? 1 : 0;
            for (int i = 0; i < cards.Count; ++i)
            {
                RewardCard card = cards[i];
                int shown = i - first;
                bool has = shown >= 0 && shown < offered.Count;
                card.gameObject.SetActive(has);
                if (!has)
                    continue;
                card.panel = this;
                card.SetReward(offered[shown]);
                if (card.item)
                    card.item.enabled = true;
            }
            // Nothing to choose: the level is taken as it is, so the panel never waits for a card.
            if (offered.Count == 0)
            {
                if (member.characterLevel)
                {
                    member.characterLevel.progress.rewardCounter++;
                    member.characterLevel.RaiseProgressChanged();
                }
                StartCoroutine(Close());
            }
            yield return null;
        }

        void PlaceFigure(string prefabName)
        {
            if (figure)
                ObjectPool.DespawnStatic(figure, true);
            figure = null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool || prefabName == null || !pool.HasPrefab(prefabName))
                return;
            figure = pool.Spawn(prefabName, false, Vector3.zero, false);
            if (!figure)
                return;
            if (figureParent)
                figure.transform.SetParent(figureParent, false);
            figure.transform.localPosition = kFigurePlace;
            figure.SetActive(true);
        }

        // The level's rewards that are still open: those already offered (kept in the member's progress)
        // first, then the others in a random order, at most one per card. Rewards granted with the level
        // itself are never offered.
        static List<LevelUpReward> PickRewards(PlayerCharacter member, int level)
        {
            var fixedOnes = new List<LevelUpReward>();
            var others = new List<LevelUpReward>();
            CharacterLevel progress = member.characterLevel;
            LevelData data = progress && progress.table ? progress.table.GetLevel(level) : null;
            if (data != null && data.rewards != null)
                foreach (LevelUpReward reward in data.rewards)
                {
                    if (reward == null || reward.excluded || reward.automatic ||
                        progress.progress.taken.Contains(reward.id))
                        continue;
                    (progress.progress.available.Contains(reward.id) ? fixedOnes : others).Add(reward);
                }
            for (int i = others.Count - 1; i > 0; --i)
            {
                int j = Random.Range(0, i + 1);
                LevelUpReward swap = others[i];
                others[i] = others[j];
                others[j] = swap;
            }
            fixedOnes.AddRange(others);
            if (fixedOnes.Count > kCardCount)
                fixedOnes.RemoveRange(kCardCount, fixedOnes.Count - kCardCount);
            return fixedOnes;
        }

        public void OnRewardChosen(LevelUpReward reward)
        {
            foreach (RewardCard card in cards)
                if (card.item)
                    card.item.enabled = false;
            if (!character)
                return;
            if (character.characterLevel)
                character.characterLevel.TakeReward(reward);
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
            {
                if (fanfare)
                    sound.PlayClip(fanfare, 1f, false, 0f, 128, SoundManager.EffectsGroup);
                List<string> voices = character.voiceNames;
                if (voices != null && voices.Count > 0)
                    sound.LoadAndPlayKeyed(kVoicePrefix + voices[Random.Range(0, voices.Count)],
                                           SoundManager.EffectsGroup, "");
            }
            StartCoroutine(Close());
        }

        // Saves the member, lets it celebrate, and closes the panel.
        IEnumerator Close()
        {
            SaveUtility.SaveCharacter(character, true);
            Animation celebration = character ? character.GetComponentInChildren<Animation>() : null;
            if (celebration && celebration.GetClip(kCelebrationClip))
            {
                celebration[kCelebrationClip].wrapMode = WrapMode.Once;
                celebration.Play(kCelebrationClip);
            }
            yield return new WaitForSeconds(kCloseDelay);
            shown = false;
            if (figure)
                ObjectPool.DespawnStatic(figure, true);
            figure = null;
            gameObject.SetActive(false);
        }
    }
}

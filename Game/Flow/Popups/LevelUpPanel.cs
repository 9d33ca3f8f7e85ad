using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Flow
{
    // The screen a party member's level-up shows: its portrait, badges, new level and figure, and up to
    // three reward cards. The chosen reward is applied and saved, and the member celebrates. The
    // presentation ends once the panel has closed:
    //   yield return StartCoroutine(panel.Present(member));
    public class LevelUpPanel : MonoBehaviour
    {
        public const string kVoicePrefix = "Voices/";
        public const string kCelebrationClip = "Celebrate";
        public const string kShowClip = "LevelUpShow";
        public const string kSecondShowClip = "LevelUpShowCards";
        public const string kFollowUpClip = "LevelUpIdle";
        public const string kSecondFollowUpClip = "LevelUpCardsIdle";
        public const string kClosingClip = "LevelUpCardsHide";
        public const string kFinalClip = "LevelUpHide";
        public const int kCardCount = 3;
        // The reward categories drawn for random extras: by stat kind, one list of the level table each.
        public const int kCategoryCount = CharacterLevelData.kStatKinds;
        // Seconds of game time the panel waits after the choice when the figure cannot celebrate.
        public const float kCloseDelay = 1.0f;
        static readonly Vector3 kFigurePlace = new Vector3(25, 323, 0);
        // The middle card and its marker alone, or beside the other two.
        static readonly Vector3 kLoneCardPlace = new Vector3(0, -38, -10);
        static readonly Vector3 kLoneMarkerPlace = new Vector3(26, 181.13f, 0);
        static readonly Vector3 kMiddleCardPlace = new Vector3(37, -38, -10);
        static readonly Vector3 kMiddleMarkerPlace = new Vector3(62, 181.13f, 0);

        // By Character value 0-3.
        static readonly string[] kPortraitSprites = { "levelup_portrait", "levelup_portrait_hero",
                                                      "levelup_portrait_sage", "levelup_portrait_warden" };
        static readonly string[] kSecondSprites = { "levelup_name", "levelup_name_hero", "levelup_name_sage",
                                                    "levelup_name_warden" };
        static readonly string[] kBadgeSprites = { "levelup_badge", "levelup_badge_hero", "levelup_badge_sage",
                                                   "levelup_badge_warden" };
        static readonly string[] kFigurePrefabs = { "FigureNone", "FigureHero", "FigureSage", "FigureWarden" };

        public RewardCard card1;
        public RewardCard card2;
        public RewardCard card3;
        // One marker per card, shown and hidden with it.
        public List<Transform> markers = new List<Transform>();
        public sp2dBaseSprite portraitSprite;
        public sp2dBaseSprite secondSprite;
        public List<sp2dBaseSprite> badgeSprites = new List<sp2dBaseSprite>();
        public sp2dTextMesh levelText;
        public AudioClip fanfare;
        public Transform figureParent;
        public Animation mainAnimation;
        public Animation secondAnimation;
        public bool shown;
        public bool done;
        PlayerCharacter character;
        GameObject figure;
        readonly List<RewardCard> cards = new List<RewardCard>();
        readonly List<Component> displays = new List<Component>();

        public PlayerCharacter GetCharacter() { return character; }
        public List<RewardCard> GetCards() { KeepParts(); return cards; }
        public GameObject GetFigure() { return figure; }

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

        // Switched off, the panel no longer shows, whatever its routines had come to.
        void OnDisable()
        {
            foreach (RewardCard card in cards)
                card.Chosen -= OnRewardChosen;
            shown = false;
        }

        public IEnumerator Present(PlayerCharacter member) { return Presentation(member); }

        IEnumerator Presentation(PlayerCharacter member)
        {
            KeepParts();
            character = member;
            CharacterLevel progress = member ? member.characterLevel : null;
            if (!progress || !progress.table)
            {
                Debug.LogError("LevelUpPanel: no party member with a level table to present");
                yield break;
            }
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            shown = true;
            done = false;
            int key = (int)member.GetCharacter();
            ShowSprite(portraitSprite, Entry(kPortraitSprites, key));
            ShowSprite(secondSprite, Entry(kSecondSprites, key));
            foreach (sp2dBaseSprite badge in badgeSprites)
                ShowSprite(badge, Entry(kBadgeSprites, key));
            // The level whose rewards are still to be taken.
            int level = progress.progress.rewardCounter + 1;
            if (levelText)
                levelText.SetText((level + progress.table.levelOffset).ToString());
            PlaceFigure(Entry(kFigurePrefabs, key));
            List<LevelUpReward> offered = LayOutRewards(progress, level);

            Play(mainAnimation, kShowClip);
            Play(secondAnimation, kSecondShowClip);
            PlayVoice();
            while (mainAnimation && mainAnimation.isPlaying)
                yield return null;

            Play(mainAnimation, kFollowUpClip);
            Play(secondAnimation, kSecondFollowUpClip);
            foreach (RewardCard card in cards)
                if (card.item && card.gameObject.activeSelf)
                    card.item.enabled = true;
            // Nothing to choose: the level is taken as it is, so the panel never waits for a card.
            if (offered.Count == 0)
            {
                progress.progress.rewardCounter++;
                progress.RaiseProgressChanged();
                StartCoroutine(Close());
            }
            // A panel switched off meanwhile stops its closing: it is not waited for.
            while (!done && this && gameObject.activeInHierarchy)
                yield return null;
            CompAnimationController figureAnimation = FigureAnimation();
            if (figureAnimation)
                figureAnimation.SetRepeat(true);
            if (figure)
                ObjectPool.DespawnStatic(figure, true);
            figure = null;
            shown = false;
        }

        static void ShowSprite(sp2dBaseSprite sprite, string spriteName)
        {
            if (sprite && spriteName != null)
                sprite.SetSpriteByName(spriteName);
        }

        static void Play(Animation animation, string clipName)
        {
            if (animation && animation.GetClip(clipName))
                animation.Play(clipName);
        }

        void PlayVoice()
        {
            List<string> voices = character.voiceNames;
            SoundManager sound = SoundManager.GetInstance();
            if (sound && voices != null && voices.Count > 0)
                sound.LoadAndPlayKeyed(kVoicePrefix + voices[Random.Range(0, voices.Count)], SoundManager.EffectsGroup,
                                       "");
        }

        CompAnimationController FigureAnimation()
        {
            return figure ? figure.GetComponentInChildren<CompAnimationController>() : null;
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

        // Shows the rewards of the level on the cards and answers them: a reward shown alone sits on the
        // middle card by itself; otherwise the cards fill in order.
        List<LevelUpReward> LayOutRewards(CharacterLevel progress, int level)
        {
            LevelData entry = progress.table.GetLevel(level);
            LevelUpReward alone = null;
            if (entry != null && entry.rewards != null)
                alone = entry.rewards.Find(reward => reward != null && reward.shownAlone);
            if (alone != null && cards.Count == kCardCount)
            {
                for (int i = 0; i < kCardCount; ++i)
                    ShowSlot(i, i == 1 ? alone : null);
                cards[1].transform.localPosition = kLoneCardPlace;
                if (Marker(1))
                    Marker(1).localPosition = kLoneMarkerPlace;
                return new List<LevelUpReward> { alone };
            }
            if (cards.Count == kCardCount)
            {
                cards[1].transform.localPosition = kMiddleCardPlace;
                if (Marker(1))
                    Marker(1).localPosition = kMiddleMarkerPlace;
            }
            List<LevelUpReward> offered = PickRewards(progress, entry);
            for (int i = 0; i < cards.Count; ++i)
                ShowSlot(i, i < offered.Count ? offered[i] : null);
            return offered;
        }

        Transform Marker(int index) { return index < markers.Count ? markers[index] : null; }

        void ShowSlot(int index, LevelUpReward reward)
        {
            RewardCard card = cards[index];
            card.gameObject.SetActive(reward != null);
            if (Marker(index))
                Marker(index).gameObject.SetActive(reward != null);
            if (reward == null)
                return;
            card.panel = this;
            card.SetReward(reward);
        }

        // The level's offered rewards, then those the member's progress holds open, then, where the
        // level allows random extras, the next reward of categories drawn at random; at most one per card.
        public static List<LevelUpReward> PickRewards(CharacterLevel progress, LevelData entry)
        {
            var picked = new List<LevelUpReward>();
            if (entry != null && entry.rewards != null)
                foreach (LevelUpReward reward in entry.rewards)
                    if (reward != null && reward.offered && picked.Count < kCardCount && !picked.Contains(reward))
                        picked.Add(reward);
            LevelTable table = progress.table;
            foreach (int id in progress.progress.available)
            {
                if (picked.Count >= kCardCount)
                    break;
                LevelUpReward reward = table.FindRewardById(id);
                if (reward == null || picked.Contains(reward))
                    continue;
                if (reward.type == LevelUpRewardType.AbilityUpgrade && !progress.UpgradeIsOpen(reward))
                    continue;
                picked.Add(reward);
            }
            if (entry == null || !entry.rewardsFlag || picked.Count >= kCardCount)
                return picked;
            var categories = new List<int>();
            for (int category = 0; category < kCategoryCount; ++category)
                categories.Add(category);
            while (picked.Count < kCardCount && categories.Count > 0)
            {
                int drawn = Random.Range(0, categories.Count);
                int category = categories[drawn];
                categories.RemoveAt(drawn);
                List<LevelUpReward> list = table.CategoryRewards(category);
                int next = progress.progress.statBoostsTaken[category];
                if (list != null && next < list.Count && list[next] != null && !picked.Contains(list[next]))
                    picked.Add(list[next]);
            }
            return picked;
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
            if (sound && fanfare)
                sound.PlayClip(fanfare, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            PlayVoice();
            StartCoroutine(Close());
        }

        // Saves the member, lets its figure celebrate, closes the panel's animations and marks it done.
        IEnumerator Close()
        {
            SaveUtility.SaveCharacter(character, true);
            CompAnimationController figureAnimation = FigureAnimation();
            if (figureAnimation)
                figureAnimation.SetRepeat(false);
            Play(secondAnimation, kClosingClip);
            if (!figureAnimation || !figureAnimation.HasClip(kCelebrationClip))
            {
                yield return new WaitForSeconds(kCloseDelay);
            }
            else
            {
                figureAnimation.Play(kCelebrationClip, true, false, true);
                while ((secondAnimation && secondAnimation.isPlaying) ||
                       figureAnimation.IsPlayingClip(kCelebrationClip))
                    yield return null;
            }
            Play(mainAnimation, kFinalClip);
            while (mainAnimation && mainAnimation.isPlaying)
                yield return null;
            done = true;
        }
    }
}

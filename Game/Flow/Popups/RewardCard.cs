using System;
using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // One of the level-up screen's three reward buttons. It lays its elements out by the reward's kind;
    // a press holds the card's clip on its first frame, a click plays it and raises Chosen.
    public class RewardCard : MonoBehaviour
    {
        public const string kRewardTable = "Rewards";
        public const string kBattleTable = "Battle";
        public const string kIdleClip = "CardIdle";
        public const string kSeparator = " ";
        public const string kAmountPrefix = "+";
        public const string kPrefix1Key = "reward_learn";
        public const string kPrefix2Key = "reward_upgrade";
        public const string kFixedName1Key = "reward_badge_slot";
        public const string kFixedName3Key = "reward_counter_cap";
        public const string kFixedDescription3Key = "reward_counter_cap_description";
        public const string kKind5Title = "+1 GEM";
        public const string kFixedIcon1 = "reward_icon_slot";
        public const string kFixedIcon2 = "reward_icon_gem";
        public const string kFixedIcon3 = "reward_icon_cap";
        // A badge reward shows its description only for these keys.
        public static readonly string[] kDescribedBadgeKeys = { "badge_description_slot", "badge_description_stat" };
        public const string kStatLineFormat = "{0}: ";
        public const string kArabicStatLineFormat = ":{0} ";
        // Seconds into the card's clip at which the raised value shows.
        public const float kDetailTime = 0.333333343f;
        // Widest texts, in text units.
        const float kStatNameWidth = 82f;
        const float kTitleWidth = 100f;
        const float kDetailWidth = 103f;
        const float kEntryDetailWidth = 100f;

        static readonly string[] kFrameSprites = { "card_frame", "card_frame_hero", "card_frame_sage", "card_frame_warden" };
        static readonly string[] kStatIcons = { "stat_icon_hp", "stat_icon_attack", "stat_icon_defense", "stat_icon_critical" };
        static readonly string[] kStatNameKeys = { "stat_hp", "stat_attack", "stat_defense", "stat_critical" };
        static readonly Vector3 kDetailScale = new Vector3(0.5f, 0.6f, 1f);
        static readonly Vector3 kStatDetailScale = new Vector3(0.6f, 0.6f, 1f);

        public LevelUpPanel panel;
        public sp2dUIItem item;
        public sp2dBaseSprite frame;
        public sp2dBaseSprite icon;
        public sp2dBaseSprite secondIcon;
        public sp2dTextMesh statNameText;
        public sp2dTextMesh amountText;
        public sp2dTextMesh spareText;
        public sp2dTextMesh titleText;
        public sp2dTextMesh detailText;
        public sp2dTextMesh valueText;
        public Animation animationComponent;
        public string clipName = "";
        public Color detailColour = Color.white;
        public bool chosen;
        LevelUpReward reward;
        Coroutine detail;

        public event Action<LevelUpReward> Chosen;

        public static string StatIconOf(CharacterStatsType stat) { return Entry(kStatIcons, (int)stat); }
        static string Entry(string[] table, int index) { return index >= 0 && index < table.Length ? table[index] : ""; }

        void Awake()
        {
            if (!item)
                item = GetComponent<sp2dUIItem>();
            if (detailText)
                detailColour = detailText.GetColor();
        }

        void OnEnable()
        {
            if (!item)
                return;
            item.OnDown += OnPressed;
            item.OnUp += OnPressEnded;
            item.OnClick += OnClicked;
            item.OnRelease += OnReleased;
        }

        void OnDisable()
        {
            if (item)
            {
                item.OnDown -= OnPressed;
                item.OnUp -= OnPressEnded;
                item.OnClick -= OnClicked;
                item.OnRelease -= OnReleased;
            }
            if (detailText)
                detailText.SetColor(detailColour);
            if (valueText)
                valueText.SetColor(detailColour);
            chosen = false;
        }

        AnimationState ClipState()
        {
            return animationComponent && !string.IsNullOrEmpty(clipName) && animationComponent.GetClip(clipName)
                       ? animationComponent[clipName]
                       : null;
        }

        public void OnPressed()
        {
            AnimationState state = ClipState();
            if (state == null)
                return;
            state.time = 0f;
            state.speed = 0f;
            animationComponent.Play(clipName);
        }

        public void OnPressEnded()
        {
            if (animationComponent && animationComponent.GetClip(kIdleClip))
                animationComponent.Play(kIdleClip);
        }

        public void OnClicked()
        {
            AnimationState state = ClipState();
            if (state != null)
            {
                state.speed = 1f;
                animationComponent.Play(clipName);
            }
            chosen = true;
            Action<LevelUpReward> handlers = Chosen;
            if (handlers != null)
                handlers(reward);
            if (reward != null && (reward.type == LevelUpRewardType.StatBonus || reward.type == LevelUpRewardType.StatBoost))
                detail = StartCoroutine(ShowRaisedValue());
        }

        public void OnReleased()
        {
            if (chosen && item)
                item.enabled = false;
        }

        public bool IsShowingDetail() { return detail != null; }

        IEnumerator ShowRaisedValue()
        {
            AnimationState state = ClipState();
            while (state != null && state.time < kDetailTime)
                yield return null;
            if (detailText)
                detailText.SetColor(Color.green);
            if (valueText)
                valueText.SetColor(Color.green);
            if (detailText && reward != null)
                detailText.SetText(StatLine(reward.statKind));
            detail = null;
        }

        public LevelUpReward GetReward() { return reward; }

        public void SetReward(LevelUpReward value)
        {
            if (value == reward)
                return;
            reward = value;
            Refresh();
        }

        public static void FitText(sp2dTextMesh text, string value, float maximumWidth)
        {
            if (!text)
                return;
            text.SetText(value);
            float width = text.EstimateBoundsForString(value).size.x;
            if (width > maximumWidth && width > 0f)
            {
                float factor = maximumWidth / width;
                Vector3 scale = text.GetScale();
                text.SetScale(new Vector3(scale.x * factor, scale.y * factor, scale.z));
            }
        }

        static void Shown(Component component, bool shown)
        {
            if (component)
                component.gameObject.SetActive(shown);
        }

        static bool IsArabic() { return Language.GetCurrentLanguage() == LanguageCode.AR; }

        // Prefix, separator and name; in Arabic name, separator, prefix.
        public static string Title(string prefix, string name)
        {
            return IsArabic() ? name + kSeparator + prefix : prefix + kSeparator + name;
        }

        static string RewardText(string key) { return Language.GetText(key, kRewardTable); }

        CharacterStats Stats()
        {
            PlayerCharacter member = panel ? panel.GetCharacter() : null;
            return member && member.combatant ? member.combatant.stats : null;
        }

        string StatLine(CharacterStatsType stat)
        {
            string name = Language.GetText(Entry(kStatNameKeys, (int)stat), kBattleTable);
            CharacterStats stats = Stats();
            float value = stats ? stats.GetStat(stat) : 0f;
            return string.Format(IsArabic() ? kArabicStatLineFormat : kStatLineFormat, name) + value.ToString("G");
        }

        void Refresh()
        {
            if (reward == null)
                return;
            PlayerCharacter member = panel ? panel.GetCharacter() : null;
            if (frame && member)
                frame.SetSpriteByName(Entry(kFrameSprites, (int)member.GetCharacter()));
            Shown(icon, false);
            Shown(secondIcon, false);
            Shown(statNameText, false);
            Shown(amountText, false);
            Shown(spareText, false);
            Shown(titleText, false);
            Shown(detailText, false);
            Shown(valueText, false);
            switch (reward.type)
            {
            case LevelUpRewardType.StatBonus:
            case LevelUpRewardType.StatBoost:
                LayOutStat();
                break;
            case LevelUpRewardType.LearnAbility:
                ShowIcon(icon, reward.ability ? reward.ability.iconName : "", true);
                if (titleText)
                {
                    Shown(titleText, true);
                    FitText(titleText, Title(RewardText(kPrefix1Key), AbilityName()), kTitleWidth);
                }
                ShowDetail(reward.ability ? Language.GetText(reward.ability.descriptionKey, kRewardTable) : "",
                           kDetailWidth);
                break;
            case LevelUpRewardType.AbilityUpgrade:
                ShowIcon(icon, reward.ability ? reward.ability.iconName : "", false);
                if (titleText)
                {
                    Shown(titleText, true);
                    string entry = reward.upgrade != null ? RewardText(reward.upgrade.title) : "";
                    FitText(titleText, Title(RewardText(kPrefix2Key), entry), kTitleWidth);
                }
                if (detailText)
                {
                    Vector3 at = detailText.transform.localPosition;
                    detailText.transform.localPosition = new Vector3(0f, at.y, at.z);
                }
                ShowDetail(reward.upgrade != null ? RewardText(reward.upgrade.description) : "", kEntryDetailWidth);
                break;
            case LevelUpRewardType.BadgeSlot:
                ShowIcon(icon, kFixedIcon1, true);
                SetTitle(Title(RewardText(kPrefix1Key), RewardText(kFixedName1Key)));
                break;
            case LevelUpRewardType.Item:
                Badge badge = reward.item as Badge;
                ShowIcon(secondIcon, reward.item ? reward.item.iconName : "", true);
                SetTitle(reward.item ? RewardText(reward.item.title) : "");
                if (badge && Array.IndexOf(kDescribedBadgeKeys, badge.descriptionKey) >= 0)
                    ShowDetail(RewardText(badge.descriptionKey), kDetailWidth);
                break;
            case LevelUpRewardType.CounterIncrease:
                ShowIcon(secondIcon, kFixedIcon2, true);
                SetTitle(kKind5Title);
                break;
            case LevelUpRewardType.CounterCapIncrease:
                ShowIcon(icon, kFixedIcon3, true);
                SetTitle(Title(RewardText(kPrefix1Key), RewardText(kFixedName3Key)));
                ShowDetail(RewardText(kFixedDescription3Key), kDetailWidth);
                break;
            }
        }

        string AbilityName() { return reward.ability ? RewardText(reward.ability.title) : ""; }

        void SetTitle(string value)
        {
            if (!titleText)
                return;
            Shown(titleText, true);
            titleText.SetText(value);
        }

        // Without `always` the icon shows only when the collection has the sprite.
        static void ShowIcon(sp2dBaseSprite sprite, string spriteName, bool always)
        {
            if (!sprite)
                return;
            sp2dSpriteCollectionData collection = sprite.GetCollection();
            bool exists = collection && collection.GetSpriteIdByName(spriteName, -1) >= 0;
            if (exists)
                sprite.SetSpriteByName(spriteName);
            Shown(sprite, always || exists);
        }

        void ShowDetail(string value, float width)
        {
            if (!detailText)
                return;
            Shown(detailText, true);
            detailText.SetScale(kDetailScale);
            FitText(detailText, value, width);
        }

        void LayOutStat()
        {
            string iconName = StatIconOf(reward.statKind);
            if (!string.IsNullOrEmpty(iconName))
                ShowIcon(icon, iconName, true);
            if (detailText)
            {
                Shown(detailText, true);
                detailText.SetScale(kStatDetailScale);
                detailText.SetText(StatLine(reward.statKind));
            }
            if (statNameText)
            {
                Shown(statNameText, true);
                FitText(statNameText, Language.GetText(Entry(kStatNameKeys, (int)reward.statKind), kBattleTable),
                        kStatNameWidth);
            }
            if (amountText)
            {
                Shown(amountText, true);
                amountText.SetText(kAmountPrefix + reward.amount);
            }
        }
    }
}

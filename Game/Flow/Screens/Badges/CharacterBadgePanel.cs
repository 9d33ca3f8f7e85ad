using System;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // One party member's side of the badge screen: portrait, level, three stat lines with arrows and
    // two badge slots. An empty slot takes the badge selected in the grid; a worn badge tapped twice
    // comes off.
    public class CharacterBadgePanel : MonoBehaviour
    {
        public const string kUpArrow = "arrow_up";
        public const string kDownArrow = "arrow_down";
        public const string kNumberPrefix = "0";
        public const string kEquipSound = "badge_equip";
        public const string kUnequipSound = "badge_unequip";
        public const string kWarningKey = "badge_not_wearable";
        public const string kWarningTable = "Menus";
        // A floating warning text: type, place and seconds.
        const int kWarningType = 7;
        const float kWarningTime = 1.5f;
        static readonly Vector3 kWarningPlace = new Vector3(0, 10, 0);

        // By Character value 1-3.
        static readonly string[] kPortraits = { "", "badge_portrait_hero", "badge_portrait_sage", "badge_portrait_warden" };
        static readonly string[] kNames = { "", "badge_name_hero", "badge_name_sage", "badge_name_warden" };
        // The level being played stands for the party's current opponent: its chapter (1-5) gives the
        // colour of the opponents it is played against.
        static readonly Dictionary<LevelChapter, CharacterColor> kOpponentKinds =
            new Dictionary<LevelChapter, CharacterColor> {
                { (LevelChapter)1, CharacterColor.Red },    { (LevelChapter)2, CharacterColor.Blue },
                { (LevelChapter)3, CharacterColor.Green },  { (LevelChapter)4, CharacterColor.Yellow },
                { (LevelChapter)5, CharacterColor.Purple },
            };

        public sp2dBaseSprite portrait;
        public sp2dBaseSprite nameSprite;
        public CharacterHealthWidget card;
        public sp2dTextMesh attackText;
        public sp2dBaseSprite attackArrow;
        public sp2dTextMesh defenseText;
        public sp2dBaseSprite defenseArrow;
        public sp2dTextMesh criticalText;
        public sp2dBaseSprite criticalArrow;
        public sp2dTextMesh levelText;
        public BadgeSlot slotA;
        public BadgeSlot slotB;
        public BadgeMenu menu;
        Badge selectedSlotBadge;
        PlayerCharacter character;
        CharacterStats watched;

        public PlayerCharacter GetCharacter() { return character; }
        public Badge GetSelectedSlotBadge() { return selectedSlotBadge; }

        static string Entry(string[] table, int index) { return index >= 0 && index < table.Length ? table[index] : ""; }

        static CharacterStats StatsOf(PlayerCharacter member)
        {
            return member && member.combatant ? member.combatant.stats : null;
        }

        public void SetCharacter(PlayerCharacter value)
        {
            if (value == character)
                return;
            if (watched)
                watched.StatsChanged -= Refresh;
            character = value;
            watched = StatsOf(value);
            if (watched)
                watched.StatsChanged += Refresh;
            Refresh();
        }

        void OnEnable()
        {
            if (menu)
                menu.BadgeSelected += OnBadgeSelected;
            if (slotA && slotA.item)
                slotA.item.OnDownUIItem += OnSlotPressed;
            if (slotB && slotB.item)
                slotB.item.OnDownUIItem += OnSlotPressed;
            Refresh();
        }

        void OnDisable()
        {
            if (menu)
                menu.BadgeSelected -= OnBadgeSelected;
            if (slotA && slotA.item)
                slotA.item.OnDownUIItem -= OnSlotPressed;
            if (slotB && slotB.item)
                slotB.item.OnDownUIItem -= OnSlotPressed;
            if (slotA)
                slotA.SetHighlight(false);
            if (slotB)
                slotB.SetHighlight(false);
            selectedSlotBadge = null;
        }

        void OnDestroy()
        {
            if (watched)
                watched.StatsChanged -= Refresh;
        }

        public void HideArrows()
        {
            foreach (sp2dBaseSprite arrow in new[] { attackArrow, defenseArrow, criticalArrow })
                if (arrow)
                    arrow.gameObject.SetActive(false);
        }

        public static string FormatNumber(int n) { return n < 10 ? kNumberPrefix + n : n.ToString(); }

        // A changed stat never shows as its base: a fraction below rounds away from it.
        public static int ShownValue(float baseValue, float effective)
        {
            float below = baseValue - effective, above = effective - baseValue;
            if (below > 0f && below < 1f)
                return (int)Math.Floor(effective);
            if (above > 0f && above < 1f)
                return (int)Math.Ceiling(effective);
            return (int)Math.Round(effective, MidpointRounding.ToEven);
        }

        bool Accepts(Badge badge)
        {
            return badge && character && character.acceptedBadgeKinds != null &&
                   character.acceptedBadgeKinds.Contains(badge.kind);
        }

        CharacterBadges Badges() { return character ? character.extraComponent : null; }

        public void Refresh()
        {
            if (!character)
                return;
            int key = (int)character.GetCharacter();
            if (levelText)
                levelText.SetText((character.characterLevel ? character.characterLevel.progress.level : 1).ToString());
            if (card)
                card.SetCharacter(character);
            if (portrait)
                portrait.SetSpriteByName(Entry(kPortraits, key));
            if (nameSprite)
                nameSprite.SetSpriteByName(Entry(kNames, key));
            CharacterStats stats = StatsOf(character);
            if (stats)
            {
                CharacterColor opponent;
                bool against = CurrentOpponent(out opponent);
                ShowStat(attackText, attackArrow, stats.GetStat(CharacterStatsType.Attack),
                         stats.GetAttackMultiplier() * (against ? stats.GetAttackFactorVs(opponent) : 1f));
                ShowStat(defenseText, defenseArrow, stats.GetStat(CharacterStatsType.Defense),
                         stats.GetDefenseMultiplier() * (against ? stats.GetDefenseFactorVs(opponent) : 1f));
                ShowStat(criticalText, criticalArrow, stats.GetStat(CharacterStatsType.Critical),
                         stats.GetCritMultiplier() * (against ? stats.GetCritFactorVs(opponent) : 1f));
            }
            CharacterBadges badges = Badges();
            if (slotA)
                slotA.SetBadge(badges ? badges.GetBadge(0) : null);
            if (slotB)
                slotB.SetBadge(badges ? badges.GetBadge(1) : null);
        }

        // False without a level being played, or for a chapter that names no opponent kind.
        static bool CurrentOpponent(out CharacterColor kind)
        {
            kind = CharacterColor.None;
            Level level = GameProgress.GetInstance().GetCurrentLevel();
            return level && kOpponentKinds.TryGetValue(level.chapter, out kind);
        }

        static void ShowStat(sp2dTextMesh text, sp2dBaseSprite arrow, float baseValue, float multiplier)
        {
            float effective = baseValue * multiplier;
            if (text)
                text.SetText(FormatNumber(ShownValue(baseValue, effective)));
            if (!arrow)
                return;
            arrow.gameObject.SetActive(effective != baseValue);
            if (effective != baseValue)
                arrow.SetSpriteByName(effective > baseValue ? kUpArrow : kDownArrow);
        }

        void OnBadgeSelected(Badge badge)
        {
            if (slotA)
                slotA.SetHighlight(false);
            if (slotB)
                slotB.SetHighlight(false);
            if (!Accepts(badge))
                return;
            if (slotA && !slotA.GetBadge())
                slotA.SetHighlight(true);
            if (slotB && !slotB.GetBadge())
                slotB.SetHighlight(true);
        }

        void ShowInfo(Badge badge)
        {
            BadgeInfoPanel info = menu ? menu.infoPanel : null;
            if (!info)
                return;
            info.gameObject.SetActive(true);
            info.ShowBadge(badge);
        }

        void PlaySound(string clipName, string group)
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.PlayClipByName(clipName, 1f, false, 0f, 128, group);
        }

        public void OnSlotPressed(sp2dUIItem item)
        {
            BattleController controller = BattleController.Instance;
            if ((controller && controller.InBattle) || !character)
                return;
            BadgeSlot slot = slotA && slotA.item == item ? slotA : slotB && slotB.item == item ? slotB : null;
            if (!slot)
                return;
            int index = slot == slotA ? 0 : 1;
            Badge worn = slot.GetBadge();
            Badge selected = menu ? menu.GetSelectedBadge() : null;
            CharacterBadges badges = Badges();
            if (worn)
            {
                if (selectedSlotBadge != worn)
                {
                    if (menu)
                        menu.ClearSelection();
                    selectedSlotBadge = worn;
                    ShowInfo(worn);
                    return;
                }
                Debug.Log("CharacterBadgePanel: " + worn.name + " comes off " + character.GetCharacter());
                worn.SetFlagged(false);
                if (badges)
                    badges.Unequip(index);
                SaveUtility.SaveCharacter(character, true);
                PlaySound(kUnequipSound, "");
                if (menu)
                {
                    menu.ClearSelection();
                    menu.Rebuild();
                }
                slot.SetBadge(null);
                selectedSlotBadge = null;
                ShowInfo(null);
                return;
            }
            if (!selected)
                return;
            if (!Accepts(selected))
            {
                EffectsPresenter presenter = EffectsPresenter.GetInstance();
                if (presenter)
                    presenter.ShowText(kWarningType, Language.GetText(kWarningKey, kWarningTable), kWarningPlace,
                                       kWarningTime, kWarningKey);
                return;
            }
            if (InventoryState.GetDefault().GetItemCount(selected) <= 0)
            {
                Debug.LogError("CharacterBadgePanel: the party holds no " + selected.name + " to wear");
                return;
            }
            if (!badges || index >= badges.slotCount)
            {
                Debug.LogWarning("CharacterBadgePanel: " + character.GetCharacter() + " has no badge slot " + index);
                return;
            }
            badges.Equip(index, selected);
            SaveUtility.SaveCharacter(character, true);
            slot.SetBadge(selected);
            if (menu)
                menu.ClearSelection();
            selected.SetFlagged(true);
            if (menu)
                menu.Rebuild();
            PlaySound(kEquipSound, SoundManager.EffectsGroup);
            Debug.Log("CharacterBadgePanel: " + character.GetCharacter() + " wears " + selected.name);
        }
    }
}

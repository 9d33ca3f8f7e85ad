using System;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The one command menu: a ring around a party member with a button per ability, a button per group of
    // abilities (which opens into its own ring), the item bag at the top (which turns the ring into pages
    // of items), a round health gauge and an info panel for a long press. A choice is checked and either
    // refused with a floating message or announced through ActionChosen. Buttons come from and go back to
    // the object pool. Opened and closed by BattleMenuTrigger; main thread only.
    public partial class BattleMenu : MonoBehaviour
    {
        public const string kButtonPrefab = "ActionButton";
        public const string kDefaultBackground = "MenuBackground";
        public const string kItemBackground = "MenuBackgroundItems";
        public const string kClosedBagIcon = "BagClosed";
        public const string kOpenBagIcon = "BagOpen";
        public const string kIdleClip = "Idle"; // the members' own idle clip, as the game's characters name it
        public const string kOpenBagClip = "bag_open";
        public const string kBagIdleClip = "bag_idle";
        public const string kBagSoundPrefix = "bag_";
        public const string kPageLabelFormat = "{0}/{1}";
        public const float kButtonDepth = -40f; // world z step of a ring button
        public const float kBagDepth = -45f;
        public const float kPopSeconds = 0.3f;
        public const float kPopStagger = 0.05f; // seconds between two buttons popping in
        public const float kGaugeSweepSeconds = 0.5f;
        public const float kGroupSeconds = 0.2f;
        public static readonly Vector3 kGrownScale = new Vector3(1.15f, 1.15f, 1f);
        public static readonly Vector3 kGaugeEndCentre = new Vector3(0f, -3f, 0f); // in the menu's own space
        public const float kGaugeEndRadius = 46.5f;
        const string kScaleProperty = "localScale";
        const string kSpriteScaleProperty = "scale";
        const string kPositionProperty = "localPosition";

        static Dictionary<Character, string> memberBackgrounds;
        static Dictionary<string, string> groupIcons;
        static bool ignoreCost;

        public sp2dBaseSprite backgroundSprite;
        public GameObject abilityDecoration;
        public sp2dBaseSprite[] warningSprites = new sp2dBaseSprite[0];
        public RadialFill healthRing;
        public sp2dUIItem prevPageButton;
        public sp2dUIItem nextPageButton;
        public sp2dTextMesh pageLabel;
        public GameObject selectionMarker;
        public OrbitPlacer healthMarker;
        public GameObject infoPanelPrefab;
        public List<string> bagSounds = new List<string>();
        public float radius = 50f;
        public float fanDuration = 0.3f;
        public int itemSlots = 6; // ring slots per item page: the items and the bag's slot
        public bool resetPageOnDisable;

        ActionInfoPanel infoPanel;
        PlayerCharacter member;
        readonly List<ActionButton> buttons = new List<ActionButton>();
        readonly Dictionary<string, ActionButton> groupButtons = new Dictionary<string, ActionButton>();
        ActionButton bagButton;
        ActionButton openGroupButton;
        LerpworkSequence itemSequence;
        List<Item> itemList = new List<Item>();
        ActionButton highlightedButton;
        string currentCategory = "";
        LerpworkSequence blinkSequence;
        float itemStartAngle;
        bool itemsOpen;
        bool itemsOnly;
        int currentPage;
        int pageCount = 1;
        int points;
        bool pageButtonsSubscribed;

        public event Action<IAction> ActionInspected;
        public event Action<IAction> ActionChosen;
        public event Action ItemPageShown;
        public event Action ItemsClosed;

        // Key order as the content has it: 0, 3, 1, 2. Key 1's name is the buttons' default background.
        public static Dictionary<Character, string> MemberBackgrounds
        {
            get
            {
                if (memberBackgrounds == null)
                    memberBackgrounds = new Dictionary<Character, string> {
                        {Character.None, "ButtonBackgroundNone"},
                        {Character.Warden, "ButtonBackgroundWarden"},
                        {Character.Hero, ActionButton.defaultBackgroundName},
                        {Character.Sage, "ButtonBackgroundSage"},
                    };
                return memberBackgrounds;
            }
        }

        public static Dictionary<string, string> GroupIcons
        {
            get
            {
                if (groupIcons == null)
                    groupIcons = new Dictionary<string, string> {{"Gems", "GroupIconGems"}};
                return groupIcons;
            }
        }

        public static bool GetIgnoreCost() { return ignoreCost; }
        public static void SetIgnoreCost(bool value) { ignoreCost = value; }

        public List<ActionButton> GetButtons() { return buttons; }
        public ActionButton GetBagButton() { return bagButton; }
        public PlayerCharacter GetMember() { return member; }
        public Dictionary<string, ActionButton> GetGroupButtons() { return groupButtons; }
        public ActionButton GetHighlightedButton() { return highlightedButton; }
        public ActionInfoPanel GetInfoPanel() { return infoPanel; }
        public bool AreItemsOpen() { return itemsOpen; }
        public int GetCurrentPage() { return currentPage; }
        public int GetPageCount() { return pageCount; }
        public string GetCurrentCategory() { return currentCategory; }

        void Awake()
        {
            GameObject panel = infoPanelPrefab ? Instantiate(infoPanelPrefab) as GameObject : null;
            infoPanel = panel ? panel.GetComponent<ActionInfoPanel>() : null;
            if (panel && !infoPanel)
                Debug.LogError("BattleMenu: the info panel prefab " + infoPanelPrefab.name + " has no ActionInfoPanel");
            if (infoPanel)
            {
                infoPanel.transform.SetParent(transform, false);
                infoPanel.gameObject.SetActive(false);
            }
            ShowPageControls(false);
            if (selectionMarker)
                selectionMarker.SetActive(false);
            if (healthMarker)
            {
                healthMarker.Place(kGaugeEndCentre, kGaugeEndRadius, 0f);
                healthMarker.gameObject.SetActive(false);
            }
            MoveLocal(prevPageButton ? prevPageButton.transform : null, -4f, radius + 8f, -10f);
            MoveLocal(nextPageButton ? nextPageButton.transform : null, 4f, radius + 8f, -10f);
            MoveLocal(pageLabel ? pageLabel.transform : null, 0f, radius - 8f, 0f);
        }

        static void MoveLocal(Transform t, float dx, float y, float z)
        {
            if (t)
                t.localPosition = new Vector3(t.localPosition.x + dx, y, z);
        }

        void OnEnable()
        {
            if (pageButtonsSubscribed)
                return;
            if (prevPageButton)
                prevPageButton.OnClick += PreviousPage;
            if (nextPageButton)
                nextPageButton.OnClick += NextPage;
            pageButtonsSubscribed = true;
        }

        void OnDisable()
        {
            itemsOnly = false;
            ReleaseBagButton();
            SetBackground(kDefaultBackground);
            if (abilityDecoration)
                abilityDecoration.SetActive(true);
            CompleteBlink();
            ShowPageControls(false);
            if (healthMarker)
                healthMarker.gameObject.SetActive(false);
            if (pageButtonsSubscribed)
            {
                if (prevPageButton)
                    prevPageButton.OnClick -= PreviousPage;
                if (nextPageButton)
                    nextPageButton.OnClick -= NextPage;
                pageButtonsSubscribed = false;
            }
            if (resetPageOnDisable)
                currentPage = 0;
        }

        void ShowPageControls(bool shown)
        {
            if (prevPageButton)
                prevPageButton.gameObject.SetActive(shown);
            if (nextPageButton)
                nextPageButton.gameObject.SetActive(shown);
            if (pageLabel)
                pageLabel.gameObject.SetActive(shown);
        }

        void SetBackground(string spriteName)
        {
            if (backgroundSprite)
                backgroundSprite.SetSpriteByName(spriteName);
        }

        Vector3 Centre() { return backgroundSprite ? backgroundSprite.transform.position : transform.position; }

        static string BackgroundOf(PlayerCharacter who)
        {
            string spriteName;
            return who && MemberBackgrounds.TryGetValue(who.GetCharacter(), out spriteName)
                       ? spriteName
                       : ActionButton.defaultBackgroundName;
        }

        static float HealthFraction(PlayerCharacter who)
        {
            BattleCharacter character = who ? who.GetCombatant() : null;
            return character && character.stats ? character.stats.GetHealthFraction() : 0f;
        }

        static List<Ability> AbilitiesOf(PlayerCharacter who)
        {
            BattleCharacter character = who ? who.GetCombatant() : null;
            return character ? character.abilities : null;
        }

        static CompAnimationController AnimationOf(PlayerCharacter who)
        {
            BattleCharacter character = who ? who.GetCombatant() : null;
            return character ? character.animation : null;
        }

        public void Open(PlayerCharacter newMember)
        {
            if (newMember == member)
                return;
            if (member)
                ResetMenu();
            member = newMember;
            if (!member)
                return;
            transform.SetParent(member.transform, false);
            transform.localPosition = new Vector3(member.menuOffset.x, member.menuOffset.y, 0f);
            if (healthRing)
                healthRing.SetAngle(360f * HealthFraction(member));
            if (member.canUseItems)
                MakeBagButton();
            itemStartAngle = 0f;
        }

        void MakeBagButton()
        {
            bagButton = CreateButton();
            if (!bagButton)
                return;
            if (bagButton.uiItem)
                bagButton.uiItem.OnDown += BagButtonPressed;
            if (bagButton.pressEffect)
                bagButton.pressEffect.enabled = false;
            bagButton.SetAction(null);
            if (bagButton.badge)
                bagButton.badge.gameObject.SetActive(false);
            if (bagButton.abilityIcon)
            {
                bagButton.abilityIcon.gameObject.SetActive(true);
                bagButton.abilityIcon.SetSpriteByName(kClosedBagIcon);
            }
            if (bagButton.background)
                bagButton.background.SetSpriteByName(BackgroundOf(member));
            PlaceOnRing(bagButton, 0f, kBagDepth);
            BattleController controller = BattleController.Instance;
            if (BattleMenuTrigger.menuMode == BattleMenuTrigger.kBattleMode && controller &&
                (controller.ItemUsedThisRound || (controller.Encounter != null && !controller.Encounter.itemsAllowed)))
                bagButton.ShowDisabled();
        }

        void PlaceOnRing(ActionButton button, float angle, float depth)
        {
            if (button.orbit)
                button.orbit.Place(Centre(), radius, angle);
            button.transform.position += new Vector3(0f, 0f, depth);
        }

        public void ShowForBattle(int partyPoints, bool openItems)
        {
            points = partyPoints;
            gameObject.SetActive(true);
            if (!openItems || !member || !member.canUseItems)
                ShowActions(AbilitiesOf(member), "");
            else
                OnBagButtonPressed();
        }

        public void ShowItemsOnly()
        {
            if (!member || !member.canUseItems)
                return;
            gameObject.SetActive(true);
            OnBagButtonPressed();
            itemsOnly = true;
        }

        // A menu opened but never shown (a member without items in the field) is reset too, so that it
        // does not keep that member and refuse to open for it again.
        public void Close()
        {
            if (!gameObject.activeSelf && !member)
                return;
            ResetMenu();
            gameObject.SetActive(false);
        }

        // The abilities as the ring reads them, one list filled anew for every ring.
        readonly List<IAction> shownAbilities = new List<IAction>();

        public void ShowActions(List<Ability> abilities, string skipCategory)
        {
            List<IAction> actions = shownAbilities;
            actions.Clear();
            if (abilities != null)
                foreach (Ability ability in abilities)
                    actions.Add(ability);
            Populate(actions, skipCategory);
        }
    }
}

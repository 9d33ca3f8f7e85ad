using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;

namespace World
{
    // A guided walk through the world menu: the player opens the menu, picks a badge, gives it to a party
    // member who may wear it and closes the menu again. While a step waits, everything but the control it
    // teaches is locked. The badge screen's tutorial key is saved before the player does anything, so an
    // interrupted tutorial is not offered again.
    public class BadgeTutorialEvent : RoomEvent
    {
        public const string kTextTable = "Tutorial";
        public const string kTutorialLayer = "Tutorial";
        public static readonly string[] textKeys = {
            "badge_open_menu", "badge_panel", "badge_pick", "badge_info", "badge_give", "badge_worn", "badge_close",
        };
        const float kDimAlpha = 0.7f;
        const float kAfterLockSeconds = 0.5f; // real time
        const float kAfterWornSeconds = 2.0f; // real time
        static readonly Vector3 bannerPosition = new Vector3(0f, 10f, 0f);
        static readonly Vector3 captionPosition = new Vector3(0f, -10f, 0f);
        static readonly Vector3 badgeSpotArrow = new Vector3(6f, -70f, 0f);
        static readonly Vector3 entryArrow = new Vector3(-70f, 0f, 0f);
        static readonly Vector3 infoArrow = new Vector3(80f, 170f, 0f);
        // Highlight sizes from the menu's layout: the info display's and the close button's.
        static readonly Vector2 infoHighlight = new Vector2(155.4577f, 108.1286f);
        static readonly Vector2 entryHighlight = new Vector2(44f, 44f);
        static readonly Vector2 closeHighlight = new Vector2(50f, 38f);

        public Conversation introScene;
        public WorldMenu menu;
        public Badge chosenBadge;
        public bool badgeWorn;
        public bool menuClosed;

        public override void Prepare()
        {
            ScreenLayers layers = ScreenLayers.Instance;
            menu = layers ? layers.worldMenu : null;
        }

        static string Text(int step) { return Language.GetText(textKeys[step - 1], kTextTable); }

        static void Banner(EffectsPresenter presenter, string text)
        {
            presenter.ShowText(text, 7, bannerPosition, -1f, false, kTutorialLayer);
        }

        static void Caption(EffectsPresenter presenter, string text)
        {
            presenter.ShowText(text, 1, captionPosition, -1f, true, kTutorialLayer);
        }

        static void Arrow(EffectsPresenter presenter, int variant, Vector3 offset, Component on)
        {
            if (on)
                presenter.ShowEffectA(1, offset, on.transform, variant, kTutorialLayer);
        }

        static void Pointer(TutorialHighlighter overlay, Component on, int direction, Vector2 size)
        {
            if (overlay && on)
                overlay.AddHighlight(on.transform, (sp2dUIQuad.Anchor)direction, size.x, size.y);
        }

        // Width and height of a sprite as drawn; zero for one without a sprite yet.
        public static Vector2 SpriteSize(sp2dBaseSprite sprite)
        {
            var sliced = sprite as sp2dNineSliceSprite;
            if (sliced)
                return sliced.dimensions;
            if (!sprite || sprite.GetCurrentSpriteDef() == null)
                return Vector2.zero;
            Vector3 size = sprite.GetBounds().size;
            return new Vector2(size.x, size.y);
        }

        void Lock()
        {
            menu.SetButtonsEnabled(false);
            if (menu.partyList)
                menu.partyList.SetInteractable(false);
            if (menu.badgePanel)
                menu.badgePanel.SetInteractable(false, true, true);
        }

        static IEnumerator WaitForTouch()
        {
            while (!Input.GetMouseButton(0))
                yield return null;
        }

        public override IEnumerator Run()
        {
            if (!menu)
                Prepare();
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (!menu || !presenter)
            {
                Debug.LogError("BadgeTutorialEvent " + name + ": the screen has no world menu or effects presenter");
                yield break;
            }
            TutorialHighlighter overlay = TutorialHighlighter.instance;
            BadgeMenu panel = menu.badgePanel;
            if (introScene != null && introScene.lines.Count > 0)
                yield return StartCoroutine(ConversationPlayer.Play(introScene));
            SaveUtility.SetInt(BadgeMenu.kProgressKey, 1, true);

            string text = Text(1);
            Banner(presenter, text);
            ScreenLayers layers = ScreenLayers.Instance;
            Arrow(presenter, 2, badgeSpotArrow, layers ? layers.badgeTarget : null);
            while (!menu.gameObject.activeSelf)
                yield return null;
            Lock();
            presenter.HideText(text);
            presenter.HideEffectA();
            yield return StartCoroutine(new RealtimeWait(kAfterLockSeconds));

            if (overlay)
                overlay.ShowDimmer(kDimAlpha);
            sp2dBaseSprite background = panel ? panel.background : null;
            Vector2 size = SpriteSize(background);
            Pointer(overlay, background, 0, new Vector2(size.x, size.y + 14f));
            text = Text(2);
            Caption(presenter, text);
            Arrow(presenter, 3, new Vector3(0.5f * size.x - 6f, size.y + 70f, 0f), background);
            yield return StartCoroutine(WaitForTouch());

            if (overlay)
                overlay.ClearHighlights();
            presenter.HideText(text);
            presenter.HideEffectA();
            BadgeCell entry = panel ? panel.GetActiveCells().Find(cell => cell && cell.GetBadge()) : null;
            if (!entry)
                Debug.LogError("BadgeTutorialEvent " + name + ": the badge panel shows no badge to pick");
            else if (entry.input)
                entry.input.enabled = true;
            text = Text(3);
            Caption(presenter, text);
            Arrow(presenter, 1, entryArrow, entry);
            Pointer(overlay, entry, 4, entryHighlight);
            if (panel)
                panel.BadgeSelected += OnBadgeChosen;
            while (!chosenBadge)
            {
                if (!entry || !panel)
                    break; // nothing can be chosen: go on rather than hold the player forever
                yield return null;
            }

            if (overlay)
                overlay.ClearHighlights();
            presenter.HideEffectA();
            if (panel)
                panel.SetInteractable(false, true, true);
            presenter.HideText(text);
            text = Text(4);
            Caption(presenter, text);
            Component info = panel ? panel.infoPanel : null;
            Arrow(presenter, 3, infoArrow, info);
            Pointer(overlay, info, 0, infoHighlight);
            yield return StartCoroutine(WaitForTouch());

            if (overlay)
                overlay.ClearHighlights();
            presenter.HideEffectA();
            presenter.HideText(text);
            text = Text(5);
            Caption(presenter, text);
            int wearers = OfferToWearers(overlay);
            while (!badgeWorn && wearers > 0)
                yield return null;
            if (menu.partyList)
                menu.partyList.SetInteractable(false);
            UnwatchSlots();
            yield return StartCoroutine(new RealtimeWait(kAfterWornSeconds));

            if (overlay)
                overlay.ClearHighlights();
            presenter.HideText(text);
            text = Text(6);
            Caption(presenter, text);
            yield return StartCoroutine(WaitForTouch());
            presenter.HideText(text);

            text = Text(7);
            Banner(presenter, text);
            sp2dUIItem close = menu.closeButton;
            Arrow(presenter, 2, badgeSpotArrow, close);
            Pointer(overlay, close, 4, closeHighlight);
            if (close)
            {
                close.enabled = true;
                close.OnClick += OnCloseClicked;
            }
            while (!menuClosed && close)
                yield return null;

            presenter.HideEffectA();
            presenter.HideText(text);
            if (overlay)
            {
                overlay.ClearHighlights();
                overlay.Hide();
            }
            menu.SetButtonsEnabled(true);
            if (menu.partyList)
                menu.partyList.SetInteractable(true);
            if (panel)
                panel.SetInteractable(true, true, true);
        }

        // Who may wear the chosen badge: a member whose badge kinds hold the badge's kind.
        public static bool MayWear(PlayerCharacter member, Badge badge)
        {
            return member && badge && member.acceptedBadgeKinds.Contains(badge.kind);
        }

        // A pointer and live slot buttons on every member that may wear the badge; how many there are.
        int OfferToWearers(TutorialHighlighter overlay)
        {
            int offered = 0;
            if (!menu.partyList)
                return 0;
            foreach (CharacterBadgePanel slot in menu.partyList.panels)
            {
                PlayerCharacter member = slot ? slot.GetCharacter() : null;
                if (!slot || !slot.gameObject.activeSelf || !MayWear(member, chosenBadge))
                    continue;
                Pointer(overlay, slot.portrait, 0, SpriteSize(slot.portrait));
                foreach (BadgeSlot place in new[] { slot.slotA, slot.slotB })
                    if (place && place.item)
                        place.item.enabled = true;
                CharacterBadges badges = member.GetBadges();
                if (badges)
                {
                    badges.BadgeEquipped += OnBadgeSlotsChanged;
                    badges.BadgeUnequipped += OnBadgeSlotsChanged;
                }
                offered++;
            }
            return offered;
        }

        void UnwatchSlots()
        {
            if (!menu.partyList)
                return;
            foreach (CharacterBadgePanel slot in menu.partyList.panels)
            {
                PlayerCharacter member = slot ? slot.GetCharacter() : null;
                CharacterBadges badges = member ? member.GetBadges() : null;
                if (!badges)
                    continue;
                badges.BadgeEquipped -= OnBadgeSlotsChanged;
                badges.BadgeUnequipped -= OnBadgeSlotsChanged;
            }
        }

        public void OnBadgeChosen(Badge badge)
        {
            if (!badge)
                return; // a cleared selection chooses nothing
            if (menu && menu.badgePanel)
                menu.badgePanel.BadgeSelected -= OnBadgeChosen;
            chosenBadge = badge;
        }

        public void OnBadgeSlotsChanged(int slot, Badge badge) { badgeWorn = true; }

        public void OnCloseClicked()
        {
            if (menu && menu.closeButton)
                menu.closeButton.OnClick -= OnCloseClicked;
            menuClosed = true;
        }
    }
}

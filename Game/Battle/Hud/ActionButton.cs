using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // One button of the command menu: an ability, an item, a group of abilities or the item bag. It shows
    // its action (background, icon, a badge with the cost or the count), keeps an item's count in step
    // with the inventory and tells a tap from a long press. Pooled: the menu resets it before it goes back.
    //
    //     button.Pressed += OnPressed;  // every press
    //     button.Clicked += OnClicked;  // lifted over the button, unless a hold came first and is suppressed
    //     button.Held += OnHeld;        // still pressed after holdThreshold seconds (scaled time)
    //     button.Released += OnReleased; // every lift
    public class ActionButton : MonoBehaviour
    {
        public const int kAbilitySortingOrder = 9;
        public const int kItemSortingOrder = 8;
        public const string defaultBackgroundName = "ButtonBackgroundHero";
        public const string itemBackgroundName = "ButtonBackgroundItem";
        public static readonly Color disabledTint = new Color(180f / 255f, 180f / 255f, 180f / 255f, 1f);
        static readonly Color kDisabledIconTint = new Color(180f / 255f, 180f / 255f, 180f / 255f, 0.35f);
        public static readonly Color shortColour = new Color(1f, 120f / 255f, 120f / 255f, 1f); // cost above points

        public CountBadge badge;
        public sp2dBaseSprite background;
        public sp2dBaseSprite abilityIcon;
        public sp2dBaseSprite itemIcon;
        public sp2dUIItem uiItem;
        public Behaviour pressEffect;
        public OrbitPlacer orbit;
        public bool suppressClickAfterHold = true;
        public float holdThreshold = 0.5f;
        public float ringFraction;

        IEnumerator holdRoutine;
        InventoryState inventory;
        InventoryState subscribedInventory;
        PlayerCharacter owner;
        IAction action;
        readonly List<IAction> groupedActions = new List<IAction>();
        float heldTime;
        bool usable = true;
        bool listening;
        // The item's handlers, made once: a pooled button is enabled and disabled at every menu.
        Action onDown, onClick, onRelease;
        // The menu's pop-in of this button, kept for the next ring that shows it.
        internal LerpworkTweener popTween;

        public event Action<ActionButton> Pressed;
        public event Action<ActionButton> Clicked;
        public event Action<ActionButton> Held;
        public event Action<ActionButton> Released;

        void Awake()
        {
            if (!pressEffect)
                pressEffect = GetComponent<sp2dUIItemSounds>();
            if (!uiItem)
                uiItem = GetComponent<sp2dUIItem>();
            if (!orbit)
                orbit = GetComponent<OrbitPlacer>();
        }

        void Start() { TakeInventory(); }

        void OnEnable()
        {
            if (!uiItem || listening)
                return;
            if (onDown == null)
            {
                onDown = HandleDown;
                onClick = HandleClick;
                onRelease = HandleRelease;
            }
            uiItem.OnDown += onDown;
            uiItem.OnClick += onClick;
            uiItem.OnRelease += onRelease;
            listening = true;
        }

        void OnDisable()
        {
            if (!uiItem || !listening)
                return;
            uiItem.OnDown -= onDown;
            uiItem.OnClick -= onClick;
            uiItem.OnRelease -= onRelease;
            listening = false;
            holdRoutine = null;
        }

        void OnDestroy()
        {
            DropInventorySubscription();
            inventory = null;
        }

        InventoryState TakeInventory()
        {
            if (inventory == null)
                inventory = InventoryState.GetActive();
            return inventory;
        }

        public PlayerCharacter GetOwner() { return owner; }
        public IAction GetAction() { return action; }
        public List<IAction> GetGroupedActions() { return groupedActions; }
        public bool IsUsable() { return usable; }
        public bool IsGroup() { return groupedActions.Count > 0; }

        public void SetOwner(PlayerCharacter value)
        {
            if (value == owner)
                return;
            owner = value;
            Refresh();
        }

        public void SetAction(IAction value)
        {
            if (value == action)
                return;
            DropInventorySubscription();
            action = value;
            Refresh();
        }

        public void SetPoints(int points, float fraction)
        {
            ringFraction = fraction;
            Color colour = action != null && points < OwnerCost() ? shortColour : Color.white;
            if (badge && badge.text)
                badge.text.SetColor(colour);
        }

        int OwnerCost()
        {
            BattleCharacter character = owner ? owner.GetCombatant() : null;
            return character ? character.GetAbilityCost(action) : action != null ? action.PartyPointCost : 0;
        }

        // The tint alone only darkens a coloured icon by a third, which reads as the same icon: the icons
        // are faded as well, so the button reads as greyed out over its frame.
        public void ShowDisabled()
        {
            if (!usable)
                return;
            Tint(disabledTint);
            Tint(abilityIcon, kDisabledIconTint);
            Tint(itemIcon, kDisabledIconTint);
            usable = false;
        }

        public void ShowEnabled()
        {
            if (usable)
                return;
            Tint(Color.white);
            if (uiItem)
                uiItem.enabled = true;
            usable = true;
        }

        void Tint(Color colour)
        {
            Tint(background, colour);
            Tint(abilityIcon, colour);
            Tint(itemIcon, colour);
        }

        static void Tint(sp2dBaseSprite sprite, Color colour)
        {
            if (sprite)
                sprite.SetColor(colour);
        }

        public void ClearEvents()
        {
            Pressed = null;
            Clicked = null;
            Held = null;
            Released = null;
        }

        public void ResetVisuals()
        {
            if (background)
            {
                background.SetSpriteByName(defaultBackgroundName);
                background.SetSortingOrder(kAbilitySortingOrder);
            }
            if (badge)
            {
                badge.gameObject.SetActive(false);
                if (badge.frame)
                    badge.frame.SetActive(true);
                if (badge.text)
                    badge.text.SetColor(Color.white);
            }
            if (abilityIcon)
                abilityIcon.gameObject.SetActive(false);
            if (itemIcon)
                itemIcon.gameObject.SetActive(false);
            Tint(Color.white);
            if (uiItem)
                uiItem.enabled = true;
            usable = true;
        }

        public void Refresh()
        {
            ResetVisuals();
            if (action == null)
                return;
            Item item = action as Item;
            if (item)
            {
                ShowItem(item);
                return;
            }
            if (background)
                background.SetSortingOrder(kAbilitySortingOrder);
            int cost = OwnerCost();
            if (badge)
            {
                badge.gameObject.SetActive(cost != 0);
                if (cost != 0)
                {
                    if (badge.frame)
                        badge.frame.SetActive(true);
                    if (badge.text)
                        badge.text.SetText(cost.ToString());
                }
            }
            if (abilityIcon)
                abilityIcon.gameObject.SetActive(!string.IsNullOrEmpty(action.IconName) &&
                                                 abilityIcon.SetSpriteByName(action.IconName));
        }

        void ShowItem(Item item)
        {
            if (background)
            {
                background.SetSpriteByName(itemBackgroundName);
                background.SetSortingOrder(kItemSortingOrder);
            }
            InventoryState items = TakeInventory();
            if (badge)
            {
                badge.gameObject.SetActive(true);
                if (badge.frame)
                    badge.frame.SetActive(false);
                if (badge.text)
                    badge.text.SetText((items != null ? items.GetItemCount(item) : 0).ToString());
            }
            if (itemIcon)
                itemIcon.gameObject.SetActive(itemIcon.SetSpriteByName(action.IconName));
            if (items != null)
            {
                items.ItemCountChanged += OnItemCountChanged;
                subscribedInventory = items;
            }
        }

        void DropInventorySubscription()
        {
            if (subscribedInventory != null)
                subscribedInventory.ItemCountChanged -= OnItemCountChanged;
            subscribedInventory = null;
        }

        void OnItemCountChanged(Item item, int count)
        {
            if (item && ReferenceEquals(item, action) && badge && badge.text)
                badge.text.SetText(count.ToString());
        }

        void HandleDown()
        {
            heldTime = 0f;
            StopHold();
            if (holdRun == null || holdRun.busy)
                holdRun = new HoldRun(this);
            holdRoutine = holdRun.Restart();
            StartCoroutine(holdRoutine);
            Raise(Pressed);
        }

        // The hold in progress stopped; its run is free again, as no record drives it any more.
        void StopHold()
        {
            if (holdRoutine == null)
                return;
            StopCoroutine(holdRoutine);
            if (holdRoutine == holdRun)
                holdRun.busy = false;
            holdRoutine = null;
        }

        // Every press of the button starts the hold's wait: one run serves every press, started from its
        // first step each time. A run stays busy from its start until its last step or until the button
        // stops it, so one that a deactivation left behind is never handed out again: a new run takes its
        // place.
        HoldRun holdRun;

        // The hold's steps: a frame at a time until the button has been held for holdThreshold, then Held.
        sealed class HoldRun : StepRun
        {
            readonly ActionButton button;

            internal HoldRun(ActionButton button) { this.button = button; }

            internal HoldRun Restart()
            {
                RewindBusy();
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    step = 1;
                    break;
                case 1:
                    button.heldTime += Time.deltaTime;
                    break;
                default:
                    return false;
                }
                if (button.heldTime < button.holdThreshold)
                    return true;
                step = 2;
                busy = false;
                if (button.holdRoutine == this)
                    button.holdRoutine = null;
                button.Raise(button.Held);
                return false;
            }
        }

        void HandleClick()
        {
            if (heldTime >= holdThreshold && suppressClickAfterHold)
                return;
            Raise(Clicked);
        }

        void HandleRelease()
        {
            StopHold();
            Raise(Released);
        }

        void Raise(Action<ActionButton> handlers)
        {
            if (handlers != null)
                handlers(this);
        }
    }
}

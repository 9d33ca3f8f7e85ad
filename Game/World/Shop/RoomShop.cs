using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // A shop standing in a room: up to three offers in three slots. Tapping an offer walks the leader to it
    // and shows the information panel; the panel's buy button pays with the inventory currency and plays
    // the pick-up. A persistent offer bought once is replaced by its replacement offer on later starts.
    // While the party stands in the shop's room the members' menus cannot be opened. The sequences are in
    // RoomShop.Sequences.cs.
    public partial class RoomShop : MonoBehaviour
    {
        public const string kTooPoorKey = "ShopNotEnoughCurrency";
        public const string kTextTable = "Interface";
        public const string kTextSortingLayer = "Effects";
        public const string kVoicePrefix = "Voice";
        public const string kPickUpClip = "PickUp";
        public const string kPickUpSecondClip = "PickUpHold";
        public const string kPickUpClosingClip = "PickUpEnd";
        public const string kBadgeHintPrefab = TreasureChest.kBadgeHintPanel;
        public const string kBadgeTutorialKey = TreasureChest.kBadgeTutorialKey;
        const float kRevealInterval = 0.2f; // seconds between two slots appearing

        public CompAnimationController openAnimationA;
        public CharacterAnimationController openAnimationB;
        public List<ShopSlot> slots = new List<ShopSlot>();
        public ShopInfoPanel infoPanel;
        public ItemCountLabel countLabel;
        public List<ShopOffer> replacementOffers = new List<ShopOffer>();
        public Room room;
        public ParticleSystem openingParticlesA;
        public ParticleSystem openingParticlesB;
        public List<GameObject> fadeTargets = new List<GameObject>();
        public AudioClip openingSound;
        public AudioClip tapSound;
        public AudioClip purchaseSound;
        public List<string> voiceNames = new List<string>();
        public BattleCharacter leader;
        public List<PlayerCharacter> party = new List<PlayerCharacter>();
        public Coroutine walkRoutine;
        public Coroutine pickUpRoutine;
        public ShopSlot selected;
        public float revealInterval = kRevealInterval;
        public bool inShopRoom;
        CameraPan mover;
        CameraRig rig;
        bool menuWatched;

        // The panel and the count stand outside the shop's room: they are hidden from the level's load on,
        // also when the level starts in another room and this one stays hidden, its Start not yet run.
        void Awake()
        {
            if (!Application.isPlaying)
                return;
            if (infoPanel)
                infoPanel.gameObject.SetActive(false);
            if (countLabel)
                countLabel.gameObject.SetActive(false);
        }

        void Start()
        {
            if (!Application.isPlaying)
                return;
            foreach (ShopSlot slot in slots)
                if (slot)
                    slot.gameObject.SetActive(false);
            if (infoPanel)
                infoPanel.gameObject.SetActive(false);
            if (countLabel)
                countLabel.gameObject.SetActive(false);
            fadeTargets.Clear();
            for (int i = 0; i < transform.childCount && fadeTargets.Count < 3; i++)
                fadeTargets.Add(transform.GetChild(i).gameObject);
            GameProgress progress = GameProgress.GetInstance();
            for (int i = 0; i < slots.Count; i++)
            {
                ShopSlot slot = slots[i];
                if (!slot || !slot.offer)
                    continue;
                if (slot.offer.persistent && progress.IsResolvedObject(slot.offer.id))
                {
                    slot.SetOffer(i < replacementOffers.Count ? replacementOffers[i] : null);
                    slot.gameObject.SetActive(false);
                }
                if (slot.offer && slot.offer.item && slot.uiItem)
                    slot.uiItem.OnClickUIItem += OnSlotTapped;
            }
            ExplorationManager manager = ExplorationManager.Instance;
            if (manager)
            {
                leader = manager.leader ? manager.leader.GetCombatant() : null;
                party = manager.party;
            }
        }

        void OnEnable()
        {
            rig = CameraRig.GetInstance();
            if (!Application.isPlaying || !rig)
                return;
            mover = rig.GetPan();
            if (mover)
                mover.RoomExit += OnPlayerMoved;
            // A shop in a hidden room wakes when the arrival that shows the room is being announced, too
            // late to hear it: an arrival into its room that the camera is still moving for counts as heard.
            ExplorationManager manager = ExplorationManager.Instance;
            if (room && rig.IsMoving() && manager && manager.currentRoom == room)
                OnPlayerMoved(room, Direction.None, null, manager.currentEntry);
            if (infoPanel && infoPanel.buyButton)
                infoPanel.buyButton.OnClick += Purchase;
            if (rig.cancelButton)
                rig.cancelButton.OnDown += Cancel;
        }

        void OnDisable()
        {
            if (mover)
                mover.RoomExit -= OnPlayerMoved;
            mover = null;
            if (infoPanel && infoPanel.buyButton)
                infoPanel.buyButton.OnClick -= Purchase;
            if (rig && rig.cancelButton)
                rig.cancelButton.OnDown -= Cancel;
            rig = null;
            WatchMenus(false);
        }

        public void OnPlayerMoved(Room movedTo, Direction direction, RoomWaypoint from, RoomWaypoint to)
        {
            CollectiblesPanel currency = ScreenLayers.Instance ? ScreenLayers.Instance.currencyCounter : null;
            if (movedTo && movedTo == room)
            {
                // The purse stays on screen while the party shops.
                if (currency)
                {
                    currency.SetAutoHide(0);
                    currency.Show(0f);
                }
                inShopRoom = true;
                // Moves between standing points of the room keep the one subscription.
                WatchMenus(true);
                return;
            }
            if (!inShopRoom)
                return;
            if (infoPanel)
                infoPanel.Hide();
            if (countLabel)
                countLabel.gameObject.SetActive(false);
            if (currency)
            {
                currency.Hide();
                currency.SetAutoHide(1);
            }
            StopWalk();
            if (pickUpRoutine != null)
            {
                StopCoroutine(pickUpRoutine);
                pickUpRoutine = null;
                if (selected && selected.icon)
                    selected.icon.transform.parent = selected.transform;
            }
            SetFollowing(true);
            WatchMenus(false);
            inShopRoom = false;
            selected = null;
        }

        void WatchMenus(bool watch)
        {
            if (watch == menuWatched)
                return;
            menuWatched = watch;
            if (watch)
                BattleMenuTrigger.MenuOpened += OnMenuOpened;
            else
                BattleMenuTrigger.MenuOpened -= OnMenuOpened;
        }

        public void OnMenuOpened(PlayerCharacter member) { BattleMenuTrigger.CloseCurrentMenu(); }

        void SetFollowing(bool follow)
        {
            for (int i = 1; i < party.Count; i++)
            {
                Behaviour follower = party[i] ? party[i].GetFollowBehaviour() : null;
                if (follower)
                    follower.enabled = follow;
            }
        }

        MovementControls LeaderMoves() { return leader ? leader.GetComponent<MovementControls>() : null; }

        void StopWalk()
        {
            if (walkRoutine == null)
                return;
            StopCoroutine(walkRoutine);
            walkRoutine = null;
            MovementControls moves = LeaderMoves();
            if (moves)
                moves.StopMovement();
        }
    }
}

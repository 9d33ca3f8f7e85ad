using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // A chest that opens once: its whole contents are granted at the moment the lid is up, and the level's
    // opened objects remember it, so an opened chest shows its open look and never reacts again. The items
    // are then taken out one at a time, last first. See TreasureChest.Open.cs for the sequence.
    public partial class TreasureChest : MonoBehaviour
    {
        public const string kPressClip = "ChestPress";
        public const string kOpenClip = "ChestOpen";
        public const string kOpenedClip = "ChestOpened";

        static bool openAllowed = true;

        public string chestKey = "";
        public CompAnimationController chestAnimation;
        public sp2dUIItem uiItem;
        public AudioClip openSound;
        public List<string> voiceNames = new List<string>();
        public AudioClip showSound;
        public AudioClip finishSound;
        public RoomArrivalTrigger roomTrigger;
        public List<Item> contents = new List<Item>();
        public List<int> counts = new List<int>();
        public Conversation afterScene;
        public AudioClip tapSound;
        public BattleCharacter playerCharacter;
        public event Action<bool> Tapped;
        public event Action Completed;
        public bool rememberOpened = true;
        public Vector3 leftStandOffset = new Vector3(-40f, -30f, 0f);
        public Vector3 rightStandOffset = new Vector3(40f, -30f, 0f);
        public bool opened;
        public bool used;

        public static void ResetForTests() { openAllowed = true; }

        void Awake()
        {
            if (!chestAnimation)
                chestAnimation = GetComponent<CompAnimationController>();
            if (!uiItem)
                uiItem = GetComponent<sp2dUIItem>();
            while (counts.Count < contents.Count)
                counts.Add(1);
        }

        void Start()
        {
            if (!Application.isPlaying)
                return;
            if (rememberOpened && GameProgress.GetInstance().IsOpenedObject(chestKey))
            {
                CompositeAnimation look = PlayClip(kOpenedClip);
                if (look)
                {
                    look.GotoFrame(look.FrameCount - 1);
                    look.Stop(false);
                }
                opened = true;
                return;
            }
            if (uiItem)
                uiItem.OnDown += OnPressed;
            ExplorationManager manager = ExplorationManager.Instance;
            playerCharacter = manager && manager.leader ? manager.leader.GetCombatant() : null;
        }

        public bool IsOpened() { return opened; }

        CompositeAnimation PlayClip(string clipName)
        {
            if (!chestAnimation || !chestAnimation.HasClip(clipName))
                return null;
            chestAnimation.Play(clipName, false, true, false);
            return Active();
        }

        CompositeAnimation Active()
        {
            return chestAnimation && chestAnimation.CurrentClip != null ? chestAnimation.CurrentClip.animation : null;
        }

        void StopOn(int frame)
        {
            CompositeAnimation look = Active();
            if (!look)
                return;
            look.GotoFrame(frame);
            look.Stop(false);
        }

        public void OnPressed()
        {
            if (RoomArrivalTrigger.WorldBusy)
                return;
            uiItem.OnDown -= OnPressed;
            if (InputBlocker.instance)
                InputBlocker.instance.AddBlock(this);
            PlayClip(kPressClip);
            StopOn(1);
            uiItem.OnUp += OnLifted;
            uiItem.OnClick += OnClicked;
            uiItem.OnRelease += OnReleased;
        }

        public void OnLifted()
        {
            uiItem.OnUp -= OnLifted;
            StopOn(0);
        }

        public void OnClicked()
        {
            uiItem.OnClick -= OnClicked;
            CompositeAnimation look = Active();
            if (look)
                look.GotoFrame(2);
            PlaySound(tapSound);
            bool starts = !RoomArrivalTrigger.WorldBusy && roomTrigger && roomTrigger.active && openAllowed;
            if (starts)
            {
                RoomArrivalTrigger.WorldBusy = true;
                used = true;
                openAllowed = false;
                Collider2D area = uiItem.GetComponent<Collider2D>();
                if (area)
                    area.enabled = false;
                uiItem.enabled = false;
                StartCoroutine(OpenRoutine());
            }
            else if (!RoomArrivalTrigger.WorldBusy && playerCharacter &&
                     !(playerCharacter.movement && playerCharacter.movement.IsWalking()))
                playerCharacter.PlayReaction();
            Action<bool> handlers = Tapped;
            if (handlers != null)
                handlers(starts);
        }

        public void OnReleased()
        {
            uiItem.OnUp -= OnLifted;
            uiItem.OnClick -= OnClicked;
            uiItem.OnRelease -= OnReleased;
            if (used)
                return;
            uiItem.OnDown += OnPressed;
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
        }

        void OnDestroy()
        {
            if (uiItem)
            {
                uiItem.OnDown -= OnPressed;
                uiItem.OnUp -= OnLifted;
            }
            chestAnimation = null;
            uiItem = null;
        }

        static void PlaySound(AudioClip clip)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && clip)
                sounds.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        void RaiseCompleted()
        {
            Action handlers = Completed;
            if (handlers != null)
                handlers();
        }
    }
}

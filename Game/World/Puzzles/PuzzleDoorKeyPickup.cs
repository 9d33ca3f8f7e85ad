using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // A tappable key for a puzzle-door arm: collected once, shown over the leader's head, then added to
    // the inventory; the level's collected pickups remember it. Only one pickup collects at a time.
    public class PuzzleDoorKeyPickup : MonoBehaviour
    {
        const float kShowSeconds = 1.25f; // the key held up over the leader
        const float kLowerSeconds = 0.4f;

        public static readonly Dictionary<PuzzleDoor1ArmType, string> SpriteNames =
            new Dictionary<PuzzleDoor1ArmType, string> {
                { PuzzleDoor1ArmType.North, "key_north" },
                { PuzzleDoor1ArmType.East, "key_east" },
                { PuzzleDoor1ArmType.South, "key_south" },
                { PuzzleDoor1ArmType.West, "key_west" },
                { PuzzleDoor1ArmType.Centre, "key_centre" },
            };

        // The same names the key item action maps back to arm kinds.
        public static readonly Dictionary<PuzzleDoor1ArmType, string> ItemNames =
            new Dictionary<PuzzleDoor1ArmType, string> {
                { PuzzleDoor1ArmType.North, "KeyNorth" },
                { PuzzleDoor1ArmType.East, "KeyEast" },
                { PuzzleDoor1ArmType.South, "KeySouth" },
                { PuzzleDoor1ArmType.West, "KeyWest" },
                { PuzzleDoor1ArmType.Centre, "KeyCentre" },
            };

        static bool collectAllowed = true;

        public string pickupKey = "";
        public sp2dBaseSprite baseSprite;
        public sp2dBaseSprite keySprite;
        public Component glow;
        public new CircleCollider2D collider;
        public sp2dUIItem uiItem;
        public RoomArrivalTrigger roomTrigger;
        public Conversation afterScene;
        public AudioClip showSound;
        public AudioClip finishSound;
        public bool m_collected;
        public float m_height;
        public float m_spriteScale = 1f;
        public PuzzleDoor1ArmType m_keyType;

        public bool collected { get { return m_collected; } }

        public float height
        {
            get { return m_height; }
            set
            {
                if (value == m_height)
                    return;
                m_height = value;
                if (baseSprite)
                    baseSprite.transform.localPosition = new Vector3(0f, value, 0f);
                if (keySprite)
                    keySprite.transform.localPosition = new Vector3(0f, value, -1f);
                if (collider)
                    collider.center = new Vector2(0f, value);
            }
        }

        public float spriteScale
        {
            get { return m_spriteScale; }
            set
            {
                if (value == m_spriteScale)
                    return;
                m_spriteScale = value;
                var scale = new Vector3(value, value, 1f);
                if (baseSprite)
                    baseSprite.SetScale(scale);
                if (keySprite)
                    keySprite.SetScale(scale);
            }
        }

        public PuzzleDoor1ArmType keyType
        {
            get { return m_keyType; }
            set
            {
                if (value == m_keyType)
                    return;
                m_keyType = value;
                ApplyKeyType();
            }
        }

        public static void ResetForTests() { collectAllowed = true; }

        public void ApplyKeyType()
        {
            if (keySprite)
                keySprite.SetSpriteByName(SpriteNames[m_keyType]);
        }

        void Start()
        {
            if (GameProgress.GetInstance().IsCollectedPickup(pickupKey))
            {
                m_collected = true;
                Hide(keySprite);
                Hide(glow);
                return;
            }
            if (uiItem)
                uiItem.OnDown += OnPressed;
        }

        void OnDestroy()
        {
            if (!uiItem)
                return;
            uiItem.OnDown -= OnPressed;
            uiItem.OnClick -= OnClicked;
            uiItem.OnRelease -= OnReleased;
        }

        static void Hide(Component part)
        {
            if (part)
                part.gameObject.SetActive(false);
        }

        public void OnPressed()
        {
            uiItem.OnDown -= OnPressed;
            if (InputBlocker.instance)
                InputBlocker.instance.AddBlock(this);
            uiItem.OnClick += OnClicked;
            uiItem.OnRelease += OnReleased;
        }

        public void OnReleased()
        {
            uiItem.OnClick -= OnClicked;
            uiItem.OnRelease -= OnReleased;
            if (m_collected)
                return;
            uiItem.OnDown += OnPressed;
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
        }

        public void OnClicked()
        {
            if (RoomArrivalTrigger.WorldBusy || roomTrigger && !roomTrigger.active || !collectAllowed)
                return;
            RoomArrivalTrigger.WorldBusy = true;
            m_collected = true;
            collectAllowed = false;
            StartCoroutine(CollectRoutine());
        }

        static Item FindItem(string itemName)
        {
            ExplorationManager manager = ExplorationManager.Instance;
            ItemTable table = manager && manager.itemTable ? manager.itemTable : ItemTable.GetInstance();
            return table ? table.items.Find(item => item && item.name == itemName) : null;
        }

        IEnumerator CollectRoutine()
        {
            Hide(glow);
            ExplorationManager manager = ExplorationManager.Instance;
            PlayerCharacter leader = manager ? manager.leader : null;
            BattleCharacter character = leader ? leader.GetCombatant() : null;
            MovementControls walk = leader ? leader.GetWorldBehaviour() : null;
            if (walk)
                walk.StopMovement();
            if (character)
            {
                character.StopSequence(true);
                character.busy = true;
            }
            if (walk)
                yield return StartCoroutine(walk.MoveTo(transform.position + new Vector3(0f, -10f, 0f)));
            Hide(keySprite);
            CompAnimationController look = character ? character.animation : null;
            yield return StartCoroutine(HoldUpMoves.RaiseHands(look));
            Item key = FindItem(ItemNames[m_keyType]);
            Vector3 over = leader ? leader.transform.position : transform.position;
            ItemDisplay display = HoldUpMoves.ShowOver(over, key, 1, false);
            PlayClip(showSound);
            CompClipEntry holdUp = look ? look.GetClip(HoldUpMoves.kHoldUpClip) : null;
            yield return StartCoroutine(HoldUpMoves.WhilePlaying(holdUp != null ? holdUp.animation : null));
            HoldUpMoves.Play(look, HoldUpMoves.kHoldClip);
            yield return new WaitForSeconds(kShowSeconds);
            if (display)
                display.gameObject.SetActive(false);
            CompositeAnimation lower = HoldUpMoves.Play(look, HoldUpMoves.kLowerClip);
            if (look)
                look.SetRepeat(true);
            PlayClip(finishSound);
            yield return StartCoroutine(HoldUpMoves.WhilePlaying(lower));
            yield return new WaitForSeconds(kLowerSeconds);
            if (key)
                InventoryState.GetActive().AddItem(key, false);
            else
                Debug.LogError("PuzzleDoorKeyPickup: the item table has no " + ItemNames[m_keyType]);
            GameProgress.GetInstance().MarkCollectedPickup(pickupKey, true);
            if (display)
                ObjectPool.DespawnStatic(display.gameObject, false);
            if (afterScene != null && afterScene.lines.Count > 0)
                yield return StartCoroutine(ConversationPlayer.Play(afterScene));
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
            if (character)
                character.busy = false;
            collectAllowed = true;
            RoomArrivalTrigger.WorldBusy = false;
        }

        static void PlayClip(AudioClip clip)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && clip)
                sounds.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }
    }
}

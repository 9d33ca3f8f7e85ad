using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // One arm of a puzzle door: it needs a key of its kind, and once solved it is recorded in the level's
    // resolved objects and shows its solved pose on every later visit.
    public class PuzzleDoor1Arm : MonoBehaviour
    {
        public const string kActivateSound = "door_arm_activate";
        public const string kActivateState = "ArmActivate";

        public string armKey = "";
        public Animator animator;
        public sp2dBaseSprite sprite1;
        public sp2dBaseSprite sprite2;
        public sp2dBaseSprite sprite3; // may be absent
        public sp2dBaseSprite sprite4;
        public sp2dNineSliceSprite body;
        public sp2dUIItem uiItem;
        public float armLength;
        public bool m_solved;
        public PuzzleDoor1ArmType m_armType;

        public bool solved { get { return m_solved; } }

        public PuzzleDoor1ArmType armType
        {
            get { return m_armType; }
            set
            {
                if (value == m_armType)
                    return;
                m_armType = value;
                RefreshSortingOrders();
            }
        }

        void Awake()
        {
            if (!uiItem)
                uiItem = GetComponent<sp2dUIItem>();
            RefreshSortingOrders();
        }

        void Start()
        {
            if (!GameProgress.GetInstance().IsResolvedObject(armKey))
                return;
            m_solved = true;
            if (animator)
                animator.enabled = false;
            if (sprite4)
                sprite4.gameObject.SetActive(true);
            if (!body)
                return;
            body.gameObject.SetActive(true);
            var size = new Vector2(body.dimensions.x, armLength);
            body.SetDimensions(size);
            // The body's outline collider follows the same size.
            BoxCollider2D outline = body.GetComponent<BoxCollider2D>();
            if (outline)
                outline.size = size;
        }

        public void MarkSolved()
        {
            if (m_solved)
                return;
            m_solved = true;
            GameProgress.GetInstance().MarkResolvedObject(armKey, true);
        }

        public void PlayActivate()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.PlayClipByName(kActivateSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            if (animator)
                animator.Play(kActivateState);
        }

        // Sprites drawn at a negative order are rebuilt at its absolute value, then put back.
        public void RefreshSortingOrders()
        {
            RebuildNegative(sprite1);
            RebuildNegative(sprite2);
            if (sprite3)
                RebuildNegative(sprite3);
            RebuildNegative(sprite4);
            RebuildNegative(body);
        }

        public static void RebuildNegative(sp2dBaseSprite sprite)
        {
            if (!sprite)
                return;
            int order = sprite.GetSortingOrder();
            if (order >= 0)
                return;
            sprite.SetSortingOrder(-order);
            sprite.Build();
            sprite.SetSortingOrder(order);
        }
    }
}

using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A two-leaf sliding door that keeps exit 1 of its room closed until its puzzle is solved: keys on its
    // arms, or its tap platforms in the panel's order. An opened door is recorded in the level's opened
    // doors and starts open on later visits.
    public partial class PuzzleDoor : MonoBehaviour
    {
        const float kOpenLeafX = 140f; // local x of the left leaf when open; the right one mirrors it

        // Door-arm kinds to the item ids of their keys.
        public static readonly Dictionary<PuzzleDoor1ArmType, int> ArmKeyItemIds =
            new Dictionary<PuzzleDoor1ArmType, int> {
                { PuzzleDoor1ArmType.North, 10 },
                { PuzzleDoor1ArmType.East, 11 },
                { PuzzleDoor1ArmType.West, 12 },
                { PuzzleDoor1ArmType.South, 13 },
                { PuzzleDoor1ArmType.Centre, 14 },
            };

        public string doorKey = "";
        public Animator animator;
        public Room roomLink; // the room the door stands in; looked up from the door upwards when not set
        public Transform leftLeaf;
        public Transform rightLeaf;
        public PuzzleDoor1Arm arm1;
        public PuzzleDoor1Arm arm2;
        public PuzzleDoor1Arm arm3; // the centre slot
        public PuzzleDoor1Arm arm4;
        public PuzzleDoor1Arm arm5;
        public GameObject centrePiece;
        public List<PuzzleDoorTapPlatform> platforms = new List<PuzzleDoorTapPlatform>();
        public PuzzleDoorSolutionPanel solutionPanel;
        public AudioClip openSound;
        public Component openShowA;
        public Component openShowB;
        public Conversation hintScene; // played after a wrong sequence or without a key
        public Conversation afterOpenScene;
        public List<PuzzleDoor1Arm> activeArms = new List<PuzzleDoor1Arm>();
        public List<PuzzleDoorTapPlatformType> enteredSequence;
        public PuzzleDoor1Arm m_currentArm;
        public float openVolume = 0.75f;
        public int m_armCount = 5;
        public int m_platformCount = 6;
        public float m_platformSpacing = 80f; // local units between platform centres
        public float m_platformOffsetY = 150f; // platforms stand this far below the door's centre
        public PuzzleDoorMode m_mode = PuzzleDoorMode.Arms;

        public PuzzleDoor1Arm currentArm { get { return m_currentArm; } }

        public int armCount
        {
            get { return m_armCount; }
            set
            {
                if (value == m_armCount)
                    return;
                m_armCount = value;
                ApplyArmPattern();
            }
        }

        public int platformCount
        {
            get { return m_platformCount; }
            set
            {
                if (value == m_platformCount)
                    return;
                m_platformCount = value;
                LayoutPlatforms();
            }
        }

        public float platformSpacing
        {
            get { return m_platformSpacing; }
            set
            {
                if (value == m_platformSpacing)
                    return;
                m_platformSpacing = value;
                LayoutPlatforms();
            }
        }

        public float platformOffsetY
        {
            get { return m_platformOffsetY; }
            set
            {
                if (value == m_platformOffsetY)
                    return;
                m_platformOffsetY = value;
                LayoutPlatforms();
            }
        }

        public PuzzleDoorMode mode
        {
            get { return m_mode; }
            set
            {
                if (value == m_mode)
                    return;
                m_mode = value;
                ApplyMode();
            }
        }

        void Awake()
        {
            if (!roomLink)
                roomLink = GetComponentInParent<Room>();
            if (roomLink)
                roomLink.data.blocked1 = true;
            Show(openShowA, false);
            Show(openShowB, false);
        }

        void Start()
        {
            ApplyMode();
            if (GameProgress.GetInstance().IsOpenedDoor(doorKey))
                ShowOpened();
            else
                Setup();
        }

        static void Show(Component part, bool shown)
        {
            if (part)
                part.gameObject.SetActive(shown);
        }

        public bool IsOpen { get { return opened; } }
        bool opened;

        // What the door hid comes out with the open pose too: a key behind a door opened in an earlier
        // session would otherwise stay hidden for good, and the lock it opens with it. What was taken
        // already hides itself again (a pickup checks the level's record when it starts).
        public void ShowOpened()
        {
            opened = true;
            Show(openShowA, true);
            Show(openShowB, true);
            if (roomLink)
                roomLink.data.blocked1 = false;
            if (animator)
                animator.enabled = false;
            if (leftLeaf)
                leftLeaf.localPosition = new Vector3(kOpenLeafX, 0f, 0f);
            if (rightLeaf)
                rightLeaf.localPosition = new Vector3(-kOpenLeafX, 0f, 0f);
        }

        public void Setup()
        {
            if (m_mode == PuzzleDoorMode.Arms)
            {
                activeArms = new List<PuzzleDoor1Arm>();
                foreach (PuzzleDoor1Arm arm in Slots())
                    if (arm && arm.gameObject.activeSelf)
                        activeArms.Add(arm);
            }
            else if (m_mode == PuzzleDoorMode.TapPlatforms)
            {
                enteredSequence = new List<PuzzleDoorTapPlatformType>();
                WatchPartyMoves();
            }
        }

        PuzzleDoor1Arm[] Slots() { return new[] { arm1, arm2, arm3, arm4, arm5 }; }

        public PuzzleDoor1Arm FindArmOfType(PuzzleDoor1ArmType type)
        {
            foreach (PuzzleDoor1Arm arm in activeArms)
                if (arm && arm.armType == type)
                    return arm;
            return null;
        }

        public PuzzleDoor1Arm FindUnsolvedArmOfType(PuzzleDoor1ArmType type)
        {
            foreach (PuzzleDoor1Arm arm in activeArms)
                if (arm && arm.armType == type && !arm.solved)
                    return arm;
            return null;
        }

        public bool AllArmsSolved()
        {
            foreach (PuzzleDoor1Arm arm in activeArms)
                if (arm && !arm.solved)
                    return false;
            return true;
        }

        public void OpenIfAllArmsSolved()
        {
            if (!AllArmsSolved())
                return;
            GameProgress.GetInstance().MarkOpenedDoor(doorKey, true);
            StartCoroutine(OpenRoutine());
        }

        public System.Collections.IEnumerator StartOpenRoutine() { return OpenRoutine(); }

        public void ApplyMode()
        {
            if (m_mode == PuzzleDoorMode.Arms)
                ShowArmMode();
            else if (m_mode == PuzzleDoorMode.TapPlatforms)
                ShowPlatformMode();
        }

        void ShowArmMode()
        {
            foreach (PuzzleDoorTapPlatform platform in platforms)
                Show(platform, false);
            ApplyArmPattern();
        }

        void ShowPlatformMode()
        {
            foreach (PuzzleDoor1Arm arm in Slots())
                Show(arm, false);
            if (centrePiece)
                centrePiece.SetActive(false);
            LayoutPlatforms();
        }

        // Slots shown per arm count, like the pips of a die; the centre piece goes with slot 3.
        static readonly bool[][] armPatterns = {
            new[] { false, false, true, false, false },
            new[] { false, true, false, true, false },
            new[] { false, true, true, true, false },
            new[] { true, true, false, true, true },
        };

        public void ApplyArmPattern()
        {
            bool[] shown = m_armCount >= 1 && m_armCount <= 4 ? armPatterns[m_armCount - 1]
                                                               : new[] { true, true, true, true, true };
            PuzzleDoor1Arm[] slots = Slots();
            for (int i = 0; i < slots.Length; i++)
                Show(slots[i], shown[i]);
            if (centrePiece)
                centrePiece.SetActive(shown[2]);
        }

        public void LayoutPlatforms()
        {
            float x = -0.5f * m_platformSpacing * (m_platformCount - 1);
            for (int i = 0; i < platforms.Count; i++)
            {
                PuzzleDoorTapPlatform platform = platforms[i];
                if (!platform)
                    continue;
                if (i < m_platformCount)
                {
                    platform.gameObject.SetActive(true);
                    platform.transform.localPosition = new Vector3(x, -m_platformOffsetY, 0f);
                    x += m_platformSpacing;
                }
                else
                {
                    platform.gameObject.SetActive(false);
                }
            }
            if (solutionPanel)
                solutionPanel.Refresh();
        }
    }
}

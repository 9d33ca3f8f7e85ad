using NorvoEngine;

namespace World
{
    // A room's puzzle door whose arms open one by one with keys of their kind. For now the current arm's
    // kind and its unlock; the door that woke last is the room's.
    public class PuzzleDoor1Arm : MonoBehaviour
    {
        static PuzzleDoor1Arm current;

        public int currentArmKind;
        public int armsUnlocked;
        public string progressId = ""; // the door's id in the level's progress; its name when empty

        public static PuzzleDoor1Arm Current { get { return current; } }

        void Awake() { current = this; }

        public void UnlockCurrentArm() { armsUnlocked++; }

        // The id under which the level's progress records the door's arm number arm as opened.
        public string ArmProgressId(int arm) { return (string.IsNullOrEmpty(progressId) ? name : progressId) + "#" + arm; }
    }
}

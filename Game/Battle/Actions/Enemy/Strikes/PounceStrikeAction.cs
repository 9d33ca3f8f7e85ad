using System.Collections;

namespace Battle
{
    // An enemy pounces onto its first target from frame 36 of its pounce clip: 9 frames (ease 1) to 2
    // below the target, a block window that closes as it lands, then straight back home until frame 73
    // (ease 0). The leap's timing fields carry these numbers by default; a pounce differs only in its clip.
    public class PounceStrikeAction : LeapStrikeAction
    {
        public const string kPounceClip = "Pounce";

        protected override string LeapClip() { return kPounceClip; }

        public override IEnumerator Perform()
        {
            return CheckMove(true, "with a " + kPounceClip + " clip") ? base.Perform() : NothingToDo();
        }

        static IEnumerator NothingToDo() { yield break; }
    }
}

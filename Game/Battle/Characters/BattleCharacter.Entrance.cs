using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Coming on stage, the victory pose and the reactions to a boost and to a received item. A character whose in-place flag is set is already standing in
    // the battle and plays no entrance; the flag stays set after its first entrance until an escape
    // clears it.
    public partial class BattleCharacter
    {
        public const string kEntranceClip = "Entrance";
        public const string kVictoryClip = "Victory";
        public const string kBuffClip = "Buff";
        public const string kItemReceivedClip = "ItemReceived";

        public bool inPlace;

        public void StartEntrance()
        {
            inPlace = true;
            PlayClipIfPresent(kEntranceClip);
        }

        // Ends when the entrance clip has played (at once for a character without one).
        public IEnumerator WaitForEntrance() { return WaitWhilePlaying(kEntranceClip); }

        public void StartVictoryPose() { PlayClipIfPresent(kVictoryClip); }

        public IEnumerator WaitForVictoryPose() { return WaitWhilePlaying(kVictoryClip); }

        // The short reaction to a party-wide boost.
        public void PlayBuffReaction() { PlayClipIfPresent(kBuffClip); }

        // The leader's reaction when a collected drop reaches it.
        public void PlayItemReceivedReaction() { PlayClipIfPresent(kItemReceivedClip); }

        void PlayClipIfPresent(string clip)
        {
            if (animation && animation.HasClip(clip))
                animation.Play(clip, true, false, false);
        }

        IEnumerator WaitWhilePlaying(string clip)
        {
            while (animation && animation.IsPlayingClip(clip))
                yield return null;
        }
    }
}

using System.Collections;
using TimelineAnimation;

namespace Battle
{
    // The short reactions of a party member in the world: a shrug when a tap leads nowhere, a head shake
    // when an item is refused. Both are registered sequences (so StopSequence cancels them) and neither
    // starts while the character is busy with a world sequence of its own.
    public partial class BattleCharacter
    {
        public const string kReactionClip = "Reaction";
        public const string kRefusalClip = "Refusal";

        // Set while a world sequence (a pick-up, an unlock, a chest) moves the character.
        public bool busy;

        public void PlayReaction()
        {
            if (!busy && !sequencesLocked)
                Play(ClipSequence(kReactionClip), null);
        }

        public void PlayRefusalReaction()
        {
            if (!busy && !sequencesLocked)
                Play(ClipSequence(kRefusalClip), null);
        }

        public bool IsReacting() { return IsSequenceRunning(); }

        // Waits while the reaction (or whichever sequence runs now) is still the registered one; ends at
        // once when none runs.
        public IEnumerator WaitSpecialRoutine() { return WaitForSequence(); }

        IEnumerator ClipSequence(string clip)
        {
            if (HasClip(clip))
            {
                animation.Play(clip, false, true, false);
                for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                    yield return null;
            }
            StopSequence(true);
        }
    }
}

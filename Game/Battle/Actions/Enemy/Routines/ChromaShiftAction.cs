using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The colour-shifting enemy takes a new colour at random, never the one it has: a draw of its own
    // colour moves on to the next in shiftColors.
    public class ChromaShiftAction : BattleAction
    {
        const float kStartWait = 0.5f;

        public List<CharacterColor> shiftColors = new List<CharacterColor> {
            CharacterColor.Yellow, CharacterColor.Blue, CharacterColor.Red, CharacterColor.Green, CharacterColor.Purple};
        protected ChromaBC chromaUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
        }

        public override IEnumerator Perform()
        {
            if (!chromaUser || shiftColors.Count == 0)
            {
                Debug.LogError("ChromaShiftAction " + name + ": needs a user of the colour-shifting kind and colours");
                yield break;
            }
            yield return new WaitForSeconds(StartWait());
            CharacterColor next = PickColor(chromaUser.color, NorvoEngine.Random.Range(0, shiftColors.Count));
            chromaUser.StartShiftTo(next);
            // The shift clip builds its parts when it first plays: they join the tinted ones before the
            // cycle starts.
            chromaUser.CollectColorParts();
            while (chromaUser.IsSequenceRunning())
                yield return null;
        }

        // Seconds before the shift starts.
        protected virtual float StartWait() { return kStartWait; }

        // The colour for draw i, skipping the current colour.
        public CharacterColor PickColor(CharacterColor current, int i)
        {
            if (shiftColors[i] == current)
                i = (i + 1) % shiftColors.Count;
            return shiftColors[i];
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The three-part boss rallies a fallen part. Every fallen part's countdown ticks; the fallen part with
    // the lowest countdown (the first in parts on a tie) comes back when its countdown has run out, or at
    // once when all parts have fallen. Only one part comes back per run; all parts play their revive clip.
    public class TriadRallyAction : BattleAction
    {
        public const string kRallyClip = "Rally";
        const float kAfterClipWait = 0.5f;

        public AudioClip swingSound;
        protected TriadBC triad;
        protected List<LayeredBC> parts = new List<LayeredBC>();
        protected LayeredBC chosen;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            triad = user as TriadBC;
            parts.Clear();
            chosen = null;
            if (triad)
                parts.AddRange(new[] {triad.partA, triad.partB, triad.partC});
        }

        // A rally takes no target: only the kind of its user is checked.
        public override IEnumerator Perform()
        {
            if (!triad)
            {
                Debug.LogError("TriadRallyAction " + name + ": needs a user of the three-part kind");
                yield break;
            }
            chosen = Choose();
            if (!chosen)
                yield break;
            PlaySound(swingSound);
            if (triad.animation)
                triad.animation.Play(kRallyClip, false, true, false);
            foreach (LayeredBC part in parts)
            {
                if (!part)
                    continue;
                if (part == chosen)
                {
                    part.ResetForBattle();
                    part.StartVanish();
                    if (controller)
                        controller.AddEnemy(part);
                }
                part.StartRevive();
            }
            CompositeAnimation body = triad.animation ? triad.animation.GetActiveAnimation() : null;
            while (body && body.IsPlaying)
                yield return null;
            yield return new WaitForSeconds(kAfterClipWait);
        }

        // Null when no part may come back yet.
        LayeredBC Choose()
        {
            LayeredBC lowest = null;
            int fallen = 0, candidates = 0;
            foreach (LayeredBC part in parts)
            {
                if (!part || part.stats.values.currentHP > 0)
                    continue;
                ++fallen;
                part.TickCountdown();
                if (part.GetCountdown() == 0)
                    ++candidates;
                if (!lowest || part.GetCountdown() < lowest.GetCountdown())
                    lowest = part;
            }
            return fallen == parts.Count || candidates > 0 ? lowest : null;
        }

        public LayeredBC GetChosen() { return chosen; }
    }
}

using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // An enemy whose toggled stance (combatFlags.modeB) shows one idle and switches its listed behaviours off.
    public class ToggleBC : BattleCharacter
    {
        public List<Behaviour> behaviours = new List<Behaviour>();

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            if (!Application.isPlaying)
                return;
            SetToggled(false);
            if (animation)
                animation.PlayDefault(true);
        }

        public void SetToggled(bool on)
        {
            if (on == combatFlags.modeB)
                return;
            combatFlags.modeB = on;
            clipNames.stanceIdle = clipNames.impairedIdle = on ? KindClips.kToggledIdle : KindClips.StandardStanceIdle;
            clipNames.lowHealthIdle = on ? KindClips.kToggledIdle : KindClips.StandardLowHealthIdle;
            foreach (Behaviour behaviour in behaviours)
                if (behaviour)
                    behaviour.enabled = !on;
            RefreshIdle();
        }

        public bool IsToggled() { return combatFlags.modeB; }

        public void StartToggleOn() { StartKindSequence(Transition(true, KindClips.kToggleEnter), OnTransitionDone); }
        public void StartToggleOff() { StartKindSequence(Transition(false, KindClips.kToggleLeave), OnTransitionDone); }
        public void StartToggleOffAlt()
        {
            StartKindSequence(Transition(false, KindClips.kToggleLeaveAlt), OnTransitionDone);
        }

        void OnTransitionDone() {}

        IEnumerator Transition(bool on, string clip)
        {
            SetToggled(on);
            IEnumerator wait = PlayAndWait(clip);
            while (wait.MoveNext())
                yield return wait.Current;
            StopSequence(true);
        }
    }
}

using System.Collections;
using NorvoEngine;

namespace Battle
{
    // An enemy with a second form (combatFlags.modeA): its own idle, hurt and defeat clips.
    public class FormBC : BattleCharacter
    {
        public override void ResetForBattle()
        {
            base.ResetForBattle();
            if (!Application.isPlaying)
                return;
            SetForm(false, true);
            if (animation)
                animation.PlayDefault(true);
        }

        public void SetForm(bool on, bool force)
        {
            if (!force && on == combatFlags.modeA)
                return;
            combatFlags.modeA = on;
            clipNames.stanceIdle = clipNames.impairedIdle = on ? KindClips.kFormIdle : KindClips.StandardStanceIdle;
            clipNames.lowHealthIdle = on ? KindClips.kFormIdle : KindClips.StandardLowHealthIdle;
            clipNames.hurt = clipNames.impairedHurt = on ? KindClips.kFormHurt : KindClips.StandardHurt;
            clipNames.defeat = on ? KindClips.kFormDefeat : KindClips.StandardDefeat;
            RefreshIdle();
        }

        public bool IsInForm() { return combatFlags.modeA; }

        public void StartFormChange() { StartKindSequence(FormChange(), OnFormChangeDone); }

        void OnFormChangeDone() {}

        IEnumerator FormChange()
        {
            SetForm(true, false);
            IEnumerator wait = PlayAndWait(KindClips.kFormEnter);
            while (wait.MoveNext())
                yield return wait.Current;
            StopSequence(true);
        }
    }
}

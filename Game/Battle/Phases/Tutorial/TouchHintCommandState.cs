using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Once across battles, the turn waits for the player to hold a touch before it opens; hintShown is
    // cleared again by a lost lesson so the hint returns on the next attempt.
    public class TouchHintCommandState : PlayerCommandState
    {
        public static bool hintShown;
        bool waiting;

        public override void Enter(BattleController controller, object[] args)
        {
            if (hintShown)
            {
                base.Enter(controller, args);
                return;
            }
            this.controller = controller;
            waiting = true;
            Run(HintRoutine(args));
        }

        IEnumerator HintRoutine(object[] args)
        {
            TutorialHints.Show(11);
            do
                yield return null;
            while (waiting && !Input.GetMouseButton(0));
            TutorialHints.Hide(11);
            if (!waiting)
                yield break;
            waiting = false;
            hintShown = true;
            base.Enter(controller, args);
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            base.OnMenuOpened(opened);
            if (selectedMember)
                TutorialHints.Show(10, true);
        }

        public override void OnMenuClosed(PlayerCharacter closed)
        {
            base.OnMenuClosed(closed);
            TutorialHints.Hide(10);
        }

        public override void Exit()
        {
            waiting = false;
            base.Exit();
        }
    }
}

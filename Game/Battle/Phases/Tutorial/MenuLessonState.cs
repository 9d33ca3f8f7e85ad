using System.Collections.Generic;
using Flow;

namespace Battle
{
    // The menu lesson: after its scene only the Hero's menu opens, it cannot be closed, only the lesson's
    // action is enabled and no other party member can be targeted.
    public class MenuLessonState : LessonCommandState
    {
        public const string kLessonActionName = "Attack";

        public MenuLessonState(Conversation scene) : base(scene, Character.Hero, 1) {}

        protected override void OnLessonMenuOpened()
        {
            BattleMenuTrigger.SetButtonsEnabledExceptNames(false, new List<string> {kLessonActionName});
        }

        protected override void ShowMenuStep()
        {
            TutorialHints.Show(9);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialHints.ButtonOf(kLessonActionName));
        }

        protected override int ChoiceHint() { return 9; }
    }
}

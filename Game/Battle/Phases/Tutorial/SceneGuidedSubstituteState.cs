using Flow;
using World;

namespace Battle
{
    // The scene-guided lesson whose named action is carried out by a stored action of its own.
    public class SceneGuidedSubstituteState : SceneGuidedActionState
    {
        public SceneGuidedSubstituteState(Character member, string actionName, IAction action)
            : base(member, actionName)
        {
            substitute = action;
            memberHint = 6;
            closedPointer = TutorialHints.kOverMember;
        }
    }
}

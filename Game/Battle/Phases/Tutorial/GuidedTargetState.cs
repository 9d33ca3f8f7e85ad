using Flow;
using SpriteToolkit;

namespace Battle
{
    // Only the guided member can be tapped as the target, and there is no going back.
    public class GuidedTargetState : TargetSelectState
    {
        readonly Character member;
        PlayerCharacter guided;

        public GuidedTargetState(Character member) { this.member = member; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            guided = controller.FindPartyMember(member);
            if (!guided)
                NorvoEngine.Debug.LogError("GuidedTargetState: no party member " + member + " to target");
            TutorialGuide.KeepMarkerOf(guided ? guided.transform : null, markers);
            TutorialHints.Show(7);
            TutorialHints.Point(TutorialHints.kOverMember, TutorialGuide.TransformOf(guided));
        }

        public override void OnTargetTapped(sp2dUIItem item)
        {
            BattleCharacter character = item ? item.GetComponentInParent<BattleCharacter>() : null;
            if (!character || !guided || character != guided.GetCombatant())
                return;
            TutorialHints.Hide(7);
            TutorialHints.Unpoint();
            base.OnTargetTapped(item);
        }

        public override void Cancel() {}
    }
}

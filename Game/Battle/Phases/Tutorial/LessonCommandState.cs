using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // What the menu and item lessons share: after a second and the lesson's scene only the guided member's
    // menu opens, with its hint and the pointer over it; once open the menu cannot be closed and no other
    // party member can be targeted; the choice closes it. The lessons add their own steps.
    public abstract class LessonCommandState : PlayerCommandState
    {
        public const float kBeforeScene = 1.0f;
        readonly Conversation scene;
        readonly Character member;
        readonly int memberHint;
        readonly List<BattleCharacter> untargetable = new List<BattleCharacter>();
        protected PlayerCharacter guided;

        protected LessonCommandState(Conversation scene, Character member, int memberHint)
        {
            this.scene = scene;
            this.member = member;
            this.memberHint = memberHint;
        }

        public PlayerCharacter GetGuidedMember() { return guided; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            BattleMenuTrigger.SetMenusEnabled(false);
            guided = TutorialGuide.GuideMember(controller, MemberToGuide(controller), readyMarkers, false);
            Run(LessonRoutine());
        }

        // The lesson's own member, or the leader when the party has no member of that kind: a party that
        // never holds it still gets its lesson, on the leader's menu.
        Character MemberToGuide(BattleController controller)
        {
            if (controller.FindPartyMember(member))
                return member;
            List<PlayerCharacter> party = controller.Party;
            return party.Count > 0 && party[0] ? party[0].GetCharacter() : member;
        }

        IEnumerator LessonRoutine()
        {
            yield return new WaitForSeconds(kBeforeScene);
            yield return controller.StartCoroutine(TutorialGuide.PlayScene(controller, scene));
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            TutorialGuide.ShowMarkers(readyMarkers, true);
            BeforeMenusEnabled();
            BattleMenuTrigger.SetMenusEnabled(true);
            TutorialHints.PointAtMember(memberHint, TutorialHints.kOverMember, guided);
        }

        protected virtual void BeforeMenusEnabled() {}

        // The guided member's menu: unclosable, the others untargetable, the member's hint gone.
        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (TutorialGuide.RefuseMenu(guided, opened))
                return;
            base.OnMenuOpened(opened);
            BattleMenuTrigger.SetMenuClosable(false);
            TutorialGuide.SetOthersTargetable(controller, guided, false, untargetable);
            OnLessonMenuOpened();
            TutorialHints.Hide(memberHint);
            TutorialHints.Unpoint();
            ShowMenuStep();
        }

        // Before the member's hint goes.
        protected virtual void OnLessonMenuOpened() {}

        // The menu's first step: its hint and where the pointer points.
        protected abstract void ShowMenuStep();

        protected abstract int ChoiceHint();

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            TutorialHints.Hide(ChoiceHint());
            TutorialHints.Unpoint();
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.CloseCurrentMenu();
            base.OnMenuChoiceMade(chooser, chosen);
        }

        public override void Exit()
        {
            base.Exit();
            if (controller)
                TutorialGuide.SetOthersTargetable(controller, guided, true, untargetable);
        }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // The item lesson in battle: after its scene only the leader's menu opens; the bag, then the lesson's
    // item on the item page, then its choice are the only ways on, each with its hint.
    public class ItemLessonState : PlayerCommandState
    {
        public const float kBeforeScene = 1.0f;
        readonly Conversation scene;
        readonly string itemName;
        readonly List<BattleCharacter> untargetable = new List<BattleCharacter>();
        readonly Action pageHandler;
        readonly Action<PlayerCharacter, IAction> inspectedHandler;
        PlayerCharacter guided;
        sp2dUIItem bagItem;

        public ItemLessonState(Conversation scene, string itemName)
        {
            this.scene = scene;
            this.itemName = itemName;
            pageHandler = () => OnItemPageShown();
            inspectedHandler = (m, a) => OnActionInspected(a);
        }

        public PlayerCharacter GetGuidedMember() { return guided; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            BattleMenuTrigger.SetMenusEnabled(false);
            guided = TutorialGuide.GuideMember(controller, Character.None, readyMarkers, false);
            Run(LessonRoutine());
        }

        IEnumerator LessonRoutine()
        {
            yield return new WaitForSeconds(kBeforeScene);
            yield return controller.StartCoroutine(TutorialGuide.PlayScene(controller, scene));
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            TutorialGuide.ShowMarkers(readyMarkers, true);
            BattleMenuTrigger.MenuReady -= pageHandler;
            BattleMenuTrigger.MenuReady += pageHandler;
            BattleMenuTrigger.SetMenusEnabled(true);
            TutorialHints.Show(3);
            TutorialHints.Point(TutorialHints.kOverMember, TutorialGuide.TransformOf(guided));
        }

        public override void OnMenuOpened(PlayerCharacter opened)
        {
            if (guided && opened != guided)
            {
                BattleMenuTrigger.CloseCurrentMenu();
                return;
            }
            base.OnMenuOpened(opened);
            BattleMenuTrigger.SetMenuClosable(false);
            ActionButton bag = BattleMenuTrigger.GetBagButton();
            bagItem = bag ? bag.uiItem : null;
            if (bagItem)
                bagItem.OnDown += OnBagPressed;
            TutorialGuide.SetOthersTargetable(controller, guided, false, untargetable);
            BattleMenuTrigger.SetButtonsEnabledExcept(false, new List<ActionButton> {bag});
            TutorialHints.Hide(3);
            TutorialHints.Unpoint();
            TutorialHints.Show(12);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialGuide.TransformOf(bag));
        }

        public void OnBagPressed()
        {
            if (bagItem)
            {
                bagItem.OnDown -= OnBagPressed;
                bagItem.enabled = false;
            }
            TutorialHints.Hide(12);
            TutorialHints.Unpoint();
        }

        public void OnItemPageShown()
        {
            BattleMenuTrigger.MenuReady -= pageHandler;
            BattleMenuTrigger.ActionPicked -= inspectedHandler;
            BattleMenuTrigger.ActionPicked += inspectedHandler;
            BattleMenuTrigger.SetButtonsEnabledExceptNames(false, new List<string> {itemName});
            BattleMenuTrigger.SetExtraControlsEnabled(false);
            TutorialHints.Show(13);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialHints.ButtonOf(itemName));
        }

        public void OnActionInspected(IAction inspected)
        {
            BattleMenuTrigger.ActionPicked -= inspectedHandler;
            TutorialHints.Hide(13);
            TutorialHints.Show(14);
        }

        public override void OnMenuChoiceMade(PlayerCharacter chooser, IAction chosen)
        {
            TutorialHints.Hide(14);
            TutorialHints.Unpoint();
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.CloseCurrentMenu();
            base.OnMenuChoiceMade(chooser, chosen);
        }

        public override void Exit()
        {
            base.Exit();
            BattleMenuTrigger.MenuReady -= pageHandler;
            BattleMenuTrigger.ActionPicked -= inspectedHandler;
            if (bagItem)
                bagItem.OnDown -= OnBagPressed;
            bagItem = null;
            if (controller)
                TutorialGuide.SetOthersTargetable(controller, guided, true, untargetable);
        }
    }
}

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
    public class ItemLessonState : LessonCommandState
    {
        readonly string itemName;
        readonly Action pageHandler;
        readonly Action<PlayerCharacter, IAction> inspectedHandler;
        sp2dUIItem bagItem;
        ActionButton bag;

        public ItemLessonState(Conversation scene, string itemName) : base(scene, Character.None, 3)
        {
            this.itemName = itemName;
            pageHandler = () => OnItemPageShown();
            inspectedHandler = (m, a) => OnActionInspected(a);
        }

        protected override void BeforeMenusEnabled()
        {
            BattleMenuTrigger.MenuReady -= pageHandler;
            BattleMenuTrigger.MenuReady += pageHandler;
        }

        protected override void OnLessonMenuOpened()
        {
            bag = BattleMenuTrigger.GetBagButton();
            bagItem = bag ? bag.uiItem : null;
            if (bagItem)
                bagItem.OnDown += OnBagPressed;
            BattleMenuTrigger.SetButtonsEnabledExcept(false, new List<ActionButton> {bag});
        }

        protected override void ShowMenuStep()
        {
            TutorialHints.Show(12);
            TutorialHints.Point(TutorialHints.kOverButton, TutorialGuide.TransformOf(bag));
        }

        protected override int ChoiceHint() { return 14; }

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

        public override void Exit()
        {
            base.Exit();
            BattleMenuTrigger.MenuReady -= pageHandler;
            BattleMenuTrigger.ActionPicked -= inspectedHandler;
            if (bagItem)
                bagItem.OnDown -= OnBagPressed;
            bagItem = null;
            bag = null;
        }
    }
}

using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;

namespace World
{
    // A battle that teaches items, while its key is unset and the inventory holds the lesson's item: in
    // the battle first, then in the world menu, where the item is used once more. Otherwise an ordinary
    // battle without the spawn points' drops.
    public class ItemLessonBattleEvent : LessonBattleEvent
    {
        public const string kLessonKey = "ItemLessonWon";
        public const string kLessonItemName = "Potion";
        // The menu's buttons carry the item's action name, which is not the item's own.
        public const string kItemActionName = "PotionUse";
        public const string kTextTable = "Tutorial";
        public const string kPromptLayer = "Prompt";
        public const string kTutorialLayer = "Tutorial";
        static readonly string[] kHintKeys = {"ItemLessonHint1", "ItemLessonHint2", "ItemLessonHint3"};
        static readonly Vector3 kHintPosition = new Vector3(0f, 10f, 0f);
        static readonly Vector3 kEffectOffset = new Vector3(7f, 57f, 0f);

        public bool lessonDone;
        readonly Action<PlayerCharacter> menuOpenedHandler;
        readonly Action pageShownHandler;
        readonly Action<PlayerCharacter, IAction> choiceHandler;

        public ItemLessonBattleEvent()
        {
            menuOpenedHandler = m => OnLessonMenuOpened(m);
            pageShownHandler = () => OnItemPageShown();
            choiceHandler = (m, a) => OnLessonChoiceMade(m, a);
        }

        protected override string LessonKey() { return kLessonKey; }

        public override void BuildTables()
        {
            turnTables.Clear();
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new ItemLessonState(lessonScene, kItemActionName)},
            });
            tableIndex = 0;
        }

        public override void Prepare()
        {
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            applicable = SaveUtility.GetInt(kLessonKey, 0) == 0 && inventory != null &&
                         inventory.HasItemNamed(kLessonItemName);
            lessonDone = false;
            tableIndex = 0;
            if (!applicable && encounter != null)
                encounter.applySpawnDrops = false;
            base.Prepare();
        }

        public override IEnumerator Run()
        {
            BattleController battle = FindBattle();
            if (!battle)
                yield break;
            IEnumerator fight = FightLesson(battle);
            while (fight.MoveNext())
                yield return fight.Current;
            if (!applicable)
                yield break;
            if (battle.Result != BattleResult.Victory)
                yield break;
            StartWorldLesson();
            while (!lessonDone)
                yield return null;
        }

        // The item lesson's battle goes on with the default phases.
        protected override void OnMapsUsedUp(BattleController battle) { battle.RestoreAllPhases(); }

        static string Hint(int number) { return Language.GetText(kHintKeys[number - 1], kTextTable); }

        static void ShowHint(int number)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowText(Hint(number), 7, kHintPosition, -1f, false, kPromptLayer);
        }

        static void HideHint(int number)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideText(Hint(number));
        }

        // The hand at the leader is the room's prompt, which a screen over the room covers with its hint; the
        // hand in the member's menu is the tutorial's, in front of the menu.
        static void Point(Transform at, string sortingLayer)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowEffectB(2, kEffectOffset, at, 0, 1.0f, sortingLayer);
        }

        static void Unpoint()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideEffectB();
        }

        void StartWorldLesson()
        {
            // The battle may have used the last one up: nothing would be left to tap in the menu.
            InventoryState inventory = InventoryState.GetActive();
            if (inventory == null || !inventory.HasItemNamed(kLessonItemName))
            {
                lessonDone = true;
                return;
            }
            PlayerCharacter leader = controller && controller.party.Count > 0 ? controller.party[0] : null;
            ShowHint(1);
            Point(leader ? leader.transform : null, kPromptLayer);
            BattleMenuTrigger.MenuOpened += menuOpenedHandler;
            BattleMenuTrigger.MenuReady += pageShownHandler;
            BattleMenuTrigger.SetMenusEnabled(true);
            BattleMenuTrigger.SetMenuClosable(false);
        }

        public void OnLessonMenuOpened(PlayerCharacter member)
        {
            BattleMenuTrigger.MenuOpened -= menuOpenedHandler;
            HideHint(1);
            Unpoint();
        }

        public void OnItemPageShown()
        {
            BattleMenuTrigger.MenuReady -= pageShownHandler;
            ActionButton button = BattleMenuTrigger.FindButtonByActionName(kItemActionName);
            if (!button)
            {
                // Without the item's button every way on would be locked: the lesson ends instead.
                HideHint(1);
                Unpoint();
                BattleMenuTrigger.SetMenuClosable(true);
                lessonDone = true;
                return;
            }
            BattleMenuTrigger.SetButtonsEnabledExcept(false, new List<ActionButton> {button});
            ActionButton bag = BattleMenuTrigger.GetBagButton();
            if (bag && bag.uiItem)
                bag.uiItem.enabled = false;
            BattleMenuTrigger.MenuChoiceMade += choiceHandler;
            ShowHint(2);
            Point(button ? button.transform : null, kTutorialLayer);
        }

        public void OnLessonChoiceMade(PlayerCharacter member, IAction action)
        {
            BattleMenuTrigger.MenuChoiceMade -= choiceHandler;
            HideHint(2);
            Unpoint();
            BattleMenuTrigger.SetMenuClosable(true);
            BattleMenuTrigger.CloseCurrentMenu();
            if (!controller)
            {
                lessonDone = true;
                return;
            }
            controller.ItemUseStarted += OnItemUseStep;
            controller.ItemUseFinished += OnItemUseEnded;
            controller.BeginItemUse(member, action, false);
            if (!controller.IsUsingItem())
            {
                // Nobody to use it on, or no move for it: the use ended before it began.
                controller.ItemUseStarted -= OnItemUseStep;
                controller.ItemUseFinished -= OnItemUseEnded;
                lessonDone = true;
                return;
            }
            ShowHint(3);
        }

        public void OnItemUseStep()
        {
            controller.ItemUseStarted -= OnItemUseStep;
            HideHint(3);
        }

        public void OnItemUseEnded()
        {
            controller.ItemUseFinished -= OnItemUseEnded;
            lessonDone = true;
        }
    }
}

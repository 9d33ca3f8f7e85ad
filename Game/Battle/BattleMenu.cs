using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The one command menu, shown under a party member. For now what its trigger drives: the member shown,
    // the show and hide calls, the buttons and the four events the trigger relays.
    public class BattleMenu : MonoBehaviour
    {
        public PlayerCharacter character;
        public Behaviour extraControl;
        public List<ActionButton> buttons = new List<ActionButton>();
        public bool extraControlsEnabled = true;
        public bool shownInWorld;
        public event Action<IAction> ActionPicked;
        public event Action<IAction> ChoiceMade;
        public event Action Ready;
        public event Action SequenceEnded;

        public void SetCharacter(PlayerCharacter member) { character = member; }

        public void ShowInWorld()
        {
            shownInWorld = true;
            gameObject.SetActive(true);
        }

        public void ShowInBattle(int partyPoints, bool flag)
        {
            shownInWorld = false;
            gameObject.SetActive(true);
        }

        public void Hide()
        {
            if (!gameObject.activeSelf)
                return;
            character = null;
            gameObject.SetActive(false);
        }

        public ActionButton FindButtonByActionName(string actionName)
        {
            foreach (ActionButton button in buttons)
                if (button && button.GetActionName() == actionName)
                    return button;
            return null;
        }

        public void SetButtonsEnabledExcept(bool enabled, List<ActionButton> except)
        {
            foreach (ActionButton button in buttons)
                if (button)
                    button.buttonEnabled = except != null && except.Contains(button) ? !enabled : enabled;
        }

        public void SetButtonsEnabledExceptNames(bool enabled, List<string> names)
        {
            foreach (ActionButton button in buttons)
                if (button)
                    button.buttonEnabled = names != null && names.Contains(button.GetActionName()) ? !enabled : enabled;
        }

        public void SetExtraControlsEnabled(bool enabled) { extraControlsEnabled = enabled; }

        // The menu's own buttons report through these.
        public void Pick(IAction action) { Raise(ActionPicked, action); }
        public void Choose(IAction action) { Raise(ChoiceMade, action); }
        public void RaiseReady() { Raise(Ready); }
        public void RaiseSequenceEnded() { Raise(SequenceEnded); }

        static void Raise(Action<IAction> handlers, IAction action)
        {
            if (handlers != null)
                handlers(action);
        }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}

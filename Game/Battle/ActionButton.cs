using NorvoEngine;

namespace Battle
{
    // A command button of the battle menu, holding the action it chooses. For now the action and its
    // enabled switch.
    public class ActionButton : MonoBehaviour
    {
        public IAction action;
        public bool buttonEnabled = true;

        public string GetActionName() { return action != null ? action.ActionName : null; }
    }
}

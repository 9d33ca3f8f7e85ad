using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Makes its toggle buttons radio buttons: at most one on, known with its index; every change of the
    // selection raises OnChange and sends changeMessage.
    public class sp2dUIToggleButtonGroup : MonoBehaviour
    {
        public sp2dUIToggleButton[] toggleButtons;
        public GameObject sendMessageTarget;
        sp2dUIToggleButton selectedToggleButton;
        public string changeMessage = "";
        Action<sp2dUIToggleButtonGroup> onChange;
        public int selectedIndex;

        public event Action<sp2dUIToggleButtonGroup> OnChange
        {
            add { lock (this) onChange += value; }
            remove { lock (this) onChange -= value; }
        }

        public sp2dUIToggleButton[] ToggleButtons { get { return toggleButtons; } }

        public int SelectedIndex
        {
            get { return selectedIndex; }
            set
            {
                if (value == selectedIndex)
                    return;
                selectedIndex = value;
                SelectFromIndex();
            }
        }

        public sp2dUIToggleButton SelectedToggleButton
        {
            get { return selectedToggleButton; }
            set { ButtonToggle(value); }
        }

        protected virtual void Awake() { Setup(); }

        void Setup()
        {
            if (toggleButtons != null)
                foreach (sp2dUIToggleButton button in toggleButtons)
                {
                    if (button == null)
                        continue;
                    button.isInToggleGroup = true;
                    button.IsOn = false;
                    button.OnToggle += ButtonToggle;
                }
            SelectFromIndex();
        }

        public void ReplaceToggleButtons(sp2dUIToggleButton[] buttons)
        {
            ClearMembers();
            toggleButtons = buttons;
            Setup();
        }

        void ClearMembers()
        {
            if (toggleButtons == null || toggleButtons.Length == 0)
                return;
            foreach (sp2dUIToggleButton button in toggleButtons)
            {
                if (button == null)
                    continue;
                button.isInToggleGroup = false;
                button.OnToggle -= ButtonToggle;
                button.IsOn = false;
            }
        }

        // An index outside the members deselects everything.
        void SelectFromIndex()
        {
            int count = toggleButtons == null ? 0 : toggleButtons.Length;
            if (selectedIndex >= 0 && selectedIndex < count && toggleButtons[selectedIndex] != null)
                toggleButtons[selectedIndex].IsOn = true;
            else
            {
                selectedIndex = -1;
                ButtonToggle(null);
            }
        }

        void ButtonToggle(sp2dUIToggleButton button)
        {
            if (button != null && !button.IsOn)
                return;
            if (toggleButtons != null)
                foreach (sp2dUIToggleButton member in toggleButtons)
                    if (member != null && member != button)
                        member.IsOn = false;
            if (button == selectedToggleButton)
                return;
            selectedToggleButton = button;
            IndexFromSelection();
            if (onChange != null)
                onChange(this);
            if (sendMessageTarget != null && !string.IsNullOrEmpty(changeMessage))
                sendMessageTarget.SendMessage(changeMessage, this, SendMessageOptions.RequireReceiver);
        }

        void IndexFromSelection()
        {
            selectedIndex = toggleButtons == null ? -1 : Array.IndexOf(toggleButtons, selectedToggleButton);
        }
    }
}

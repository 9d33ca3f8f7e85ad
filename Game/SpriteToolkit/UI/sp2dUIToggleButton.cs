using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // An on/off button: a click (or a press, with toggleOnPress) flips it. A grouped button that is on
    // refuses the player's toggle, so a radio group's selection stays.
    public class sp2dUIToggleButton : sp2dUIWidget
    {
        public GameObject offStateObject;
        public GameObject onStateObject;
        public string toggleMessage = "";
        public bool toggleOnPress;
        public bool isOn = true;
        public bool isInToggleGroup;
        Action<sp2dUIToggleButton> onToggle;

        public event Action<sp2dUIToggleButton> OnToggle
        {
            add { lock (this) onToggle += value; }
            remove { lock (this) onToggle -= value; }
        }

        // A change from code raises OnToggle but sends no message.
        public bool IsOn
        {
            get { return isOn; }
            set
            {
                if (value == isOn)
                    return;
                isOn = value;
                SetState();
                if (onToggle != null)
                    onToggle(this);
            }
        }

        public bool IsInToggleGroup { get { return isInToggleGroup; } set { isInToggleGroup = value; } }

        void Start() { SetState(); }

        void OnEnable()
        {
            if (uiItem == null)
                return;
            uiItem.OnClick += HandleClick;
            uiItem.OnDown += HandleDown;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            uiItem.OnClick -= HandleClick;
            uiItem.OnDown -= HandleDown;
        }

        void HandleClick()
        {
            if (!toggleOnPress)
                Toggle();
        }

        void HandleDown()
        {
            if (toggleOnPress)
                Toggle();
        }

        void Toggle()
        {
            if (isOn && isInToggleGroup)
                return;
            isOn = !isOn;
            SetState();
            if (onToggle != null)
                onToggle(this);
            SendWidgetMessage(toggleMessage, this);
        }

        void SetState()
        {
            SetObjectActiveIfPresent(offStateObject, !isOn);
            SetObjectActiveIfPresent(onStateObject, isOn);
        }
    }
}

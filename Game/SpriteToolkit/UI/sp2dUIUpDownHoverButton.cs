using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shows an up, a down and a hover object for its item, and reports each change of its over state
    // (pressed or hovered).
    public class sp2dUIUpDownHoverButton : sp2dUIWidget
    {
        public GameObject upStateObject;
        public GameObject downStateObject;
        public GameObject hoverStateObject;
        public string overChangedMessage = "";
        Action<sp2dUIUpDownHoverButton> onOverChanged;
        public bool useReleaseEvent;
        bool isDown;
        bool isHoverOver;

        public event Action<sp2dUIUpDownHoverButton> OnOverChanged
        {
            add { lock (this) onOverChanged += value; }
            remove { lock (this) onOverChanged -= value; }
        }

        public bool UseReleaseEvent { get { return useReleaseEvent; } set { useReleaseEvent = value; } }

        // Writing compares with the press state alone, so writing true while hovered raises again.
        public bool IsOver
        {
            get { return isDown || isHoverOver; }
            set
            {
                if (value == isDown && !isHoverOver)
                    return;
                if (value)
                    isHoverOver = true;
                else if (isDown && isHoverOver)
                    isDown = isHoverOver = false;
                else if (isDown)
                    isDown = false;
                else
                    isHoverOver = false;
                SetState();
                RaiseOverChanged();
                SendWidgetMessage(overChangedMessage, this);
            }
        }

        void Start() { SetState(); }

        void OnEnable()
        {
            if (uiItem == null)
                return;
            uiItem.OnDown += ButtonDown;
            if (useReleaseEvent)
                uiItem.OnRelease += ButtonUp;
            else
                uiItem.OnUp += ButtonUp;
            uiItem.OnHoverOver += ButtonHoverOver;
            uiItem.OnHoverOut += ButtonHoverOut;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            uiItem.OnDown -= ButtonDown;
            if (useReleaseEvent)
                uiItem.OnRelease -= ButtonUp;
            else
                uiItem.OnUp -= ButtonUp;
            uiItem.OnHoverOver -= ButtonHoverOver;
            uiItem.OnHoverOut -= ButtonHoverOut;
        }

        void ButtonDown()
        {
            if (isDown)
                return;
            isDown = true;
            SetState();
            if (!isHoverOver)
                RaiseOverChanged();
        }

        void ButtonUp()
        {
            if (!isDown)
                return;
            isDown = false;
            SetState();
            if (!isHoverOver)
                RaiseOverChanged();
        }

        void ButtonHoverOver()
        {
            if (isHoverOver)
                return;
            isHoverOver = true;
            SetState();
            if (!isDown)
                RaiseOverChanged();
        }

        void ButtonHoverOut()
        {
            if (!isHoverOver)
                return;
            isHoverOver = false;
            SetState();
            if (!isDown)
                RaiseOverChanged();
        }

        void RaiseOverChanged()
        {
            if (onOverChanged != null)
                onOverChanged(this);
        }

        void SetState()
        {
            SetObjectActiveIfPresent(upStateObject, !isDown && !isHoverOver);
            if (downStateObject == hoverStateObject)
                SetObjectActiveIfPresent(downStateObject, isDown || isHoverOver);
            else
            {
                SetObjectActiveIfPresent(downStateObject, isDown);
                SetObjectActiveIfPresent(hoverStateObject, isHoverOver);
            }
        }
    }
}

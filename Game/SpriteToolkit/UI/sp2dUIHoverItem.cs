using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shows one of two objects by its item's hover state.
    public class sp2dUIHoverItem : sp2dUIWidget
    {
        public GameObject outStateObject;
        public GameObject overStateObject;
        public string hoverMessage = "";
        bool isOver;
        Action<sp2dUIHoverItem> onHoverChanged;

        public event Action<sp2dUIHoverItem> OnHoverChanged
        {
            add { lock (this) onHoverChanged += value; }
            remove { lock (this) onHoverChanged -= value; }
        }

        public bool IsOver
        {
            get { return isOver; }
            set
            {
                if (value == isOver)
                    return;
                isOver = value;
                SetState();
                if (onHoverChanged != null)
                    onHoverChanged(this);
                SendWidgetMessage(hoverMessage, this);
            }
        }

        void Start() { SetState(); }

        void OnEnable()
        {
            if (uiItem == null)
                return;
            uiItem.OnHoverOver += HandleHoverOver;
            uiItem.OnHoverOut += HandleHoverOut;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            uiItem.OnHoverOver -= HandleHoverOver;
            uiItem.OnHoverOut -= HandleHoverOut;
        }

        void HandleHoverOver() { IsOver = true; }
        void HandleHoverOut() { IsOver = false; }

        void SetState()
        {
            SetObjectActiveIfPresent(overStateObject, isOver);
            SetObjectActiveIfPresent(outStateObject, !isOver);
        }
    }
}

using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Cycles through its states on each click (or press), wrapping after the last; exactly the current
    // state's object is active. Every change, from the player or from code, raises OnStateChanged and sends
    // stateMessage.
    public class sp2dUIMultiStateToggleButton : sp2dUIWidget
    {
        public GameObject[] stateObjects = new GameObject[0];
        public string stateMessage = "";
        public bool toggleOnPress;
        public int index;
        Action<sp2dUIMultiStateToggleButton> onStateChanged;

        public event Action<sp2dUIMultiStateToggleButton> OnStateChanged
        {
            add { lock (this) onStateChanged += value; }
            remove { lock (this) onStateChanged -= value; }
        }

        int StateCount { get { return stateObjects != null ? stateObjects.Length : 0; } }

        public int Index
        {
            get { return index; }
            set
            {
                int v = Mathf.Clamp(value, 0, Mathf.Max(0, StateCount - 1));
                if (v == index)
                    return;
                index = v;
                SetState();
                if (onStateChanged != null)
                    onStateChanged(this);
                SendWidgetMessage(stateMessage, this);
            }
        }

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
                Advance();
        }

        void HandleDown()
        {
            if (toggleOnPress)
                Advance();
        }

        void Advance() { Index = index + 1 >= StateCount ? 0 : index + 1; }

        // Objects already in the wanted state are left alone; one under an inactive parent counts as inactive.
        void SetState()
        {
            for (int i = 0; i < StateCount; ++i)
            {
                GameObject state = stateObjects[i];
                if (state == null)
                    continue;
                if (i != index && state.activeInHierarchy)
                    state.SetActive(false);
                else if (i == index && !state.activeInHierarchy)
                    state.SetActive(true);
            }
        }
    }
}

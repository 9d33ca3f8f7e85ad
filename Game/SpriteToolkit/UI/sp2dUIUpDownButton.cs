using NorvoEngine;

namespace SpriteToolkit
{
    // Shows its up object while its item is not pressed and its down object while it is.
    public class sp2dUIUpDownButton : sp2dUIWidget
    {
        public GameObject upStateObject;
        public GameObject downStateObject;
        public bool useReleaseEvent;
        bool isDown;

        public bool UseReleaseEvent { get { return useReleaseEvent; } set { useReleaseEvent = value; } }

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
        }

        void ButtonDown()
        {
            isDown = true;
            SetState();
        }

        void ButtonUp()
        {
            isDown = false;
            SetState();
        }

        void SetState()
        {
            SetObjectActiveIfPresent(upStateObject, !isDown);
            SetObjectActiveIfPresent(downStateObject, isDown);
        }
    }
}

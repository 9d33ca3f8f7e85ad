using System.Collections;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shrinks while its item is pressed and grows back after, timed by the UI clock so it also animates
    // while the game is paused. A press or release during an animation only retargets it.
    public class sp2dUIScaleTweenButton : sp2dUIWidget
    {
        public Vector3 restScale = Vector3.one;
        public Vector3 pressedScale = new Vector3(0.95f, 0.95f, 0.95f);
        public float tweenDuration = 0.1f; // seconds of UI time per animation; 0 or less: none
        public bool canBeHeldDown = true;
        public bool useReleaseEvent;
        bool tweenRunning;
        Vector3 tweenTarget = Vector3.one;
        Vector3 tweenStart = Vector3.one;
        float tweenElapsed;

        public bool UseReleaseEvent { get { return useReleaseEvent; } set { useReleaseEvent = value; } }

        void Awake() { restScale = transform.localScale; }

        void OnEnable()
        {
            if (uiItem != null)
            {
                uiItem.OnDown += ButtonDown;
                if (canBeHeldDown)
                {
                    if (useReleaseEvent)
                        uiItem.OnRelease += ButtonUp;
                    else
                        uiItem.OnUp += ButtonUp;
                }
            }
            tweenRunning = false;
            tweenElapsed = 0f;
            transform.localScale = restScale;
        }

        void OnDisable()
        {
            if (uiItem == null)
                return;
            uiItem.OnDown -= ButtonDown;
            if (canBeHeldDown)
            {
                if (useReleaseEvent)
                    uiItem.OnRelease -= ButtonUp;
                else
                    uiItem.OnUp -= ButtonUp;
            }
        }

        void ButtonDown()
        {
            if (tweenDuration <= 0f)
            {
                transform.localScale = pressedScale;
                return;
            }
            transform.localScale = restScale;
            tweenTarget = pressedScale;
            tweenStart = transform.localScale;
            StartTween();
        }

        void ButtonUp()
        {
            if (tweenDuration <= 0f)
            {
                transform.localScale = restScale;
                return;
            }
            tweenTarget = restScale;
            tweenStart = transform.localScale;
            StartTween();
        }

        void StartTween()
        {
            if (tweenRunning)
                return;
            tweenRunning = true;
            StartCoroutine(Tween());
        }

        IEnumerator Tween()
        {
            tweenElapsed = 0f;
            while (tweenElapsed < tweenDuration)
            {
                transform.localScale = Vector3.Lerp(tweenStart, tweenTarget, Mathf.Clamp01(tweenElapsed / tweenDuration));
                yield return null;
                tweenElapsed += sp2dUIClock.DeltaTime;
            }
            transform.localScale = tweenTarget;
            tweenRunning = false;
            if (!canBeHeldDown)
            {
                // A tap-only button grows back straight after shrinking.
                if (tweenDuration <= 0f)
                    transform.localScale = restScale;
                else if (tweenTarget != restScale)
                {
                    tweenTarget = restScale;
                    tweenStart = transform.localScale;
                    StartTween();
                }
            }
        }
    }
}

using NorvoEngine;

namespace Persistence.Examples
{
    // An on-screen stick (or, as a touch pad, a zone) on a GUITexture: position is where the finger
    // holds it, -1..1 on each axis, with a dead zone. Runs only in the phone players.
    [RequireComponent(typeof(GUITexture))]
    public class TouchJoystick : MonoBehaviour
    {
        const int IPhonePlatform = 8;
        const int AndroidPlatform = 11;
        const float TapTimeWindow = 0.3f;
        const float IdlePadAlpha = 0.025f;
        const float HeldPadAlpha = 0.15f;

        static TouchJoystick[] joysticks;
        static bool joysticksFound;
        // Tests: the engine platform the joysticks believe they run on; null asks the engine.
        internal static int? platformForTests;

        public bool touchPad;
        public Rect touchZone;
        public Vector2 deadZone = Vector2.zero;
        public bool normalize;
        public Vector2 position;
        public int tapCount;

        Rect defaultRect;
        int latchedFinger = -1;
        float tapTimeLeft;
        Vector2 fingerDownPosition;
        Vector2 touchOffset;
        Vector2 center;
        readonly TouchJoystickBoundary boundary = new TouchJoystickBoundary();
        GUITexture gui;

        static bool OnPhonePlayer
        {
            get
            {
                int platform = platformForTests ?? (int)Application.platform;
                return platform == IPhonePlatform || platform == AndroidPlatform;
            }
        }

        void Start()
        {
            if (!OnPhonePlayer)
            {
                gameObject.SetActive(false);
                joysticksFound = false;
                return;
            }
            gui = GetComponent<GUITexture>();
            defaultRect = gui.pixelInset;
            Vector3 place = transform.position;
            defaultRect.x += place.x * Screen.width;
            defaultRect.y += place.y * Screen.height;
            transform.position = new Vector3(0, 0, place.z);
            if (touchPad)
            {
                if (gui.texture != null)
                    touchZone = defaultRect;
            }
            else
            {
                touchOffset = new Vector2(defaultRect.width * 0.5f, defaultRect.height * 0.5f);
                center = new Vector2(defaultRect.x + touchOffset.x, defaultRect.y + touchOffset.y);
                boundary.min = new Vector2(defaultRect.x - touchOffset.x, defaultRect.y - touchOffset.y);
                boundary.max = new Vector2(defaultRect.x + touchOffset.x, defaultRect.y + touchOffset.y);
            }
        }

        void OnDestroy() { joysticksFound = false; }

        public void ResetJoystick()
        {
            gui.pixelInset = defaultRect;
            latchedFinger = -1;
            position = Vector2.zero;
            fingerDownPosition = Vector2.zero;
            if (touchPad)
                SetAlpha(IdlePadAlpha);
        }

        public bool IsFingerDown() { return latchedFinger != -1; }

        // Another joystick took this finger.
        public void LatchedFinger(int finger)
        {
            if (latchedFinger == finger)
                ResetJoystick();
        }

        void Update()
        {
            if (!joysticksFound)
            {
                joysticks = FindObjectsOfType<TouchJoystick>();
                joysticksFound = true;
            }
            if (tapTimeLeft > 0)
                tapTimeLeft -= Time.deltaTime;
            else
                tapCount = 0;

            int count = Input.touchCount;
            if (count == 0)
                ResetJoystick();
            for (int i = 0; i < count; ++i)
                Follow(Input.GetTouch(i));

            if (!touchPad)
            {
                Rect inset = gui.pixelInset;
                position.x = (inset.x + touchOffset.x - center.x) / touchOffset.x;
                position.y = (inset.y + touchOffset.y - center.y) / touchOffset.y;
            }
            position.x = ApplyDeadZone(position.x, deadZone.x, normalize);
            position.y = ApplyDeadZone(position.y, deadZone.y, normalize);
        }

        void Follow(Touch touch)
        {
            Vector2 at = touch.position;
            bool latches = touchPad ? touchZone.Contains(at) : gui.HitTest(at);
            if (latches && latchedFinger != touch.fingerId)
            {
                if (touchPad)
                    SetAlpha(HeldPadAlpha);
                latchedFinger = touch.fingerId;
                fingerDownPosition = at;
                if (tapTimeLeft > 0)
                    ++tapCount;
                else
                {
                    tapCount = 1;
                    tapTimeLeft = TapTimeWindow;
                }
                foreach (TouchJoystick other in joysticks)
                    if (other != this && other != null)
                        other.LatchedFinger(touch.fingerId);
            }
            if (latchedFinger != touch.fingerId)
                return;
            if (touch.tapCount > tapCount)
                tapCount = touch.tapCount;
            if (touchPad)
            {
                position.x = Mathf.Clamp((at.x - fingerDownPosition.x) / (touchZone.width / 2), -1, 1);
                position.y = Mathf.Clamp((at.y - fingerDownPosition.y) / (touchZone.height / 2), -1, 1);
            }
            else
            {
                Rect inset = gui.pixelInset;
                inset.x = Mathf.Clamp(at.x - touchOffset.x, boundary.min.x, boundary.max.x);
                inset.y = Mathf.Clamp(at.y - touchOffset.y, boundary.min.y, boundary.max.y);
                gui.pixelInset = inset;
            }
            if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
                ResetJoystick();
        }

        // Below the dead zone is still; beyond it, normalised output starts again from 0.
        internal static float ApplyDeadZone(float value, float deadZone, bool normalize)
        {
            float size = Mathf.Abs(value);
            if (size < deadZone)
                return 0;
            if (normalize)
                return Mathf.Sign(value) * (size - deadZone) / (1 - deadZone);
            return value;
        }

        void SetAlpha(float alpha)
        {
            Color color = gui.color;
            color.a = alpha;
            gui.color = color;
        }
    }
}

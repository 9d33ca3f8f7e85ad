using System.Collections;
using NorvoEngine;
using World;

namespace SpriteToolkit
{
    // Makes the sprite of its object clickable: a touch or mouse press whose ray from viewCamera reaches
    // the object's collider first starts a press; while it lasts the button shows its down sprite and
    // is scaled by targetScale, sliding off and back on ends and restarts it, and a release on the
    // button is a click (pressed sprite and sound, the message to targetObject, then PressEnded and
    // Clicked). Timing runs on real time, so it works while the time scale is 0. One press at a time.
    public class sp2dButton : MonoBehaviour
    {
        const float kPressRayLength = 1e8f;
        // A collider nearer than the button's own hit by more than this blocks the press.
        const float kBlockingMargin = 0.01f;
        const float kColliderDepth = 0.2f;

        public Camera viewCamera;
        public string downSpriteName = "button_down";
        public string upSpriteName = "button_up";
        public string pressedSpriteName = "button_up";
        public AudioClip downSound;
        public AudioClip upSound;
        public AudioClip pressedSound;
        public GameObject targetObject;
        public string messageName = "";
        public float targetScale = 1.1f;
        public float scaleTime = 0.05f;      // seconds of real time per scale animation
        public float pressedWaitTime = 0.3f; // seconds of real time the pressed sprite stays

        sp2dBaseSprite sprite;
        int downSpriteId = -1;
        int upSpriteId = -1;
        int pressedSpriteId = -1;
        bool isPressed;

        readonly object eventLock = new object();
        sp2dButtonHandler clicked, held, pressStarted, pressEnded;

        public event sp2dButtonHandler Clicked
        {
            add { lock (eventLock) clicked += value; }
            remove { lock (eventLock) clicked -= value; }
        }

        public event sp2dButtonHandler Held
        {
            add { lock (eventLock) held += value; }
            remove { lock (eventLock) held -= value; }
        }

        public event sp2dButtonHandler PressStarted
        {
            add { lock (eventLock) pressStarted += value; }
            remove { lock (eventLock) pressStarted -= value; }
        }

        public event sp2dButtonHandler PressEnded
        {
            add { lock (eventLock) pressEnded += value; }
            remove { lock (eventLock) pressEnded -= value; }
        }

        public bool IsPressed { get { return isPressed; } }

        void OnEnable() { ResetPressState(); }

        void Start() { Setup(); }

        void Update() { PollInput(); }

        public void ResetPressState() { isPressed = false; }

        public void Setup()
        {
            if (!viewCamera)
                viewCamera = FindViewCamera();
            sprite = GetComponent<sp2dBaseSprite>();
            if (sprite)
                UpdateSpriteIds();
            if (!GetComponent<Collider>())
            {
                var box = gameObject.AddComponent<BoxCollider>();
                Vector3 size = sprite && sprite.GetCurrentSpriteDef() != null ? sprite.GetBounds().size : Vector3.one;
                box.size = new Vector3(size.x, size.y, kColliderDepth);
            }
            if ((downSound || upSound || pressedSound) && !GetComponent<AudioSource>())
                gameObject.AddComponent<AudioSource>().playOnAwake = false;
        }

        // The nearest camera up the parents, else the game camera's main instance, else the main camera.
        Camera FindViewCamera()
        {
            for (Transform t = transform; t; t = t.parent)
            {
                Camera own = t.GetComponent<Camera>();
                if (own)
                    return own;
            }
            GameCamera gameCamera = GameCamera.Instance;
            if (gameCamera)
                return gameCamera.GetComponent<Camera>();
            return Camera.main;
        }

        public void UpdateSpriteIds()
        {
            downSpriteId = ResolveSpriteId(downSpriteName);
            upSpriteId = ResolveSpriteId(upSpriteName);
            pressedSpriteId = ResolveSpriteId(pressedSpriteName);
        }

        int ResolveSpriteId(string spriteName)
        {
            return string.IsNullOrEmpty(spriteName) ? -1 : sprite.GetSpriteIdByName(spriteName);
        }

        public void PlaySound(AudioClip clip)
        {
            AudioSource source = clip ? GetComponent<AudioSource>() : null;
            if (source)
                source.PlayOneShot(clip, 1.0f);
        }

        public void PollInput()
        {
            if (isPressed || !viewCamera)
                return;
            if (Input.multiTouchEnabled)
            {
                for (int i = 0; i < Input.touchCount; ++i)
                {
                    Touch touch = Input.GetTouch(i);
                    if (touch.phase == TouchPhase.Began && PressReaches(touch.position))
                    {
                        StartCoroutine(HandlePress(touch.fingerId));
                        return;
                    }
                }
            }
            if (Input.GetMouseButtonDown(0) && PressReaches(Input.mousePosition))
                StartCoroutine(HandlePress(-1));
        }

        // The button's collider is hit, and nothing else lies in front of that hit.
        bool PressReaches(Vector3 screenPosition)
        {
            Collider own = GetComponent<Collider>();
            if (!own)
                return false;
            Ray ray = viewCamera.ScreenPointToRay(screenPosition);
            RaycastHit hit;
            if (!own.Raycast(ray, out hit, kPressRayLength))
                return false;
            return !Physics.Raycast(ray, hit.distance - kBlockingMargin);
        }

        bool IsOver(Vector3 screenPosition)
        {
            Collider own = GetComponent<Collider>();
            RaycastHit hit;
            return own && viewCamera && own.Raycast(viewCamera.ScreenPointToRay(screenPosition), out hit, float.PositiveInfinity);
        }

        // Whether the press's pointer is still down, and where.
        static bool PointerDown(int finger, out Vector3 position)
        {
            position = Vector3.zero;
            if (finger == -1)
            {
                position = Input.mousePosition;
                return Input.GetMouseButton(0);
            }
            bool found = false;
            for (int i = 0; i < Input.touchCount; ++i)
            {
                Touch touch = Input.GetTouch(i);
                if (touch.fingerId != finger)
                    continue;
                if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
                    return false;
                position = touch.position;
                found = true;
            }
            return found;
        }

        void ShowSprite(int id)
        {
            if (id != -1 && sprite)
                sprite.SetSprite(id);
        }

        void Raise(sp2dButtonHandler handler)
        {
            if (handler != null)
                handler(this);
        }

        public IEnumerator HandlePress(int finger)
        {
            isPressed = true;
            bool down = true;
            Vector3 baseScale = transform.localScale;
            if (targetScale != 1.0f)
                yield return StartCoroutine(ScaleOverTime(baseScale, 1.0f, targetScale));
            PlaySound(downSound);
            ShowSprite(downSpriteId);
            Raise(pressStarted);
            while (true)
            {
                Vector3 position;
                if (!PointerDown(finger, out position))
                    break;
                bool over = IsOver(position);
                if (down && !over)
                {
                    if (targetScale != 1.0f)
                        yield return StartCoroutine(ScaleOverTime(baseScale, targetScale, 1.0f));
                    PlaySound(upSound);
                    ShowSprite(upSpriteId);
                    Raise(pressEnded);
                    down = false;
                }
                if (!down && over)
                {
                    if (targetScale != 1.0f)
                        yield return StartCoroutine(ScaleOverTime(baseScale, 1.0f, targetScale));
                    PlaySound(downSound);
                    ShowSprite(downSpriteId);
                    Raise(pressStarted);
                    down = true;
                }
                if (down)
                    Raise(held);
                yield return 0;
            }
            if (down)
            {
                if (targetScale != 1.0f)
                    yield return StartCoroutine(ScaleOverTime(baseScale, targetScale, 1.0f));
                PlaySound(pressedSound);
                ShowSprite(pressedSpriteId);
                if (targetObject)
                    targetObject.SendMessage(messageName);
                Raise(pressEnded);
                Raise(clicked);
                if (gameObject.activeInHierarchy)
                    yield return StartCoroutine(WaitRealtime(pressedWaitTime));
                ShowSprite(upSpriteId);
            }
            isPressed = false;
        }

        public IEnumerator ScaleOverTime(Vector3 baseScale, float from, float to)
        {
            float t0 = Time.realtimeSinceStartup;
            float elapsed = 0;
            while (elapsed < scaleTime)
            {
                float s = Mathf.Lerp(from, to, Mathf.Clamp01(elapsed / scaleTime));
                transform.localScale = baseScale * s;
                yield return 0;
                elapsed = Time.realtimeSinceStartup - t0;
            }
            transform.localScale = baseScale * to;
        }

        public IEnumerator WaitRealtime(float seconds)
        {
            float t0 = Time.realtimeSinceStartup;
            float elapsed = 0;
            while (elapsed < seconds)
            {
                yield return 0;
                elapsed = Time.realtimeSinceStartup - t0;
            }
        }
    }
}

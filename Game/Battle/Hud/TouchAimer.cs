using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace Battle
{
    // A pointer the player turns with the finger while pressing on it, kept within ±arcLimit/2 degrees
    // of 0. BeginAim shows it and listens to its touch item; EndAim stops listening and hides it.
    public class TouchAimer : MonoBehaviour
    {
        public const string kAppearClip = "AimerAppear";
        public const string kAimClip = "AimerAim";
        public const string kHideClip = "AimerHide";
        const float kDegreesPerRadian = 57.29578f;

        public CharacterAnimationController controller;
        public sp2dUIItem touchItem;
        public float arcLimit = 60f; // degrees
        public float baseAngle;
        public Vector3 touchPoint;
        public float grabAngle; // radians
        public bool ready;
        public bool flipped;

        void Awake()
        {
            if (!controller)
                controller = GetComponent<CharacterAnimationController>();
            if (!touchItem)
                touchItem = GetComponent<sp2dUIItem>();
        }

        void OnEnable()
        {
            transform.localRotation = Quaternion.identity;
            SetFacingFlipped(false);
        }

        // The touch (or mouse) position as a world point of the scene camera, z 0.
        public static Vector3 TouchWorldPoint(Camera sceneCamera)
        {
            Vector3 screen = Input.mousePosition;
            Vector3 world = sceneCamera ? sceneCamera.ScreenToWorldPoint(screen) : screen;
            world.z = 0f;
            return world;
        }

        public static float DirectionTo(Vector3 from, Vector3 to) { return Mathf.Atan2(to.y - from.y, to.x - from.x); }

        // A z angle in [0, 360) outside ±half is moved to the nearer bound (360 - half on a tie).
        public static float ClampToArc(float z, float arcLimit)
        {
            float half = arcLimit * 0.5f;
            if (z > half && z < 360f - half)
                return z - half < 360f - half - z ? half : 360f - half;
            return z;
        }

        // The shared turning rule: the angle at the press plus the change of direction to the touch,
        // clamped to the arc. Returns the clamped local z.
        public static float Turn(Transform turning, float baseAngle, float grabAngle, Vector3 touchPoint, float arcLimit)
        {
            float a = DirectionTo(turning.position, touchPoint);
            turning.localRotation = Quaternion.Euler(0f, 0f, baseAngle + (a - grabAngle) * kDegreesPerRadian);
            Vector3 euler = turning.localEulerAngles;
            float z = ClampToArc(euler.z, arcLimit);
            if (z != euler.z)
                turning.localRotation = Quaternion.Euler(euler.x, euler.y, z);
            return z;
        }

        public IEnumerator BeginAim()
        {
            gameObject.SetActive(true);
            if (controller)
            {
                controller.Play(kAppearClip, true, false, false);
                while (IsBusy())
                    yield return null;
                controller.Play(kAimClip, false, false, false);
            }
            if (touchItem)
            {
                touchItem.OnDown += Grab;
                touchItem.OnRelease += StopAiming;
            }
        }

        public IEnumerator EndAim()
        {
            if (touchItem)
            {
                touchItem.OnDown -= Grab;
                touchItem.OnRelease -= StopAiming;
            }
            ready = false;
            if (controller)
            {
                controller.Play(kHideClip, false, false, false);
                while (IsBusy())
                    yield return null;
            }
            gameObject.SetActive(false);
        }

        bool IsBusy()
        {
            CharacterAnimation active = controller ? controller.GetActiveAnimation() : null;
            return active && active.IsPlaying;
        }

        public void Grab()
        {
            baseAngle = transform.localEulerAngles.z;
            touchPoint = TouchWorldPoint(Camera.main);
            grabAngle = DirectionTo(transform.position, touchPoint);
            ready = true;
        }

        public void StopAiming() { ready = false; }

        public bool IsReady() { return ready; }

        public bool IsFacingFlipped() { return flipped; }

        public void SetFacingFlipped(bool value)
        {
            if (value == flipped)
                return;
            flipped = value;
            if (controller)
                controller.SetFacingFlipped(value);
        }

        void Update()
        {
            if (!ready)
                return;
            touchPoint = TouchWorldPoint(Camera.main);
            Turn(transform, baseAngle, grabAngle, touchPoint, arcLimit);
        }
    }
}

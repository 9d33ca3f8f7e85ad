using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // A drag-to-aim band: Run plays the intro, then a press on the arc starts a drag that turns it with
    // the finger (within ±arcLimit/2) and stretches and thins the band; lifting the finger releases it.
    // The caller polls IsAwaitingRelease and reads GetAngle (degrees turned since the press). A press
    // during the intro skips it and starts the drag as soon as Run has set up.
    public class AimArc : MonoBehaviour
    {
        public const string kHintPrefab = "AimHint";
        public const string kHintClip = "AimHintDrag";
        public const float kControllerDepth = 200f;
        static readonly Vector3 kHintOffset = new Vector3(-50f, -5f, 0f);

        public Animation intro;
        public CharacterAnimationController controller;
        public CharacterAnimation artwork;
        public Transform band;
        public GameObject unusedArtwork;
        public Transform pivot;
        public sp2dUIItem touchItem;
        public Camera sceneCamera;
        public Transform hint;
        Transform tip;
        public float introSpeed = 1.0f;
        public float arcLimit = 60f;     // degrees
        public float stretchRange = 40f; // units the band may stretch beyond its rest length
        public float minThickness = 0.65f;
        public float baseAngle;
        public Vector3 touchPoint;
        public Vector3 pressPoint; // in pivot's local space, x mirrored when flipped
        public float grabAngle;    // radians
        public float restLength;
        public float angle;
        public bool dragging;
        public bool released;
        public bool introSkipped;
        public bool flipped;

        void Awake()
        {
            if (intro)
                foreach (AnimationState state in intro)
                    state.speed = introSpeed;
            sceneCamera = Camera.main;
        }

        void OnEnable()
        {
            if (!touchItem)
                return;
            touchItem.OnDown += OnPress;
            touchItem.OnRelease += OnRelease;
        }

        void OnDisable()
        {
            if (!touchItem)
                return;
            touchItem.OnDown -= OnPress;
            touchItem.OnRelease -= OnRelease;
        }

        public Transform GetTip()
        {
            if (!tip)
                tip = transform;
            return tip;
        }

        public float GetAngle() { return angle; }

        public bool IsAwaitingRelease() { return !released; }

        public bool IsFacingFlipped() { return flipped; }

        public void SetFacingFlipped(bool value)
        {
            if (value == flipped)
                return;
            flipped = value;
            if (band)
            {
                Vector3 euler = band.localEulerAngles;
                band.localEulerAngles = new Vector3(euler.x, value ? 180f : 0f, euler.z);
            }
            if (controller)
                controller.SetFacingFlipped(value);
            if (artwork)
                artwork.SetFacingFlipped(value);
        }

        bool IntroPlaying() { return intro && intro.isPlaying; }

        public IEnumerator Run(float angleLimit)
        {
            if (gameObject.activeSelf)
                yield break;
            introSkipped = false;
            gameObject.SetActive(true);
            if (touchItem)
                touchItem.enabled = true;
            GetTip().localRotation = Quaternion.Euler(0f, 0f, flipped ? -angleLimit : angleLimit);
            if (controller)
            {
                Vector3 place = controller.transform.position;
                controller.transform.position = new Vector3(place.x, place.y, kControllerDepth);
            }
            if (intro)
            {
                intro.Play();
                while (IntroPlaying())
                    yield return null;
            }
            restLength = pivot ? Distance2D(pivot.position, GetTip().position) : 0f;
            angle = 0f;
            released = false;
            if (!introSkipped)
                ShowHint();
            else
                OnPress();
        }

        void ShowHint()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kHintPrefab, false, Vector3.zero, true) : null;
            if (!spawned)
                return;
            hint = spawned.transform;
            if (band)
            {
                hint.rotation = band.rotation;
                hint.SetParent(band, false);
                hint.localPosition = kHintOffset;
            }
            Animation clip = hint.childCount > 0 ? hint.GetChild(0).GetComponent<Animation>() : null;
            if (clip)
                clip.Play(kHintClip);
        }

        public void OnPress()
        {
            if (IntroPlaying())
            {
                foreach (AnimationState state in intro)
                    if (intro.IsPlaying(state.name))
                        state.normalizedTime = 1f;
                introSkipped = true;
                return;
            }
            if (released)
                return;
            if (hint)
            {
                hint.rotation = Quaternion.identity;
                ObjectPool.DespawnStatic(hint.gameObject, false);
                hint = null;
            }
            baseAngle = GetTip().localEulerAngles.z;
            touchPoint = TouchAimer.TouchWorldPoint(sceneCamera);
            grabAngle = TouchAimer.DirectionTo(GetTip().position, touchPoint);
            if (pivot)
            {
                pressPoint = pivot.InverseTransformPoint(touchPoint);
                pressPoint.z = 0f;
                if (flipped)
                    pressPoint.x = -pressPoint.x;
            }
            dragging = true;
        }

        public void OnRelease()
        {
            if (!dragging)
                return;
            if (touchItem)
                touchItem.enabled = false;
            dragging = false;
            released = true;
        }

        // The band's scale for a drag reaching `distance` from it: one within the rest length, then
        // longer (up to stretchRange more) and thinner (down to minThickness).
        public Vector3 BandScale(float distance)
        {
            Vector3 scale = Vector3.one;
            if (restLength > 0f && distance > restLength)
            {
                float k = Mathf.Min((distance - restLength) / stretchRange, 1f);
                scale.x = Mathf.Min(distance / restLength, (restLength + stretchRange) / restLength);
                scale.y = 1f - (1f - minThickness) * k;
            }
            return scale;
        }

        void Update()
        {
            if (!dragging)
                return;
            touchPoint = TouchAimer.TouchWorldPoint(sceneCamera);
            float z = TouchAimer.Turn(GetTip(), baseAngle, grabAngle, touchPoint, arcLimit);
            // Wrapped, so a turn across 0 (say from 30 to 330) reads 60 rather than -300.
            angle = Mathf.DeltaAngle(z, baseAngle) * (flipped ? -1f : 1f);
            if (band)
                band.localScale = BandScale(Distance2D(touchPoint, band.position));
        }

        static float Distance2D(Vector3 a, Vector3 b) { return Vector2.Distance(new Vector2(a.x, a.y), new Vector2(b.x, b.y)); }
    }
}

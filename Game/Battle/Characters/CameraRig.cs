using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // The camera holder: a resting base position and zoom that the scene sets up, and an offset and a zoom
    // offset on top that sequences animate. The camera stands at basePosition + offset with the zoom
    // zoom + zoomOffset. The rig that woke last is the live one.
    //
    //     CameraRig.GetInstance().MoveTo(focus, 0.4f, (int)EaseKind.SineInOut); // raises MoveFinished
    public class CameraRig : MonoBehaviour
    {
        // The tween property names of the offset and of the zoom offset.
        public const string kOffsetProperty = "offsetPosition";
        public const string kZoomOffsetProperty = "zoomOffsetValue";
        public const string kBasePositionProperty = "basePositionValue";
        public const string kZoomProperty = "zoomValue";
        // The tween property of the fade overlay's colour.
        public const string kOverlayColorProperty = "color";

        static CameraRig instance;

        public GameCamera gameCamera;
        public ScreenFlash componentA;
        public CameraShaker componentB;
        public sp2dUIItem cancelButton; // cancels an item use that waits for its target
        public sp2dBaseSprite fadeOverlay; // the level start's black fade
        Transform cachedTransform;

        public event Action MoveFinished;

        Vector3 basePosition;
        Vector3 offset;
        float zoom = 1.0f;
        float zoomOffset;
        bool moving;

        public static CameraRig GetInstance() { return instance; }

        void Awake()
        {
            instance = this;
            cachedTransform = transform;
            basePosition = cachedTransform.position;
            if (!gameCamera)
                gameCamera = GetComponent<GameCamera>();
            if (!componentA)
                componentA = GetComponent<ScreenFlash>();
            if (!componentB)
                componentB = GetComponent<CameraShaker>();
        }

        public void Apply()
        {
            PlaceCamera();
            ZoomCamera();
        }

        void PlaceCamera() { cachedTransform.position = basePosition + offset; }

        void ZoomCamera()
        {
            if (gameCamera)
                gameCamera.SetZoomFactor(zoom + zoomOffset);
        }

        // The drag pan of the exploration map, on the rig's own object.
        public CameraPan GetPan() { return GetComponent<CameraPan>(); }

        public Vector3 GetBasePosition() { return basePosition; }

        // Only x and y are taken; the base keeps its depth.
        public void SetBasePosition(Vector3 value)
        {
            if (value == basePosition)
                return;
            basePosition = new Vector3(value.x, value.y, basePosition.z);
            PlaceCamera();
        }

        public Vector3 GetOffset() { return offset; }

        public void SetOffset(Vector3 value)
        {
            if (value == offset)
                return;
            offset = new Vector3(value.x, value.y, offset.z);
            PlaceCamera();
        }

        public float GetZoom() { return zoom; }

        public void SetZoom(float value)
        {
            if (value == zoom)
                return;
            zoom = value;
            ZoomCamera();
        }

        public float GetZoomOffset() { return zoomOffset; }

        public void SetZoomOffset(float value)
        {
            if (value == zoomOffset)
                return;
            zoomOffset = value;
            ZoomCamera();
        }

        // The tween properties: animating them runs the setters every step.
        public Vector3 offsetPosition
        {
            get { return offset; }
            set { SetOffset(value); }
        }

        public Vector3 basePositionValue
        {
            get { return basePosition; }
            set { SetBasePosition(value); }
        }

        public float zoomValue
        {
            get { return zoom; }
            set { SetZoom(value); }
        }

        public float zoomOffsetValue
        {
            get { return zoomOffset; }
            set { SetZoomOffset(value); }
        }

        public bool IsMoving() { return moving; }

        // The target is a world point (a room's centre): the resting position travels there, so the camera
        // arrives on it whatever the base was (a pan leaves it dragged) and the offset stays free for sequences.
        public bool MoveTo(Vector3 target, float duration, int ease)
        {
            Lerpwork.To(
                this, duration,
                new LerpworkParams().Prop(kBasePositionProperty, target).Ease((EaseKind)ease).OnComplete(OnMoveComplete));
            moving = true;
            return true;
        }

        public bool MoveToward(Vector3 point, float fraction, float duration, int ease)
        {
            Vector3 target = basePosition + (point - basePosition) * fraction;
            return MoveTo(target, duration, ease);
        }

        public void ZoomTo(float value, float duration, int ease)
        {
            if (!gameCamera)
            {
                Debug.LogError("CameraRig " + name + ": no game camera to zoom");
                return;
            }
            Lerpwork.To(gameCamera, duration,
                        new LerpworkParams().Prop(GameCamera.kZoomProperty, value).Ease((EaseKind)ease));
        }

        // The fade to black before a scene is left: the overlay shown clear and tweened to black over
        // duration with that ease; the routine ends when the tween has (at once without an overlay).
        public IEnumerator FadeToBlack(float duration, EaseKind ease)
        {
            sp2dBaseSprite fade = fadeOverlay;
            if (!fade)
                yield break;
            fade.SetColor(new Color(0f, 0f, 0f, 0f));
            fade.gameObject.SetActive(true);
            LerpworkTweener tween = Lerpwork.To(
                fade, duration,
                new LerpworkParams().Prop(kOverlayColorProperty, Color.black).OnUpdate(fade.ApplyColor).Ease(ease));
            while (tween != null && !tween.isComplete && !tween.isDestroyed)
                yield return null;
        }

        void OnMoveComplete()
        {
            moving = false;
            Action handlers = MoveFinished;
            if (handlers != null)
                handlers();
        }
    }
}

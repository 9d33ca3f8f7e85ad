using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Darkens a sprite the further it lies below the camera, so that objects low in the scene look
    // further away. Heights are world units. While the component is active the camera is watched every
    // frame (DepthShadeWatch, one watch for all shades) and the shade is redone only when the camera's
    // height changed.
    public class DepthShade : MonoBehaviour
    {
        public Transform cameraTransform; // unset: the camera rig's at start-up
        public sp2dBaseSprite sprite;     // unset: the sprite on the same object at start-up
        Transform cachedTransform;
        public float nearOffset = -20f; // at or above this height difference: full brightness
        public float farOffset = -150f; // at or below it: darkest
        public float maxDarken = 0.4f;  // brightness taken away at farOffset
        public Vector3 lastCameraPosition;
        bool started;

        void Start()
        {
            started = true;
            if (!cameraTransform)
            {
                CameraRig rig = CameraRig.GetInstance();
                if (rig)
                    cameraTransform = rig.transform;
            }
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!cameraTransform)
            {
                Debug.LogError("DepthShade " + name + ": no camera to shade against");
                return;
            }
            lastCameraPosition = cameraTransform.position;
            UpdateShade();
            DepthShadeWatch.Add(this);
        }

        // Before the first Start the camera may still be unresolved; Start joins the watch then.
        void OnEnable()
        {
            if (started && cameraTransform)
                DepthShadeWatch.Add(this);
        }

        void OnDisable() { DepthShadeWatch.Remove(this); }

        public bool IsWatching() { return DepthShadeWatch.IsWatched(this); }

        public Transform GetTransform()
        {
            if (!cachedTransform)
                cachedTransform = transform;
            return cachedTransform;
        }

        // Only red, green and blue change; alpha stays.
        public void UpdateShade()
        {
            if (!sprite || !cameraTransform)
                return;
            float d = GetTransform().position.y - cameraTransform.position.y;
            float grey;
            if (d >= nearOffset)
                grey = 1f;
            else if (d <= farOffset)
                grey = 1f - maxDarken;
            else
                grey = 1f - maxDarken * (d - nearOffset) / (farOffset - nearOffset);
            sprite.SetColor(new Color(grey, grey, grey, sprite.GetColor().a));
        }
    }
}

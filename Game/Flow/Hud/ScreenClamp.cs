using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // Keeps an interface element on screen: when the object moves or is rescaled, its visual's rectangle
    // is measured in screen pixels through the camera that draws it, and the target is shifted back
    // inside the margins. The clamps are checked by one shared pass a frame, and only those that were
    // told of a change since: the engine reports writes to the watched transforms (this object, which
    // a move of a parent reaches too, and a target that is not above it), the sprite its change event
    // and the text mesh its scale sets. A check compares the cached values; a clamp that stays put
    // costs nothing a frame.
    public class ScreenClamp : MonoBehaviour
    {
        public Transform target;
        public sp2dBaseSprite sprite;
        public sp2dTextMesh text;
        public GameCamera cameraHolder;
        public Camera screenCamera;
        // Pixels from the screen border.
        public Vector2 margin;
        public bool clampHorizontally = true;
        public bool clampVertically = true;
        public Vector3 restPosition;
        public Vector3 lastPosition;
        public Vector3 lastScale;
        public Vector3 lastTargetScale;
        public Vector3 lastVisualScale;
        // The shared pass's bookkeeping.
        internal Transform own;
        // The target is this object or one of its parents: its changes reach this object's transform.
        internal bool targetAbove;
        internal bool joined;
        internal bool queuedForCheck;
        internal int ownWatch = -1;
        internal int targetWatch = -1;
        // The next clamps following the same ids as own and target.
        internal ScreenClamp nextOnOwn;
        internal ScreenClamp nextOnTarget;
        internal int checkedInPass;
        bool started;
        // The handlers subscribed, kept for the unsubscription.
        sp2dBaseSprite watchedSprite;
        sp2dTextMesh watchedText;

        void Start()
        {
            own = transform;
            if (!target)
                target = own;
            Component visual = Visual();
            if (visual)
            {
                cameraHolder = GameCamera.FindByLayer(visual.gameObject.layer);
                screenCamera = cameraHolder ? cameraHolder.ScreenCamera : null;
            }
            if (!visual || !screenCamera)
                Debug.LogWarning("ScreenClamp: " + name + " has no visual drawn by a game camera; it stays where it is");
            restPosition = target.localPosition;
            targetAbove = own.IsChildOf(target);
            if (sprite)
            {
                watchedSprite = sprite;
                sprite.Changed += OnSpriteChanged;
            }
            else if (text)
            {
                watchedText = text;
                text.TextOrScaleSet += OnTextChanged;
            }
            // An element placed before its first enable (a pooled box shown at a character) is kept on
            // screen from its first frame; only later changes are watched for.
            Clamp();
            Remember();
            started = true;
            ScreenClampPass.Join(this, false);
        }

        // Values cached before the disable are compared at the next pass.
        void OnEnable()
        {
            if (started)
                ScreenClampPass.Join(this, true);
        }

        void OnDisable() { ScreenClampPass.Leave(this); }

        void OnDestroy()
        {
            if ((object)watchedSprite != null)
                watchedSprite.Changed -= OnSpriteChanged;
            if ((object)watchedText != null)
                watchedText.TextOrScaleSet -= OnTextChanged;
        }

        void OnSpriteChanged(sp2dBaseSprite changed) { ScreenClampPass.Queue(this); }

        void OnTextChanged(sp2dTextMesh changed) { ScreenClampPass.Queue(this); }

        Component Visual() { return sprite ? (Component)sprite : text; }

        Vector3 VisualScale() { return sprite ? sprite.scale : text ? text.GetScale() : Vector3.one; }

        void Remember()
        {
            lastPosition = own.position;
            lastScale = own.localScale;
            lastTargetScale = target.localScale;
            lastVisualScale = VisualScale();
        }

        // From the shared pass, for a clamp told of a change: a report only says something was written,
        // so the values decide.
        internal void Check()
        {
            if (!target || !own)
                return;
            if (own.position == lastPosition && own.localScale == lastScale && target.localScale == lastTargetScale &&
                VisualScale() == lastVisualScale)
                return;
            Clamp();
            Remember();
        }

        // The visual's rectangle in its own local units.
        public Bounds GetVisualBounds()
        {
            sp2dNineSliceSprite slice = sprite as sp2dNineSliceSprite;
            if (slice)
            {
                sp2dSpriteDefinition definition = slice.GetCurrentSpriteDef();
                Vector2 texel = definition != null ? definition.texelSize : Vector2.one;
                Vector3 scale = slice.scale;
                float w = slice.Dimensions.x * texel.x * scale.x, h = slice.Dimensions.y * texel.y * scale.y;
                int anchor = slice.Anchor >= 0 && slice.Anchor <= 8 ? slice.Anchor : 0;
                // As the panel's geometry places it: each anchor column or row moves it half a size.
                float x = -0.5f * (anchor % 3) * w, y = -0.5f * (anchor / 3) * h;
                var bounds = new Bounds();
                bounds.SetMinMax(new Vector3(Mathf.Min(x, x + w), Mathf.Min(y, y + h), 0),
                                 new Vector3(Mathf.Max(x, x + w), Mathf.Max(y, y + h), 0));
                return bounds;
            }
            if (sprite)
                return sprite.GetBounds();
            if (text)
            {
                // A text's estimate counts its height downwards: the rectangle takes the magnitude.
                Bounds estimate = text.EstimateBoundsForString(text.GetText());
                Vector3 size = estimate.size;
                return new Bounds(estimate.center, new Vector3(Mathf.Abs(size.x), Mathf.Abs(size.y), Mathf.Abs(size.z)));
            }
            return new Bounds();
        }

        float WorldX(float screenX, float depth) { return screenCamera.ScreenToWorldPoint(new Vector3(screenX, 0, depth)).x; }
        float WorldY(float screenY, float depth) { return screenCamera.ScreenToWorldPoint(new Vector3(0, screenY, depth)).y; }

        public void Clamp()
        {
            target.localPosition = restPosition;
            Component visual = Visual();
            if (!screenCamera || !visual)
                return;
            float width = screenCamera.pixelWidth, height = screenCamera.pixelHeight;
            Bounds b = GetVisualBounds();
            Transform shown = visual.transform;
            Vector3 lo = screenCamera.WorldToScreenPoint(shown.TransformPoint(b.min));
            Vector3 hi = screenCamera.WorldToScreenPoint(shown.TransformPoint(b.max));
            Vector3 offset = Vector3.zero;
            if (clampHorizontally)
            {
                if (hi.x > width - margin.x)
                    offset.x = WorldX(width - margin.x, hi.z) - WorldX(hi.x, hi.z);
                else if (lo.x < margin.x)
                    offset.x = WorldX(margin.x, lo.z) - WorldX(lo.x, lo.z);
            }
            if (clampVertically)
            {
                if (hi.y > height - margin.y)
                    offset.y = WorldY(height - margin.y, hi.z) - WorldY(hi.y, hi.z);
                else if (lo.y < margin.y)
                    offset.y = WorldY(margin.y, lo.z) - WorldY(lo.y, lo.z);
            }
            target.localPosition = restPosition + offset;
        }
    }
}

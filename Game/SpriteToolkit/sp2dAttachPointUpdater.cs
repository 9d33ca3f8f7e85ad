using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // Keeps one child per attach point of the followed sprite's current definition on that point,
    // making the child (named after the point) on first need; children are matched by object name,
    // read once per transform. Children it made stay for the object's lifetime. Updates run inside the
    // sprite's Changed, on the main thread only: the shared marks below rely on that.
    public class sp2dAttachPointUpdater : MonoBehaviour
    {
        const int kInitialMarks = 32;

        public sp2dBaseSprite sprite;
        public List<Transform> attachPointTransforms = new List<Transform>();
        public bool deactivateUnused;

        readonly Dictionary<Transform, string> nameCache = new Dictionary<Transform, string>();

        // Entry i: transform i of the list was placed during the current update.
        static bool[] pointUsed = new bool[kInitialMarks];

        void Awake()
        {
            if (!sprite)
            {
                sprite = GetComponent<sp2dBaseSprite>();
                if (sprite)
                    OnSpriteChanged(sprite);
            }
        }

        void OnEnable()
        {
            if (sprite)
                sprite.Changed += OnSpriteChanged;
        }

        void OnDisable()
        {
            if (sprite)
                sprite.Changed -= OnSpriteChanged;
        }

        public string GetCachedName(Transform t)
        {
            string cached;
            if (!nameCache.TryGetValue(t, out cached))
            {
                cached = t.gameObject.name;
                nameCache[t] = cached;
            }
            return cached;
        }

        // A sprite without a current definition (no collection yet) has no points to follow.
        public void OnSpriteChanged(sp2dBaseSprite changed)
        {
            sp2dSpriteDefinition definition = changed.GetCurrentSpriteDef();
            if (definition == null)
                return;
            sp2dSpriteDefinition.AttachPoint[] points = definition.attachPoints ?? new sp2dSpriteDefinition.AttachPoint[0];
            int marksNeeded = attachPointTransforms.Count + points.Length;
            if (pointUsed.Length < marksNeeded)
                pointUsed = new bool[marksNeeded];
            foreach (sp2dSpriteDefinition.AttachPoint point in points)
            {
                if (point == null)
                    continue;
                bool found = false;
                for (int j = 0; j < attachPointTransforms.Count; ++j)
                {
                    Transform t = attachPointTransforms[j];
                    if (t && GetCachedName(t) == point.name)
                    {
                        pointUsed[j] = true;
                        PlaceTransform(point, t);
                        found = true;
                    }
                }
                if (!found)
                {
                    Transform child = new GameObject(point.name).transform;
                    child.parent = transform;
                    PlaceTransform(point, child);
                    pointUsed[attachPointTransforms.Count] = true;
                    attachPointTransforms.Add(child);
                }
            }
            // The marks are cleared after every update, with or without deactivation: they are shared by
            // every updater, and a mark left behind would keep another's unused child active.
            for (int i = 0; i < attachPointTransforms.Count; ++i)
            {
                Transform t = attachPointTransforms[i];
                if (t && deactivateUnused)
                {
                    GameObject child = t.gameObject;
                    if (pointUsed[i] && !child.activeSelf)
                        child.SetActive(true);
                    else if (!pointUsed[i] && child.activeSelf)
                        child.SetActive(false);
                }
                pointUsed[i] = false;
            }
        }

        // At the followed sprite's scale; a sprite mirrored on one axis turns its points the other way.
        public void PlaceTransform(sp2dSpriteDefinition.AttachPoint point, Transform t)
        {
            Vector3 s = sprite ? sprite.scale : Vector3.one;
            t.localPosition = Vector3.Scale(point.position, s);
            t.localScale = s;
            t.localEulerAngles = new Vector3(0, 0, point.angle * Sign(s.x) * Sign(s.y));
        }

        static float Sign(float v) { return v >= 0 ? 1f : -1f; }
    }
}

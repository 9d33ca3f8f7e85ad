using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // A nine-slice frame whose width is set from code, with a companion (a cap or a label on the same
    // object's children) kept just past its right edge.
    public class ResizableFrame : MonoBehaviour
    {
        const float kCompanionGap = 2f; // units between the frame's width and the companion

        public sp2dNineSliceSprite frame; // its own object's when unset
        // When unset, the first component of a child object: moving a component of the frame's own object
        // would move the frame with it.
        public Component companion;
        public Transform companionTransform;
        public float width;

        void Awake()
        {
            if (!frame)
                frame = GetComponent<sp2dNineSliceSprite>();
            if (!companion)
                companion = FirstChildComponent();
            companionTransform = companion ? companion.transform : null;
        }

        void Start()
        {
            if (frame)
                SetWidth(frame.dimensions.x);
        }

        Component FirstChildComponent()
        {
            foreach (Component candidate in GetComponentsInChildren<Component>())
                if (candidate.gameObject != gameObject && !(candidate is Transform))
                    return candidate;
            return null;
        }

        public float GetWidth() { return width; }

        public void SetWidth(float newWidth)
        {
            if (newWidth == width)
                return;
            width = newWidth;
            if (frame)
                frame.SetDimensions(new Vector2(newWidth, frame.dimensions.y));
            if (companionTransform)
            {
                Vector3 local = companionTransform.localPosition;
                companionTransform.localPosition = new Vector3(newWidth + kCompanionGap, local.y, local.z);
            }
        }
    }
}

using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shows a value from 0 to 1 as a partly filled bar, drawn by the first of: a cropped sprite whose
    // width follows the value, a transform whose x scale is the value, or a 9-slice sprite between its
    // end caps and its starting width. Reports once each time the value reaches exactly 1.
    public class sp2dUIFillBar : MonoBehaviour
    {
        public Transform scaledBar;
        public sp2dCroppedSprite croppedBar;
        public sp2dNineSliceSprite slicedBar;
        public GameObject sendMessageTarget;
        public string completeMessage = "";
        public float percent;
        public bool isComplete;

        bool slicedSizesReady;
        Vector2 emptySize = Vector2.zero, fullSize = Vector2.zero, currentSize = Vector2.zero;
        Action onFilled;

        public event Action OnFilled
        {
            add { lock (this) onFilled += value; }
            remove { lock (this) onFilled -= value; }
        }

        // Outside play mode only the stored value changes.
        protected virtual bool IsPlaying { get { return Application.isPlaying; } }

        public float Value
        {
            get { return percent; }
            set
            {
                percent = Mathf.Clamp(value, 0f, 1f);
                if (!IsPlaying)
                    return;
                Draw();
                if (!isComplete && percent == 1f)
                {
                    isComplete = true;
                    if (onFilled != null)
                        onFilled();
                    if (sendMessageTarget != null && !string.IsNullOrEmpty(completeMessage))
                        sendMessageTarget.SendMessage(completeMessage, this, SendMessageOptions.RequireReceiver);
                }
                else if (isComplete && percent < 1f)
                    isComplete = false;
            }
        }

        void Start()
        {
            PrepareSlicedSizes();
            Value = percent;
        }

        void Draw()
        {
            if (croppedBar != null)
                croppedBar.ClipTopRight = new Vector2(percent, 1f);
            else if (scaledBar != null)
            {
                Vector3 scale = scaledBar.localScale;
                scaledBar.localScale = new Vector3(percent, scale.y, scale.z);
            }
            else if (slicedBar != null)
            {
                PrepareSlicedSizes();
                currentSize = new Vector2(Mathf.Lerp(emptySize.x, fullSize.x, percent), fullSize.y);
                slicedBar.SetDimensions(currentSize);
            }
        }

        // The full bar is the size the 9-slice sprite had at start; the empty bar keeps only its two end caps.
        void PrepareSlicedSizes()
        {
            if (slicedSizesReady)
                return;
            if (slicedBar != null)
            {
                sp2dSpriteDefinition definition = slicedBar.GetCurrentSpriteDef();
                fullSize = slicedBar.dimensions;
                emptySize.y = fullSize.y;
                if (definition != null && definition.bounds.Length > 1 && definition.texelSize.x != 0f)
                    emptySize.x = (slicedBar.borderLeft + slicedBar.borderRight) * definition.bounds[1].x /
                                  definition.texelSize.x;
            }
            slicedSizesReady = true;
        }
    }
}

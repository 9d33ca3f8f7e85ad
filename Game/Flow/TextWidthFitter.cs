using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Shrinks a text mesh in x so that its text never exceeds a maximum width. Every frame while enabled
    // it refits when the text or the scale changed since the last fit (text by value, scale exactly), so
    // a frame with unchanged texts costs a comparison; the checks of all fitters run in one shared pass
    // (TextWidthFitterPass).
    public class TextWidthFitter : MonoBehaviour
    {
        public sp2dTextMesh textMesh;
        public float maximumWidth = 100f;
        public Vector3 baseScale = Vector3.one;
        internal string lastText = "";
        internal Vector3 lastScale;
        internal int passSlot = -1;

        void Awake()
        {
            if (!textMesh)
                textMesh = GetComponent<sp2dTextMesh>();
            if (!textMesh)
                return;
            baseScale = textMesh.GetScale();
            lastText = textMesh.GetText();
            lastScale = baseScale;
        }

        void OnEnable() { TextWidthFitterPass.Add(this); }

        void OnDisable() { TextWidthFitterPass.Remove(this); }

        // Takes the text mesh of its own object (replacing the one set) and fits at once.
        public void Fit()
        {
            textMesh = GetComponent<sp2dTextMesh>();
            if (textMesh)
                Refit();
        }

        internal void Refit()
        {
            textMesh.SetScale(baseScale);
            ActionInfoPanel.FitToWidth(textMesh, baseScale, maximumWidth);
            lastText = textMesh.GetText();
            lastScale = textMesh.GetScale();
        }
    }
}

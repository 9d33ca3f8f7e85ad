using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Shrinks a text mesh in x so that its text never exceeds a maximum width. It refits only when the
    // text or the scale changed since the last fit, so a frame with unchanged texts costs a comparison.
    public class TextWidthFitter : MonoBehaviour
    {
        public sp2dTextMesh textMesh;
        public float maximumWidth = 100f;
        public Vector3 baseScale = Vector3.one;
        string lastText = "";
        Vector3 lastScale;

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

        void Update()
        {
            if (!textMesh)
                return;
            string text = textMesh.GetText();
            Vector3 scale = textMesh.GetScale();
            if (text == lastText && scale.x == lastScale.x && scale.y == lastScale.y && scale.z == lastScale.z)
                return;
            FitNow();
        }

        // Takes the text mesh of its own object (replacing the one set) and fits at once.
        public void Fit()
        {
            textMesh = GetComponent<sp2dTextMesh>();
            if (textMesh)
                FitNow();
        }

        void FitNow()
        {
            textMesh.SetScale(baseScale);
            ActionInfoPanel.FitToWidth(textMesh, baseScale, maximumWidth);
            lastText = textMesh.GetText();
            lastScale = textMesh.GetScale();
        }
    }
}

using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Shrinks a text mesh in x so that its text never exceeds a maximum width. While enabled it refits
    // when the text or the scale changed since the last fit (text by value, scale exactly). The check
    // runs in the shared pass (TextWidthFitterPass) in the frame after the watched text mesh announced a
    // set of its text or scale, and once after each enable; a frame in which no text changed costs the
    // fitters nothing. A text mesh put in the field by hand is taken at the next enable or Fit.
    public class TextWidthFitter : MonoBehaviour
    {
        public sp2dTextMesh textMesh;
        public float maximumWidth = 100f;
        public Vector3 baseScale = Vector3.one;
        internal string lastText = "";
        internal Vector3 lastScale;
        internal bool queuedForCheck;
        // The text mesh whose sets queue this fitter's check; null while disabled.
        sp2dTextMesh watched;
        bool refitting;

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

        void OnEnable()
        {
            Watch(textMesh);
            TextWidthFitterPass.Queue(this);
        }

        void OnDisable()
        {
            Watch(null);
            TextWidthFitterPass.Remove(this);
        }

        void OnDestroy() { Watch(null); }

        // Takes the text mesh of its own object (replacing the one set) and fits at once.
        public void Fit()
        {
            textMesh = GetComponent<sp2dTextMesh>();
            if (isActiveAndEnabled)
                Watch(textMesh);
            if (textMesh)
                Refit();
        }

        void Watch(sp2dTextMesh mesh)
        {
            if ((object)watched == (object)mesh)
                return;
            if ((object)watched != null)
                watched.TextOrScaleSet -= OnTextOrScaleSet;
            watched = mesh;
            if ((object)mesh != null)
                mesh.TextOrScaleSet += OnTextOrScaleSet;
        }

        // The fit's own scale set needs no check of its own.
        void OnTextOrScaleSet(sp2dTextMesh mesh)
        {
            if (!refitting)
                TextWidthFitterPass.Queue(this);
        }

        internal void Refit()
        {
            refitting = true;
            try
            {
                textMesh.SetScale(baseScale);
                ActionInfoPanel.FitToWidth(textMesh, baseScale, maximumWidth);
            }
            finally
            {
                refitting = false;
            }
            lastText = textMesh.GetText();
            lastScale = textMesh.GetScale();
        }
    }
}

using NorvoEngine;

namespace Battle
{
    // The two black bars of a cut-scene. Show slides them in from beyond the screen's top and bottom edge
    // over duration seconds; Hide slides them out again and switches them off at the end. The bars' local
    // positions when shown are the ones authored; travel is how far each sits outside when hidden.
    // When the object carries a pair of sliding panels, the panels are the bars: Show opens the pair,
    // Hide closes it, and the bars last as long as the pair's slide.
    public class CinemaBars : MonoBehaviour
    {
        public const int kEase = 2; // the slide's ease kind
        public Transform top;
        public Transform bottom;
        public float duration = 0.5f; // seconds
        public float travel = 40f; // local units
        Vector3 topShown, bottomShown;
        bool shown, stored;
        float elapsed;
        bool sliding;
        SlidingPanelPair panels;

        void Awake()
        {
            panels = GetComponent<SlidingPanelPair>();
            if (panels)
                duration = panels.slideDuration;
        }

        public bool IsShown() { return shown; }

        void Store()
        {
            if (stored)
                return;
            stored = true;
            if (top)
                topShown = top.localPosition;
            if (bottom)
                bottomShown = bottom.localPosition;
        }

        public void Show()
        {
            if (shown)
                return;
            shown = true;
            if (panels)
            {
                panels.Open();
                return;
            }
            Store();
            SetActive(true);
            Begin();
        }

        public void Hide()
        {
            if (!shown)
                return;
            shown = false;
            if (panels)
            {
                panels.Close();
                return;
            }
            Store();
            Begin();
        }

        void Begin()
        {
            elapsed = 0f;
            sliding = true;
            Place(0f);
            if (duration <= 0f)
                Finish();
        }

        void SetActive(bool value)
        {
            if (top)
                top.gameObject.SetActive(value);
            if (bottom)
                bottom.gameObject.SetActive(value);
        }

        // t runs 0 to 1 from the old place to the new one.
        void Place(float t)
        {
            float inside = shown ? t : 1f - t;
            float eased = 1f - (1f - inside) * (1f - inside);
            float offset = (1f - eased) * travel;
            if (top)
                top.localPosition = topShown + new Vector3(0f, offset, 0f);
            if (bottom)
                bottom.localPosition = bottomShown - new Vector3(0f, offset, 0f);
        }

        void Finish()
        {
            sliding = false;
            Place(1f);
            if (!shown)
                SetActive(false);
        }

        void Update()
        {
            if (!sliding)
                return;
            elapsed += Time.deltaTime;
            if (elapsed >= duration)
                Finish();
            else
                Place(elapsed / duration);
        }
    }
}

using NorvoEngine;

namespace Battle
{
    // Two panels that slide in from above and below and back out. Their closed places mirror panelB's
    // local height as the scene placed it.
    public class SlidingPanelPair : MonoBehaviour
    {
        const string kPositionProperty = "localPosition";

        public Transform panelA;
        public Transform panelB;
        public float slideDuration = 0.15f;
        float slideDistance;
        bool isOpen;

        void Start()
        {
            if (!panelA || !panelB)
            {
                Debug.LogError("SlidingPanelPair " + name + ": both panels must be set");
                return;
            }
            slideDistance = panelB.localPosition.y;
            panelA.localPosition = new Vector3(0f, slideDistance, 0f);
            panelB.localPosition = new Vector3(0f, -slideDistance, 0f);
            SetShown(false);
        }

        public bool IsOpen() { return isOpen; }

        public void Open()
        {
            if (isOpen || !panelA || !panelB)
                return;
            SetShown(true);
            Slide(panelA, -slideDistance, EaseKind.SineOut, null);
            Slide(panelB, slideDistance, EaseKind.SineOut, null);
            isOpen = true;
        }

        public void Close()
        {
            if (!isOpen || !panelA || !panelB)
                return;
            Slide(panelA, slideDistance, EaseKind.SineIn, null);
            Slide(panelB, -slideDistance, EaseKind.SineIn, OnClosed);
            isOpen = false;
        }

        void Slide(Transform panel, float y, EaseKind ease, TweenCallback done)
        {
            LerpworkParams parameters = new LerpworkParams().Prop(kPositionProperty, new Vector3(0f, y, 0f)).Ease(ease);
            if (done != null)
                parameters.OnComplete(done);
            Lerpwork.To(panel, slideDuration, parameters);
        }

        // A pair opened again while it slid out stays shown.
        void OnClosed()
        {
            if (!isOpen)
                SetShown(false);
        }

        void SetShown(bool shown)
        {
            panelA.gameObject.SetActive(shown);
            panelB.gameObject.SetActive(shown);
        }
    }
}

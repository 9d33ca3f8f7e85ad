using NorvoEngine;

namespace Persistence.Bridges
{
    // Asks for the content of one placement when it starts.
    public class LumaroContentRequester : MonoBehaviour
    {
        public string placement;
        public bool showsOverlayImmediately = true;
        public bool shouldAnimate = true;

        void Start()
        {
            Lumaro.sendContentRequest(placement, showsOverlayImmediately, shouldAnimate, null);
        }

        void OnEnable()
        {
            LumaroManager.contentRequestLoadedEvent += OnContentLoaded;
            LumaroManager.contentDidDisplayEvent += OnContentDisplayed;
            LumaroManager.contentRequestFailedEvent += OnContentFailed;
            LumaroManager.contentDismissedEvent += OnContentDismissed;
        }

        void OnDisable()
        {
            LumaroManager.contentRequestLoadedEvent -= OnContentLoaded;
            LumaroManager.contentDidDisplayEvent -= OnContentDisplayed;
            LumaroManager.contentRequestFailedEvent -= OnContentFailed;
            LumaroManager.contentDismissedEvent -= OnContentDismissed;
        }

        void OnContentLoaded(string placementName) {}
        void OnContentDisplayed(string placementName) {}
        void OnContentFailed(string placementName, string error) {}
        void OnContentDismissed(string placementName, string dismissType) {}
    }
}

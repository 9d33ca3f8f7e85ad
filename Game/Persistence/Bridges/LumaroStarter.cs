using NorvoEngine;

namespace Persistence.Bridges
{
    // Opens the service session when it starts. The token and secret come from the build's settings
    // (empty by default) and are kept out of the repository; nothing logs them.
    public class LumaroStarter : MonoBehaviour
    {
        public string appToken = "";
        public string appSecret = "";
        public bool registerForPush;
        // Kept for the scene files; the program does not read them.
        public bool openContentFromPush;
        public bool openUrlsFromPush;
        public string pushPlacement;

        void Start()
        {
            Lumaro.init(appToken, appSecret);
            Lumaro.requestAppOpen();
            if (registerForPush)
                Lumaro.registerForPushNotifications();
        }
    }
}

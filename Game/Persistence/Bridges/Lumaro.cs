using System.Collections.Generic;
using NorvoEngine;

namespace Persistence.Bridges
{
    // The game's facade over the Lumaro ads and marketing plug-in. Every call does nothing (or answers its
    // default) off iOS. Main thread.
    public static class Lumaro
    {
        static ILumaroNatives natives = new LumaroNativeCalls();
        static bool? onIOSForTests;

        static Lumaro()
        {
            LumaroManager.CheckInstance();
        }

        // Tests: a recorder in place of the plug-in, on the platform the test names; null restores both.
        internal static void ReplaceNativesForTests(ILumaroNatives replacement, bool onIOS)
        {
            natives = replacement ?? new LumaroNativeCalls();
            onIOSForTests = replacement == null ? (bool?)null : onIOS;
        }

        static bool OnIOS
        {
            get { return onIOSForTests ?? Application.platform == RuntimePlatform.IPhonePlayer; }
        }

        static string DictionaryJson(Dictionary<string, string> dictionary)
        {
            return dictionary == null ? null : JsonCodec.Serialize(dictionary);
        }

        public static string getPluginVersion()
        {
            return OnIOS ? natives.GetPluginVersion() : LumaroConstants.OffPlatformVersion;
        }

        // Token and secret are build configuration; they are never logged.
        public static void init(string appToken, string appSecret)
        {
            if (OnIOS)
                natives.Init(appToken, appSecret);
        }

        public static void requestAppOpen()
        {
            if (OnIOS)
                natives.RequestAppOpen();
        }

        public static void sendContentRequest(string placement, bool showsOverlayImmediately, bool shouldAnimate,
            Dictionary<string, string> dimensions)
        {
            if (OnIOS)
                natives.SendContentRequest(placement, showsOverlayImmediately, shouldAnimate, DictionaryJson(dimensions));
        }

        public static void sendContentRequestWithContentUnitID(string contentUnitID, string messageID,
            bool showsOverlayImmediately, bool shouldAnimate, Dictionary<string, string> dimensions, string campaignID)
        {
            if (OnIOS)
                natives.SendContentRequestWithContentUnitID(contentUnitID, messageID, showsOverlayImmediately,
                    shouldAnimate, DictionaryJson(dimensions), campaignID);
        }

        public static void preloadContentRequest(string placement, Dictionary<string, string> dimensions)
        {
            if (OnIOS)
                natives.PreloadContentRequest(placement, DictionaryJson(dimensions));
        }

        public static void sendMetadataRequest(string placement)
        {
            if (OnIOS)
                natives.SendMetadataRequest(placement);
        }

        public static bool getOptOutStatus()
        {
            return OnIOS && natives.GetOptOutStatus();
        }

        public static void setOptOutStatus(bool optOut)
        {
            if (OnIOS)
                natives.SetOptOutStatus(optOut);
        }

        public static void trackInAppPurchase(string productIdentifier, int quantity, string resolution,
            byte[] receiptBytes)
        {
            if (OnIOS)
                natives.TrackInAppPurchase(productIdentifier, quantity, resolution, receiptBytes,
                    receiptBytes == null ? 0 : receiptBytes.Length);
        }

        public static void reportCustomEvent(Dictionary<string, string> properties)
        {
            if (OnIOS)
                natives.ReportCustomEvent(DictionaryJson(properties));
        }

        // Through the engine on every platform; the plug-in is not involved.
        public static void registerForPushNotifications()
        {
            NotificationServices.RegisterForRemoteNotificationTypes(
                (RemoteNotificationType)LumaroConstants.PushNotificationTypes);
        }

        public static void unregisterForPushNotifications()
        {
            if (OnIOS)
                natives.UnregisterForPushNotifications();
        }

        public static void setShouldOpenContentRequestsFromPushNotifications(bool flag)
        {
            if (OnIOS)
                natives.SetShouldOpenContentRequestsFromPushNotifications(flag);
        }

        public static void setShouldOpenUrlsFromPushNotifications(bool flag)
        {
            if (OnIOS)
                natives.SetShouldOpenUrlsFromPushNotifications(flag);
        }
    }
}

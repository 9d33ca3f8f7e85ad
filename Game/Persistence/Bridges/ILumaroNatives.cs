namespace Persistence.Bridges
{
    // The plug-in's "_lm" functions as the facade calls them; tests replace the native set with a recorder.
    interface ILumaroNatives
    {
        string GetPluginVersion();
        void Init(string appToken, string appSecret);
        void RequestAppOpen();
        void SendContentRequest(string placement, bool showsOverlayImmediately, bool shouldAnimate, string dimensionsJson);
        void SendContentRequestWithContentUnitID(string contentUnitID, string messageID, bool showsOverlayImmediately,
            bool shouldAnimate, string dimensionsJson, string campaignID);
        void PreloadContentRequest(string placement, string dimensionsJson);
        void SendMetadataRequest(string placement);
        bool GetOptOutStatus();
        void SetOptOutStatus(bool optOut);
        void TrackInAppPurchase(string productIdentifier, int quantity, string resolution, byte[] receipt, int receiptLength);
        void ReportCustomEvent(string propertiesJson);
        void UnregisterForPushNotifications();
        void SetShouldOpenContentRequestsFromPushNotifications(bool flag);
        void SetShouldOpenUrlsFromPushNotifications(bool flag);
    }
}

using System.Runtime.InteropServices;

namespace Persistence.Bridges
{
    // The "_lm" functions exported from the program.
    sealed class LumaroNativeCalls : ILumaroNatives
    {
        const string Program = "__Internal";

        [DllImport(Program)] static extern string _lmGetPluginVersion();
        [DllImport(Program)] static extern void _lmInit(string appToken, string appSecret);
        [DllImport(Program)] static extern void _lmRequestAppOpen();
        [DllImport(Program)] static extern void _lmSendContentRequest(string placement,
            [MarshalAs(UnmanagedType.I1)] bool showsOverlayImmediately, [MarshalAs(UnmanagedType.I1)] bool shouldAnimate,
            string dimensionsJson);
        [DllImport(Program)] static extern void _lmSendContentRequestWithContentUnitID(string contentUnitID,
            string messageID, [MarshalAs(UnmanagedType.I1)] bool showsOverlayImmediately,
            [MarshalAs(UnmanagedType.I1)] bool shouldAnimate, string dimensionsJson, string campaignID);
        [DllImport(Program)] static extern void _lmPreloadContentRequest(string placement, string dimensionsJson);
        [DllImport(Program)] static extern void _lmSendMetadataRequest(string placement);
        [DllImport(Program)] [return: MarshalAs(UnmanagedType.I1)] static extern bool _lmGetOptOutStatus();
        [DllImport(Program)] static extern void _lmSetOptOutStatus([MarshalAs(UnmanagedType.I1)] bool optOut);
        [DllImport(Program)] static extern void _lmTrackInAppPurchase(string productIdentifier, int quantity,
            string resolution, byte[] receipt, int receiptLength);
        [DllImport(Program)] static extern void _lmReportCustomEvent(string propertiesJson);
        [DllImport(Program)] static extern void _lmUnregisterForPushNotifications();
        [DllImport(Program)] static extern void _lmSetShouldOpenContentRequestsFromPushNotifications(
            [MarshalAs(UnmanagedType.I1)] bool flag);
        [DllImport(Program)] static extern void _lmSetShouldOpenUrlsFromPushNotifications(
            [MarshalAs(UnmanagedType.I1)] bool flag);

        public string GetPluginVersion() { return _lmGetPluginVersion(); }
        public void Init(string appToken, string appSecret) { _lmInit(appToken, appSecret); }
        public void RequestAppOpen() { _lmRequestAppOpen(); }
        public void SendContentRequest(string placement, bool showsOverlayImmediately, bool shouldAnimate,
            string dimensionsJson)
        {
            _lmSendContentRequest(placement, showsOverlayImmediately, shouldAnimate, dimensionsJson);
        }
        public void SendContentRequestWithContentUnitID(string contentUnitID, string messageID,
            bool showsOverlayImmediately, bool shouldAnimate, string dimensionsJson, string campaignID)
        {
            _lmSendContentRequestWithContentUnitID(contentUnitID, messageID, showsOverlayImmediately, shouldAnimate,
                dimensionsJson, campaignID);
        }
        public void PreloadContentRequest(string placement, string dimensionsJson)
        {
            _lmPreloadContentRequest(placement, dimensionsJson);
        }
        public void SendMetadataRequest(string placement) { _lmSendMetadataRequest(placement); }
        public bool GetOptOutStatus() { return _lmGetOptOutStatus(); }
        public void SetOptOutStatus(bool optOut) { _lmSetOptOutStatus(optOut); }
        public void TrackInAppPurchase(string productIdentifier, int quantity, string resolution, byte[] receipt,
            int receiptLength)
        {
            _lmTrackInAppPurchase(productIdentifier, quantity, resolution, receipt, receiptLength);
        }
        public void ReportCustomEvent(string propertiesJson) { _lmReportCustomEvent(propertiesJson); }
        public void UnregisterForPushNotifications() { _lmUnregisterForPushNotifications(); }
        public void SetShouldOpenContentRequestsFromPushNotifications(bool flag)
        {
            _lmSetShouldOpenContentRequestsFromPushNotifications(flag);
        }
        public void SetShouldOpenUrlsFromPushNotifications(bool flag)
        {
            _lmSetShouldOpenUrlsFromPushNotifications(flag);
        }
    }
}

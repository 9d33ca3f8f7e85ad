namespace Persistence.Bridges
{
    // The fixed texts of the ads and marketing bridge that the service leaves to the game.
    static class LumaroConstants
    {
        public const string ManagerObjectName = "LumaroManager";
        // Answered by getPluginVersion where the plug-in is not present.
        public const string OffPlatformVersion = "unsupported";
        public const string PushPlacement = "PushNotification";

        // The metadata response: {"notification": {"type": "badge", "count": "N"}}.
        public const string MetadataKey = "notification";
        public const string MetadataTypeKey = "type";
        public const string MetadataCountKey = "count";
        public const string MetadataFailedText = "no badge count in the metadata response";

        public const string PurchaseDetail1Key = "transactionIdentifier";
        public const string PurchaseDetail2Key = "currency";
        public const string PurchaseAmountKey = "price";
        public const string PurchaseFormat =
            "placement: {0}, quantity: {1}, productIdentifier: {2}, detail1: {3}, receipt: {4}, detail2: {5}, amount: {6}";
        public const string RewardFormat = "name: {0}, quantity: {1}, receipt: {2}";

        public const char QuerySeparator = '?';
        public const char PairSeparator = '&';
        public const char KeyValueSeparator = '=';

        // Badge, sound and alert.
        public const int PushNotificationTypes = 7;
    }
}

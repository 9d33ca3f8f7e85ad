using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Persistence.Bridges
{
    // Receives the plug-in's messages on the object "LumaroManager" (one method per message, called in the
    // frame's plug-in message step on the main thread) and raises the matching static event when it has
    // subscribers. Subscription is locked.
    public class LumaroManager : MonoBehaviour
    {
        static readonly object eventLock = new object();
        static LumaroManager instance;

        static Action<Dictionary<string, object>> openRequestSucceededEventField;
        public static event Action<Dictionary<string, object>> openRequestSucceededEvent
        {
            add { lock (eventLock) openRequestSucceededEventField += value; }
            remove { lock (eventLock) openRequestSucceededEventField -= value; }
        }

        static Action<string> openRequestFailedEventField;
        public static event Action<string> openRequestFailedEvent
        {
            add { lock (eventLock) openRequestFailedEventField += value; }
            remove { lock (eventLock) openRequestFailedEventField -= value; }
        }

        static Action<string> contentRequestLoadedEventField;
        public static event Action<string> contentRequestLoadedEvent
        {
            add { lock (eventLock) contentRequestLoadedEventField += value; }
            remove { lock (eventLock) contentRequestLoadedEventField -= value; }
        }

        static Action<string, string> contentRequestFailedEventField;
        public static event Action<string, string> contentRequestFailedEvent
        {
            add { lock (eventLock) contentRequestFailedEventField += value; }
            remove { lock (eventLock) contentRequestFailedEventField -= value; }
        }

        static Action<string> contentPreloadSucceededEventField;
        public static event Action<string> contentPreloadSucceededEvent
        {
            add { lock (eventLock) contentPreloadSucceededEventField += value; }
            remove { lock (eventLock) contentPreloadSucceededEventField -= value; }
        }

        static Action<string, string> contentPreloadFailedEventField;
        public static event Action<string, string> contentPreloadFailedEvent
        {
            add { lock (eventLock) contentPreloadFailedEventField += value; }
            remove { lock (eventLock) contentPreloadFailedEventField -= value; }
        }

        static Action<string> contentWillDisplayEventField;
        public static event Action<string> contentWillDisplayEvent
        {
            add { lock (eventLock) contentWillDisplayEventField += value; }
            remove { lock (eventLock) contentWillDisplayEventField -= value; }
        }

        static Action<string> contentDidDisplayEventField;
        public static event Action<string> contentDidDisplayEvent
        {
            add { lock (eventLock) contentDidDisplayEventField += value; }
            remove { lock (eventLock) contentDidDisplayEventField -= value; }
        }

        static Action<string, string> contentDismissedEventField;
        public static event Action<string, string> contentDismissedEvent
        {
            add { lock (eventLock) contentDismissedEventField += value; }
            remove { lock (eventLock) contentDismissedEventField -= value; }
        }

        static Action<int> badgeCountEventField;
        public static event Action<int> badgeCountEvent
        {
            add { lock (eventLock) badgeCountEventField += value; }
            remove { lock (eventLock) badgeCountEventField -= value; }
        }

        static Action<string> metadataRequestFailedEventField;
        public static event Action<string> metadataRequestFailedEvent
        {
            add { lock (eventLock) metadataRequestFailedEventField += value; }
            remove { lock (eventLock) metadataRequestFailedEventField -= value; }
        }

        static Action trackInAppPurchaseSucceededEventField;
        public static event Action trackInAppPurchaseSucceededEvent
        {
            add { lock (eventLock) trackInAppPurchaseSucceededEventField += value; }
            remove { lock (eventLock) trackInAppPurchaseSucceededEventField -= value; }
        }

        static Action<string> trackInAppPurchaseFailedEventField;
        public static event Action<string> trackInAppPurchaseFailedEvent
        {
            add { lock (eventLock) trackInAppPurchaseFailedEventField += value; }
            remove { lock (eventLock) trackInAppPurchaseFailedEventField -= value; }
        }

        static Action reportCustomEventSucceededEventField;
        public static event Action reportCustomEventSucceededEvent
        {
            add { lock (eventLock) reportCustomEventSucceededEventField += value; }
            remove { lock (eventLock) reportCustomEventSucceededEventField -= value; }
        }

        static Action<string> reportCustomEventFailedEventField;
        public static event Action<string> reportCustomEventFailedEvent
        {
            add { lock (eventLock) reportCustomEventFailedEventField += value; }
            remove { lock (eventLock) reportCustomEventFailedEventField -= value; }
        }

        static Action<LumaroPurchase> makePurchaseEventField;
        public static event Action<LumaroPurchase> makePurchaseEvent
        {
            add { lock (eventLock) makePurchaseEventField += value; }
            remove { lock (eventLock) makePurchaseEventField -= value; }
        }

        static Action<LumaroReward> unlockedRewardEventField;
        public static event Action<LumaroReward> unlockedRewardEvent
        {
            add { lock (eventLock) unlockedRewardEventField += value; }
            remove { lock (eventLock) unlockedRewardEventField -= value; }
        }

        static Action<string, string, string> pushNotificationWithContentReceivedEventField;
        public static event Action<string, string, string> pushNotificationWithContentReceivedEvent
        {
            add { lock (eventLock) pushNotificationWithContentReceivedEventField += value; }
            remove { lock (eventLock) pushNotificationWithContentReceivedEventField -= value; }
        }

        static Action<string> pushNotificationWithUrlReceivedEventField;
        public static event Action<string> pushNotificationWithUrlReceivedEvent
        {
            add { lock (eventLock) pushNotificationWithUrlReceivedEventField += value; }
            remove { lock (eventLock) pushNotificationWithUrlReceivedEventField -= value; }
        }

        static LumaroManager()
        {
            CheckInstance();
        }

        // Makes the receiver object once; it survives scene loads.
        public static void CheckInstance()
        {
            if (instance != null)
                return;
            var gameObject = new GameObject(LumaroConstants.ManagerObjectName);
            instance = gameObject.AddComponent<LumaroManager>();
            DontDestroyOnLoad(gameObject);
        }

        // Tests: every subscriber dropped.
        internal static void ClearEventsForTests()
        {
            lock (eventLock)
            {
                openRequestSucceededEventField = null;
                openRequestFailedEventField = null;
                contentRequestLoadedEventField = null;
                contentRequestFailedEventField = null;
                contentPreloadSucceededEventField = null;
                contentPreloadFailedEventField = null;
                contentWillDisplayEventField = null;
                contentDidDisplayEventField = null;
                contentDismissedEventField = null;
                badgeCountEventField = null;
                metadataRequestFailedEventField = null;
                trackInAppPurchaseSucceededEventField = null;
                trackInAppPurchaseFailedEventField = null;
                reportCustomEventSucceededEventField = null;
                reportCustomEventFailedEventField = null;
                makePurchaseEventField = null;
                unlockedRewardEventField = null;
                pushNotificationWithContentReceivedEventField = null;
                pushNotificationWithUrlReceivedEventField = null;
            }
        }

        static Dictionary<string, object> JsonObject(string json)
        {
            return JsonCodec.Deserialize(json) as Dictionary<string, object>;
        }

        // Raises handler with the two keys' texts when the payload is an object that holds both.
        static void RaisePair(Action<string, string> handler, string json, string first, string second)
        {
            if (handler == null)
                return;
            Dictionary<string, object> table = JsonObject(json);
            if (table == null || !table.ContainsKey(first) || !table.ContainsKey(second))
                return;
            handler(LumaroJsonFields.Text(table, first), LumaroJsonFields.Text(table, second));
        }

        public void openRequestSucceeded(string json)
        {
            var handler = openRequestSucceededEventField;
            if (handler != null)
                handler(JsonObject(json));
        }

        public void metadataRequestSucceeded(string json)
        {
            var badgeHandler = badgeCountEventField;
            if (badgeHandler != null)
            {
                var metadata = JsonObject(json);
                object inner;
                var notification = metadata != null && metadata.TryGetValue(LumaroConstants.MetadataKey, out inner)
                    ? inner as Dictionary<string, object>
                    : null;
                int count;
                if (notification != null && notification.ContainsKey(LumaroConstants.MetadataTypeKey) &&
                    notification.ContainsKey(LumaroConstants.MetadataCountKey) &&
                    int.TryParse(LumaroJsonFields.Text(notification, LumaroConstants.MetadataCountKey), out count))
                {
                    badgeHandler(count);
                    return;
                }
            }
            var failedHandler = metadataRequestFailedEventField;
            if (failedHandler != null)
                failedHandler(LumaroConstants.MetadataFailedText);
        }

        public void makePurchase(string json)
        {
            var handler = makePurchaseEventField;
            if (handler != null)
                handler(LumaroPurchase.FromJson(json));
        }

        public void unlockedReward(string json)
        {
            var handler = unlockedRewardEventField;
            if (handler != null)
                handler(LumaroReward.FromJson(json));
        }

        public void pushNotificationWithContentReceived(string json)
        {
            var handler = pushNotificationWithContentReceivedEventField;
            if (handler == null)
                return;
            Dictionary<string, object> table = JsonObject(json);
            if (table == null || !table.ContainsKey("messageID") || !table.ContainsKey("contentUnitID"))
                return;
            handler(LumaroJsonFields.Text(table, "messageID"), LumaroJsonFields.Text(table, "contentUnitID"), LumaroJsonFields.Text(table, "campaignID") ?? "");
        }

        public void openRequestFailed(string text)
        {
            var handler = openRequestFailedEventField;
            if (handler != null)
                handler(text);
        }

        public void contentRequestLoaded(string text)
        {
            var handler = contentRequestLoadedEventField;
            if (handler != null)
                handler(text);
        }

        public void contentRequestFailed(string json)
        {
            RaisePair(contentRequestFailedEventField, json, "placement", "error");
        }

        public void contentPreloadSucceeded(string text)
        {
            var handler = contentPreloadSucceededEventField;
            if (handler != null)
                handler(text);
        }

        public void contentPreloadFailed(string json)
        {
            RaisePair(contentPreloadFailedEventField, json, "placement", "error");
        }

        public void contentWillDisplay(string text)
        {
            var handler = contentWillDisplayEventField;
            if (handler != null)
                handler(text);
        }

        public void contentDidDisplay(string text)
        {
            var handler = contentDidDisplayEventField;
            if (handler != null)
                handler(text);
        }

        public void contentDismissed(string json)
        {
            RaisePair(contentDismissedEventField, json, "placement", "dismissType");
        }

        public void metadataRequestFailed(string text)
        {
            var handler = metadataRequestFailedEventField;
            if (handler != null)
                handler(text);
        }

        public void trackInAppPurchaseSucceeded(string empty)
        {
            var handler = trackInAppPurchaseSucceededEventField;
            if (handler != null)
                handler();
        }

        public void trackInAppPurchaseFailed(string text)
        {
            var handler = trackInAppPurchaseFailedEventField;
            if (handler != null)
                handler(text);
        }

        public void reportCustomEventSucceeded(string empty)
        {
            var handler = reportCustomEventSucceededEventField;
            if (handler != null)
                handler();
        }

        public void reportCustomEventFailed(string text)
        {
            var handler = reportCustomEventFailedEventField;
            if (handler != null)
                handler(text);
        }

        public void pushNotificationWithUrlReceived(string text)
        {
            var handler = pushNotificationWithUrlReceivedEventField;
            if (handler != null)
                handler(text);
        }
    }
}

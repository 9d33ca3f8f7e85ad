using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Bridges;

namespace NorvoTests
{
    [TestFixture]
    public class LumaroManagerTests : SceneFixture
    {
        LumaroManager manager;
        readonly List<string> raised = new List<string>();

        [SetUp]
        public void MakeReceiver()
        {
            LumaroManager.ClearEventsForTests();
            raised.Clear();
            manager = Make("receiver").AddComponent<LumaroManager>();
        }

        [TearDown]
        public void DropSubscribers()
        {
            LumaroManager.ClearEventsForTests();
        }

        [Test]
        public void TheReceiverObjectIsNamedForThePlugIn()
        {
            LumaroManager.CheckInstance();
            GameObject receiver = GameObject.Find("LumaroManager");
            Assert.IsNotNull(receiver);
            Assert.IsNotNull(receiver.GetComponent<LumaroManager>());
        }

        [TestCase("{\"placement\":\"menu\",\"error\":\"offline\"}", "menu/offline")]
        [TestCase("{\"placement\":\"menu\"}", null)]
        [TestCase("{\"error\":\"offline\"}", null)]
        [TestCase("not json", null)]
        [TestCase("[\"menu\",\"offline\"]", null)]
        public void ContentRequestFailedNeedsPlacementAndError(string payload, string expected)
        {
            LumaroManager.contentRequestFailedEvent += (placement, error) => raised.Add(placement + "/" + error);
            manager.contentRequestFailed(payload);
            Assert.AreEqual(expected == null ? new string[0] : new[] { expected }, raised.ToArray());
        }

        [Test]
        public void PreloadFailedAndDismissedReadTheirPairs()
        {
            LumaroManager.contentPreloadFailedEvent += (placement, error) => raised.Add("preload " + placement + error);
            LumaroManager.contentDismissedEvent += (placement, type) => raised.Add("dismissed " + placement + type);
            manager.contentPreloadFailed("{\"placement\":\"a\",\"error\":\"b\"}");
            manager.contentDismissed("{\"placement\":\"c\",\"dismissType\":\"d\"}");
            manager.contentDismissed("{\"placement\":\"c\",\"error\":\"d\"}");
            Assert.AreEqual(new[] { "preload ab", "dismissed cd" }, raised.ToArray());
        }

        [TestCase("{\"messageID\":\"m\",\"contentUnitID\":\"u\",\"campaignID\":\"c\"}", "m|u|c")]
        [TestCase("{\"messageID\":\"m\",\"contentUnitID\":\"u\"}", "m|u|")]
        [TestCase("{\"messageID\":\"m\",\"contentUnitID\":\"u\",\"campaignID\":null}", "m|u|")]
        [TestCase("{\"messageID\":\"m\",\"campaignID\":\"c\"}", null)]
        public void PushWithContentDefaultsTheCampaignToEmpty(string payload, string expected)
        {
            LumaroManager.pushNotificationWithContentReceivedEvent +=
                (message, unit, campaign) => raised.Add(message + "|" + unit + "|" + campaign);
            manager.pushNotificationWithContentReceived(payload);
            Assert.AreEqual(expected == null ? new string[0] : new[] { expected }, raised.ToArray());
        }

        [Test]
        public void MakePurchaseBuildsTheRecord()
        {
            LumaroPurchase purchase = null;
            LumaroManager.makePurchaseEvent += p => purchase = p;
            manager.makePurchase("{\"productIdentifier\":\"gems\",\"quantity\":\"3\",\"receipt\":\"r\"," +
                                 "\"price\":\"1.5\",\"transactionIdentifier\":null}");
            Assert.AreEqual(3, purchase.quantity);
            Assert.AreEqual("gems", purchase.ProductIdentifier);
            Assert.AreEqual("r", purchase.receipt);
            Assert.AreEqual(1.5, purchase.amount, 1e-12);
            Assert.IsNull(purchase.placement);
            Assert.IsNull(purchase.detail1);
        }

        [Test]
        public void RewardsReadAndBadPayloadsGiveDefaults()
        {
            LumaroReward reward = LumaroReward.FromJson("{\"name\":\"coins\",\"quantity\":12,\"receipt\":\"x\"}");
            Assert.AreEqual(new object[] { "coins", 12, "x" }, new object[] { reward.name, reward.quantity, reward.receipt });
            LumaroReward empty = LumaroReward.FromJson("{\"quantity\":\"many\"");
            Assert.AreEqual(new object[] { null, 0, null }, new object[] { empty.name, empty.quantity, empty.receipt });
            Assert.AreEqual(0, LumaroPurchase.FromJson(null).quantity);
        }

        [TestCase("{\"notification\":{\"type\":\"badge\",\"count\":\"4\"}}", "badge 4")]
        [TestCase("{\"notification\":{\"type\":\"badge\",\"count\":4}}", "badge 4")]
        [TestCase("{\"notification\":{\"count\":\"4\"}}", "failed")]
        [TestCase("{\"notification\":{\"type\":\"badge\",\"count\":\"four\"}}", "failed")]
        [TestCase("{\"notification\":\"4\"}", "failed")]
        [TestCase("nothing", "failed")]
        public void MetadataGivesTheBadgeCountOrFails(string payload, string expected)
        {
            LumaroManager.badgeCountEvent += count => raised.Add("badge " + count);
            LumaroManager.metadataRequestFailedEvent += error => raised.Add("failed");
            manager.metadataRequestSucceeded(payload);
            Assert.AreEqual(new[] { expected }, raised.ToArray());
        }

        [Test]
        public void MetadataWithoutBadgeSubscribersFails()
        {
            LumaroManager.metadataRequestFailedEvent += error => raised.Add(error);
            manager.metadataRequestSucceeded("{\"notification\":{\"type\":\"badge\",\"count\":\"4\"}}");
            Assert.AreEqual(1, raised.Count);
        }

        // One payload per message, each raising its own event exactly once.
        [Test]
        public void EveryMessageRaisesItsEvent()
        {
            LumaroManager.openRequestSucceededEvent += table => raised.Add("open " + table["k"]);
            LumaroManager.openRequestFailedEvent += text => raised.Add("openFailed " + text);
            LumaroManager.contentRequestLoadedEvent += text => raised.Add("loaded " + text);
            LumaroManager.contentPreloadSucceededEvent += text => raised.Add("preloaded " + text);
            LumaroManager.contentWillDisplayEvent += text => raised.Add("will " + text);
            LumaroManager.contentDidDisplayEvent += text => raised.Add("did " + text);
            LumaroManager.metadataRequestFailedEvent += text => raised.Add("metaFailed " + text);
            LumaroManager.trackInAppPurchaseSucceededEvent += () => raised.Add("tracked");
            LumaroManager.trackInAppPurchaseFailedEvent += text => raised.Add("trackFailed " + text);
            LumaroManager.reportCustomEventSucceededEvent += () => raised.Add("reported");
            LumaroManager.reportCustomEventFailedEvent += text => raised.Add("reportFailed " + text);
            LumaroManager.unlockedRewardEvent += reward => raised.Add("reward " + reward.name);
            LumaroManager.pushNotificationWithUrlReceivedEvent += text => raised.Add("url " + text);
            manager.openRequestSucceeded("{\"k\":\"v\"}");
            manager.openRequestFailed("e1");
            manager.contentRequestLoaded("PushNotification");
            manager.contentPreloadSucceeded("p");
            manager.contentWillDisplay("w");
            manager.contentDidDisplay("d");
            manager.metadataRequestFailed("e2");
            manager.trackInAppPurchaseSucceeded("");
            manager.trackInAppPurchaseFailed("e3");
            manager.reportCustomEventSucceeded("");
            manager.reportCustomEventFailed("e4");
            manager.unlockedReward("{\"name\":\"n\"}");
            manager.pushNotificationWithUrlReceived("game://x");
            Assert.AreEqual(new[] { "open v", "openFailed e1", "loaded PushNotification", "preloaded p", "will w",
                                    "did d", "metaFailed e2", "tracked", "trackFailed e3", "reported",
                                    "reportFailed e4", "reward n", "url game://x" },
                raised.ToArray());
        }

        [Test]
        public void OpenSucceededPassesNullForANonObject()
        {
            bool called = false;
            Dictionary<string, object> received = new Dictionary<string, object>();
            LumaroManager.openRequestSucceededEvent += table => { called = true; received = table; };
            manager.openRequestSucceeded("[1]");
            Assert.IsTrue(called);
            Assert.IsNull(received);
        }

        [Test]
        public void MessagesWithoutSubscribersRaiseNothingAndRemovalUnsubscribes()
        {
            System.Action<string> handler = text => raised.Add(text);
            LumaroManager.contentWillDisplayEvent += handler;
            LumaroManager.contentWillDisplayEvent -= handler;
            manager.contentWillDisplay("x");
            manager.makePurchase("{}");
            Assert.IsEmpty(raised);
        }
    }
}

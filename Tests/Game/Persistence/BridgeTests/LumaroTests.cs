using System.Collections.Generic;
using NUnit.Framework;
using Persistence.Bridges;

namespace NorvoTests
{
    [TestFixture]
    public class LumaroTests
    {
        RecordingNatives natives;

        [SetUp]
        public void ReplaceNatives()
        {
            natives = new RecordingNatives();
            Lumaro.ReplaceNativesForTests(natives, true);
        }

        [TearDown]
        public void RestoreNatives()
        {
            Lumaro.ReplaceNativesForTests(null, false);
        }

        [Test]
        public void ANullDictionaryPassesNullDimensions()
        {
            Lumaro.sendContentRequest("menu", false, true, null);
            Lumaro.preloadContentRequest("shop", null);
            Lumaro.reportCustomEvent(null);
            Assert.AreEqual(new[] { "content menu False True <null>", "preload shop <null>", "event <null>" },
                natives.calls.ToArray());
        }

        [Test]
        public void DictionariesPassAsJson()
        {
            var dimensions = new Dictionary<string, string> { { "level", "3" }, { "mode", "caf\u00e9" } };
            Lumaro.sendContentRequestWithContentUnitID("unit", "message", true, false, dimensions, "campaign");
            Assert.AreEqual(new[] { "unit unit message True False {\"level\":\"3\",\"mode\":\"caf\\u00e9\"} campaign" },
                natives.calls.ToArray());
        }

        [Test]
        public void PurchasesPassTheReceiptLength()
        {
            Lumaro.trackInAppPurchase("gems", 2, "ok", new byte[] { 1, 2, 3 });
            Lumaro.trackInAppPurchase("gems", 1, "ok", null);
            Assert.AreEqual(new[] { "track gems 2 ok 3", "track gems 1 ok 0" }, natives.calls.ToArray());
        }

        [Test]
        public void OnIOSTheOptOutFlagComesFromThePlugIn()
        {
            natives.optOut = true;
            Assert.IsTrue(Lumaro.getOptOutStatus());
            Lumaro.setOptOutStatus(false);
            Assert.AreEqual("version", Lumaro.getPluginVersion());
            Assert.AreEqual(new[] { "optOut?", "optOut False", "version?" }, natives.calls.ToArray());
        }

        [Test]
        public void OffIOSNoNativeIsCalled()
        {
            Lumaro.ReplaceNativesForTests(natives, false);
            natives.optOut = true;
            Assert.IsFalse(Lumaro.getOptOutStatus());
            Assert.AreEqual("unsupported", Lumaro.getPluginVersion());
            Lumaro.init("token", "secret");
            Lumaro.requestAppOpen();
            Lumaro.sendContentRequest("menu", true, true, null);
            Lumaro.sendMetadataRequest("menu");
            Lumaro.setOptOutStatus(true);
            Lumaro.unregisterForPushNotifications();
            Lumaro.setShouldOpenContentRequestsFromPushNotifications(true);
            Lumaro.setShouldOpenUrlsFromPushNotifications(true);
            Assert.IsEmpty(natives.calls);
        }

        [Test]
        public void UrlQuerySplitsPathAndUnescapedParameters()
        {
            var query = new UrlQuery("game://open/shop?item=gem%20pack&count=3&flag");
            Assert.AreEqual("game://open/shop", query.path);
            Assert.AreEqual(2, query.parameters.Count);
            Assert.AreEqual("gem pack", query.parameters["item"]);
            Assert.AreEqual("3", query.parameters["count"]);
            Assert.AreEqual(0, new UrlQuery("game://plain").parameters.Count);
        }

        class RecordingNatives : ILumaroNatives
        {
            public readonly List<string> calls = new List<string>();
            public bool optOut;

            static string Show(string text) { return text ?? "<null>"; }

            public string GetPluginVersion() { calls.Add("version?"); return "version"; }
            public void Init(string appToken, string appSecret) { calls.Add("init"); }
            public void RequestAppOpen() { calls.Add("open"); }
            public void SendContentRequest(string placement, bool overlay, bool animate, string dimensions)
            {
                calls.Add("content " + placement + " " + overlay + " " + animate + " " + Show(dimensions));
            }
            public void SendContentRequestWithContentUnitID(string unit, string message, bool overlay, bool animate,
                string dimensions, string campaign)
            {
                calls.Add("unit " + unit + " " + message + " " + overlay + " " + animate + " " + Show(dimensions) + " " +
                          campaign);
            }
            public void PreloadContentRequest(string placement, string dimensions)
            {
                calls.Add("preload " + placement + " " + Show(dimensions));
            }
            public void SendMetadataRequest(string placement) { calls.Add("metadata " + placement); }
            public bool GetOptOutStatus() { calls.Add("optOut?"); return optOut; }
            public void SetOptOutStatus(bool value) { calls.Add("optOut " + value); }
            public void TrackInAppPurchase(string product, int quantity, string resolution, byte[] receipt, int length)
            {
                calls.Add("track " + product + " " + quantity + " " + resolution + " " + length);
            }
            public void ReportCustomEvent(string properties) { calls.Add("event " + Show(properties)); }
            public void UnregisterForPushNotifications() { calls.Add("unregister"); }
            public void SetShouldOpenContentRequestsFromPushNotifications(bool flag) { calls.Add("pushContent"); }
            public void SetShouldOpenUrlsFromPushNotifications(bool flag) { calls.Add("pushUrls"); }
        }
    }
}

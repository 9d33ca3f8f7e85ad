using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AdTests
    {
        static void CallStatic(System.Type type, string name)
        {
            type.GetMethod(name, BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, null);
        }

        [Test]
        public void BannerTypesAreStandardAndMediumRectangleOnly()
        {
            Assert.IsTrue(ADBannerView.IsAvailable(ADBannerView.Type.Banner));
            Assert.IsFalse(ADBannerView.IsAvailable((ADBannerView.Type)2));
        }

        [Test]
        public void ABannerKeepsItsLayoutAndHidesWhenAsked()
        {
            var banner = new ADBannerView(ADBannerView.Type.Banner, ADBannerView.Layout.Bottom);
            Assert.AreEqual(ADBannerView.Layout.Bottom, banner.layout);
            banner.layout = ADBannerView.Layout.Top;
            Assert.AreEqual(ADBannerView.Layout.Top, banner.layout);
            banner.visible = false;
            Assert.IsFalse(banner.visible);
        }

        [Test]
        public void BannerNotificationsReachTheHandlersAddedAndNotTheOnesRemoved()
        {
            int clicked = 0, loaded = 0;
            ADBannerView.BannerWasClickedDelegate onClick = () => ++clicked;
            ADBannerView.BannerWasLoadedDelegate onLoad = () => ++loaded;
            ADBannerView.onBannerWasClicked += onClick;
            ADBannerView.onBannerWasLoaded += onLoad;
            CallStatic(typeof(ADBannerView), "FireBannerWasClicked");
            CallStatic(typeof(ADBannerView), "FireBannerWasLoaded");
            ADBannerView.onBannerWasClicked -= onClick;
            ADBannerView.onBannerWasLoaded -= onLoad;
            CallStatic(typeof(ADBannerView), "FireBannerWasClicked");
            CallStatic(typeof(ADBannerView), "FireBannerWasLoaded");
            Assert.AreEqual(1, clicked);
            Assert.AreEqual(1, loaded);
        }

        [Test]
        public void AnInterstitialThatIsNotLoadedShowsNothingAndSaysSo()
        {
            LogCapture.Start();
            var ad = new ADInterstitialAd(true);
            Assert.IsFalse(ad.loaded);
            ad.Show();
            ad.ReloadAd();
            string log = LogCapture.Stop() + LogCapture.Printed();
            StringAssert.Contains("ADInterstitialAd is not loaded yet.", log);
            if (!ADInterstitialAd.isAvailable)
                StringAssert.Contains("ADInterstitialAd is not available.", log);
        }

        [Test]
        public void TheInterstitialNotificationReachesItsHandler()
        {
            int loaded = 0;
            ADInterstitialAd.InterstitialWasLoadedDelegate onLoad = () => ++loaded;
            ADInterstitialAd.onInterstitialWasLoaded += onLoad;
            CallStatic(typeof(ADInterstitialAd), "FireInterstitialWasLoaded");
            ADInterstitialAd.onInterstitialWasLoaded -= onLoad;
            CallStatic(typeof(ADInterstitialAd), "FireInterstitialWasLoaded");
            Assert.AreEqual(1, loaded);
        }
    }
}

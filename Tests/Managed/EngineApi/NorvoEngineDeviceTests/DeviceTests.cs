using System.IO;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    static class ActivityIndicator
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern bool Shown();
    }

    [TestFixture]
    public class DeviceTests
    {
        [Test]
        public void TheDeviceTextsComeFromThisMachine()
        {
            Assert.IsNotEmpty(iPhoneSettings.model);
            Assert.IsNotEmpty(iPhoneSettings.systemName);
            Assert.IsNotEmpty(iPhoneSettings.systemVersion);
            Assert.IsNotNull(iPhoneSettings.name);
            Assert.AreEqual(iPhone.generation, iPhoneSettings.generation);
            if (!iPhoneSettings.model.StartsWith("iP"))
                Assert.AreEqual(iPhoneGeneration.Unknown, iPhone.generation, "a machine outside the device table");
        }

        [Test]
        public void TheVendorIdentifierIsTheUniqueIdentifierAndStaysTheSame()
        {
            string vendor = iPhone.vendorIdentifier;
            Assert.AreEqual(36, vendor.Length);
            Assert.AreEqual(vendor, iPhone.vendorIdentifier);
            Assert.AreEqual(vendor, iPhoneSettings.uniqueIdentifier);
            Assert.AreEqual("", iPhone.advertisingIdentifier, "no advertising framework");
            Assert.IsFalse(iPhone.advertisingTrackingEnabled);
        }

        [Test]
        public void TheNoBackupFlagIsSetAndResetWithoutComplaint()
        {
            string path = Path.Combine(Application.temporaryCachePath, "nobackup.bin");
            File.WriteAllText(path, "cached");
            LogCapture.Start();
            iPhone.SetNoBackupFlag(path);
            iPhone.ResetNoBackupFlag(path);
            iPhone.SetNoBackupFlag("/proc/self/comm");
            Assert.AreEqual("", LogCapture.Stop());
            File.Delete(path);
        }

        [Test]
        public void TheActivityIndicatorShowsInTheStoredStyleOnly()
        {
            int style = Handheld.GetActivityIndicatorStyle();
            try
            {
                Handheld.SetActivityIndicatorStyle(iOSActivityIndicatorStyle.DontShow);
                Handheld.StartActivityIndicator();
                Assert.IsFalse(ActivityIndicator.Shown());
                Handheld.SetActivityIndicatorStyle(iOSActivityIndicatorStyle.Gray);
                Handheld.StartActivityIndicator();
                Assert.IsTrue(ActivityIndicator.Shown());
                Handheld.StopActivityIndicator();
                Assert.IsFalse(ActivityIndicator.Shown());
            }
            finally
            {
                Handheld.StopActivityIndicator();
                Handheld.SetActivityIndicatorStyle((iOSActivityIndicatorStyle)style);
            }
        }

        [Test]
        public void ClearingTheShaderCacheNeverComplains()
        {
            LogCapture.Start();
            Handheld.ClearShaderCache();
            Handheld.ClearShaderCache();
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void TheHandheldSettingsRoundTrip()
        {
            bool depth = Handheld.use32BitDisplayBuffer;
            Handheld.use32BitDisplayBuffer = !depth;
            Assert.AreEqual(!depth, Handheld.use32BitDisplayBuffer);
            Handheld.use32BitDisplayBuffer = depth;

            int style = Handheld.GetActivityIndicatorStyle();
            Handheld.SetActivityIndicatorStyle(iOSActivityIndicatorStyle.Gray);
            Assert.AreEqual((int)iOSActivityIndicatorStyle.Gray, Handheld.GetActivityIndicatorStyle());
            Handheld.SetActivityIndicatorStyle((iOSActivityIndicatorStyle)style);

            iPhoneSettings.screenCanDarken = false;
            Assert.IsFalse(iPhoneSettings.screenCanDarken);
            iPhoneSettings.screenCanDarken = true;
            Assert.IsTrue(iPhoneSettings.screenCanDarken);

            Handheld.Vibrate();
            iPhoneUtils.Vibrate();
            Assert.AreNotEqual(iPhoneNetworkReachability.ReachableViaCarrierDataNetwork,
                iPhoneSettings.internetReachability, "this machine has no carrier network");
        }
    }
}

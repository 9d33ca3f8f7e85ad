using System;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace NorvoTests
{
    // The native plug-in functions, imported by name from the program ("__Internal") as the game's
    // plug-in bridges import them.
    [TestFixture]
    public class PluginNativeTests
    {
        const string Program = "__Internal";

        // Every name the program registers, by plug-in, in registration order.
        static readonly string[] kRegistered = {
            // The social and legal plug-in.
            "_IsGameCenterAvailable", "_DisplayMorePublisherGames", "_DisplayAchievementsUnavailable",
            "_DisplayLeaderboardsUnavailable", "_DisplayLeaderboards", "_DisplayRateThisGame", "_OpenPrivacyPolicy",
            "_OpenTermsOfUse", "_OpenNotInternetAlertView", "_OpenInAppWarning", "_DisplayTOUPP",
            "_DisplayTOUPPMessageLocal",
            // The ads and marketing plug-in.
            "_lmGetPluginVersion", "_lmInit", "_lmRequestAppOpen", "_lmSendContentRequest",
            "_lmSendContentRequestWithContentUnitID", "_lmPreloadContentRequest", "_lmSendMetadataRequest",
            "_lmGetOptOutStatus", "_lmSetOptOutStatus", "_lmTrackInAppPurchase", "_lmReportCustomEvent",
            "_lmUnregisterForPushNotifications", "_lmSetShouldOpenContentRequestsFromPushNotifications",
            "_lmSetShouldOpenUrlsFromPushNotifications",
            // The cloud plug-in.
            "PrepareCloudItem", "DismissCloudItem", "GetCloudItemState", "CreateOrOpenCloudItem", "CreateCloudItem",
            "OpenCloudItem", "DeleteCloudItem", "WriteCloudItemContents", "ReadCloudItemContents",
            "SetPersistentDataPath", "GetCloudDirectoryPath", "GetLocalDirectoryPath", "GetCloudItemExistence",
            "GetCloudItemModificationDate", "CopyCloudItem", "MoveCloudItem", "CloudItemHasConflictVersions",
            "CloudItemFetchAllVersions", "OpenCloudItemWithVersionIdentifier", "PickCloudItemWithVersionIdentifier",
            "SetStateChangeCallbackPointer", "SetStatusChangeCallbackPointer", "SetProgressChangeCallbackPointer",
            "CloudMetadataStartPolling", "CloudMetadataSetCallbackPointer", "CloudMetadataSetShouldMessage",
            "SetCloudDocumentLocalToCloudPolicy", "CopyCloudToLocalItem", "CopyLocalToCloudItem",
            "SetLocalFallbackPath", "UseCloudRootPath", "IgnoreHiddenFiles", "CloudDataSetInt", "CloudDataGetInt",
            "CloudDataSetFloat", "CloudDataGetFloat", "CloudDataSetString", "CloudDataGetString", "CloudDataHasKey",
            "CloudDataDeleteKey", "CloudDataDeleteAll", "CloudDataSave", "CloudDataSetShouldMessage",
            "CloudDataSetCallbackPointer", "GetUbiquitousContainerAvailability", "GetUbiquitousStoreAvailability",
            "ResetUbiquityStatus", "FreeMemory",
            // The shell's object natives.
            "NorvoNSObject_RetainObject", "NorvoNSObject_ReleaseObject", "NorvoNSError_Code",
            "NorvoNSError_Description", "NorvoNSError_Reason", "NorvoNSNotification_Name",
        };

        // The runtime finds "__Internal" imports among the program's own exported symbols.
        [DllImport("libdl.so.2")] static extern IntPtr dlopen(string file, int mode);
        [DllImport("libdl.so.2")] static extern IntPtr dlsym(IntPtr handle, string name);

        [DllImport(Program)] static extern bool _IsGameCenterAvailable();
        [DllImport(Program)] static extern bool CloudDataHasKey(string key);
        [DllImport(Program)] static extern void FreeMemory(IntPtr memory);
        [DllImport(Program)] static extern IntPtr _lmGetPluginVersion();
        [DllImport(Program)] static extern bool _lmGetOptOutStatus();
        [DllImport(Program)] static extern bool GetCloudItemState(int id, out int state);
        [DllImport(Program)] static extern bool CreateOrOpenCloudItem(int id);
        [DllImport(Program)] static extern bool GetCloudDirectoryPath(out IntPtr path);
        [DllImport(Program)] static extern void SetStateChangeCallbackPointer(IntPtr callback);
        [DllImport(Program)] static extern void SetStatusChangeCallbackPointer(IntPtr callback);
        [DllImport(Program)] static extern void SetProgressChangeCallbackPointer(IntPtr callback);
        [DllImport(Program)] static extern void CloudMetadataSetCallbackPointer(IntPtr callback);
        [DllImport(Program)] static extern void CloudDataSetCallbackPointer(IntPtr callback);
        [DllImport(Program)] static extern IntPtr NorvoNSObject_RetainObject(IntPtr handle);
        [DllImport(Program)] static extern void NorvoNSObject_ReleaseObject(IntPtr handle);
        [DllImport(Program)] static extern int NorvoNSError_Code(IntPtr handle);
        [DllImport(Program)] static extern IntPtr NorvoNSError_Description(IntPtr handle);
        [DllImport(Program)] static extern IntPtr NorvoNSError_Reason(IntPtr handle);
        [DllImport(Program)] static extern IntPtr NorvoNSNotification_Name(IntPtr handle);
        [DllImport(Program)] static extern void NoSuchPluginFunction();

        [Test]
        public void EveryRegisteredNameIsExportedByTheProgram()
        {
            IntPtr program = dlopen(null, 2);
            Assert.AreNotEqual(IntPtr.Zero, program);
            foreach (string name in kRegistered)
                Assert.AreNotEqual(IntPtr.Zero, dlsym(program, name), name);
        }

        [Test]
        public void ImportedNativesAreCalledInTheProgram()
        {
            Assert.IsTrue(_IsGameCenterAvailable());
            Assert.IsFalse(CloudDataHasKey("no such key " + Guid.NewGuid()));
            FreeMemory(IntPtr.Zero);

            IntPtr version = _lmGetPluginVersion();
            Assert.AreNotEqual(IntPtr.Zero, version);
            Assert.IsNotEmpty(Marshal.PtrToStringAnsi(version));
            FreeMemory(version);
            _lmGetOptOutStatus();

            IntPtr folder;
            Assert.IsTrue(GetCloudDirectoryPath(out folder));
            Assert.IsNotEmpty(Marshal.PtrToStringAnsi(folder));
            FreeMemory(folder);
            int state;
            LogCapture.Start();
            Assert.IsFalse(GetCloudItemState(987654, out state));
            Assert.IsFalse(CreateOrOpenCloudItem(987654));
            StringAssert.Contains("the cloud item 987654 is not prepared", LogCapture.Stop());
            // Null callbacks send the reports as messages, as before any was set.
            SetStateChangeCallbackPointer(IntPtr.Zero);
            SetStatusChangeCallbackPointer(IntPtr.Zero);
            SetProgressChangeCallbackPointer(IntPtr.Zero);
            CloudMetadataSetCallbackPointer(IntPtr.Zero);
            CloudDataSetCallbackPointer(IntPtr.Zero);
        }

        [Test]
        public void ObjectNativesRefuseHandlesOfNoLiveObject()
        {
            IntPtr stale = new IntPtr(0x1234);
            LogCapture.Start();
            Assert.AreEqual(IntPtr.Zero, NorvoNSObject_RetainObject(stale));
            NorvoNSObject_ReleaseObject(stale);
            Assert.AreEqual(0, NorvoNSError_Code(IntPtr.Zero));
            Assert.AreEqual(IntPtr.Zero, NorvoNSError_Description(stale));
            Assert.AreEqual(IntPtr.Zero, NorvoNSError_Reason(stale));
            Assert.AreEqual(IntPtr.Zero, NorvoNSNotification_Name(stale));
            string log = LogCapture.Stop();
            StringAssert.Contains("NorvoNSObject_RetainObject: the handle is not a live platform object", log);
            StringAssert.Contains("NorvoNSNotification_Name: the handle is not a live platform object", log);
        }

        [Test]
        public void AnUnknownNameFailsWithTheRuntimesOwnMessage()
        {
            var thrown = Assert.Throws<EntryPointNotFoundException>(() => NoSuchPluginFunction());
            StringAssert.Contains("NoSuchPluginFunction", thrown.Message);
        }
    }
}

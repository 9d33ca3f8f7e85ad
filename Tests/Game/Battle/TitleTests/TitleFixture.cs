using System;
using System.Collections.Generic;
using System.IO;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Bridges;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // A fresh save and preferences, recorders behind the social and marketing bridges, the mouse pointer
    // as the one finger, and frames at a fixed delta.
    public class TitleFixture : BattleSceneFixture
    {
        protected const int kMouse0 = 323;
        protected const float kFrame = 1f / 30f;
        protected RecordingSocial social;
        protected RecordingLumaro marketing;
        protected Vector3 at;
        string saveFolder;

        // Records the terms dialogs and reports; never answers.
        protected class RecordingSocial : ISocialBackend
        {
            public bool signedIn;
            public readonly List<string> calls = new List<string>();
            public bool RunsOnIOS { get { return false; } }
            public bool HasNetwork { get { return true; } }
            public bool IsSignedIn { get { return signedIn; } }
            public void Authenticate(Action<bool> callback) {}
            public void ReportProgress(string identifier, double percent) { calls.Add("Report " + identifier); }
            public void ResetAllAchievements(Action<bool> callback) {}
            public void ShowDefaultAchievementBanner(bool shown) {}
            public void ShowAchievementsUI() {}
            public bool IsGameCenterAvailable() { return false; }
            public void DisplayTermsDialog() {}
            public void DisplayTermsDialog(string title, string message, string b1, string b2, string accept) { calls.Add("Terms"); }
            public void OpenTermsOfUse() {}
            public void OpenPrivacyPolicy() {}
            public void DisplayRateThisGame() {}
            public void OpenNoInternetAlert() {}
            public void DisplayMoreGames() {}
            public void OpenInAppWarning() {}
        }

        // Keeps the placements asked for.
        protected class RecordingLumaro : ILumaroNatives
        {
            public readonly List<string> placements = new List<string>();
            public string GetPluginVersion() { return ""; }
            public void Init(string appToken, string appSecret) {}
            public void RequestAppOpen() {}
            public void SendContentRequest(string placement, bool immediately, bool animate, string dimensions) { placements.Add(placement); }
            public void SendContentRequestWithContentUnitID(string unit, string message, bool immediately, bool animate,
                                                            string dimensions, string campaign) {}
            public void PreloadContentRequest(string placement, string dimensions) {}
            public void SendMetadataRequest(string placement) {}
            public bool GetOptOutStatus() { return false; }
            public void SetOptOutStatus(bool optOut) {}
            public void TrackInAppPurchase(string product, int quantity, string resolution, byte[] receipt, int length) {}
            public void ReportCustomEvent(string properties) {}
            public void UnregisterForPushNotifications() {}
            public void SetShouldOpenContentRequestsFromPushNotifications(bool flag) {}
            public void SetShouldOpenUrlsFromPushNotifications(bool flag) {}
        }

        [SetUp]
        public void FreshStart()
        {
            saveFolder = Path.Combine(Path.GetTempPath(), "TitleTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(saveFolder);
            SaveUtility.ResetForTests(saveFolder);
            GameProgress.ResetForTests();
            DefeatedEnemyCounter.ResetForTests();
            PlayerPrefs.DeleteAll();
            social = new RecordingSocial();
            SocialSystem.ResetForTests(social);
            marketing = new RecordingLumaro();
            Lumaro.ReplaceNativesForTests(marketing, true);
            at = new Vector3(480f, 320f, 0f);
            DeviceInput.Mouse(at.x, at.y);
        }

        [TearDown]
        public void Restore()
        {
            DeviceInput.Key(kMouse0, false);
            Frames.Run(1, kFrame);
            Lerpwork.Kill();
            SocialSystem.ResetForTests(null);
            Lumaro.ReplaceNativesForTests(null, false);
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            DefeatedEnemyCounter.ResetForTests();
            PlayerPrefs.DeleteAll();
            try
            {
                Directory.Delete(saveFolder, true);
            }
            catch (IOException)
            {
            }
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static void Press()
        {
            DeviceInput.Key(kMouse0, true);
            Step(1);
        }

        // One frame per step, the pointer moved by (dx, dy) each.
        protected void DragBy(float dx, float dy, int steps)
        {
            for (int i = 0; i < steps; i++)
            {
                at += new Vector3(dx, dy, 0f);
                DeviceInput.Mouse(at.x, at.y);
                Step(1);
            }
        }

        protected static void Release()
        {
            DeviceInput.Key(kMouse0, false);
            Step(1);
        }

        // A white square sprite of 16 units a side.
        protected sp2dSprite MakeSprite(string name, Transform parent = null)
        {
            GameObject look = Make(name, parent);
            look.AddComponent<MeshFilter>();
            look.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(look, WhiteSquares(), 0);
        }

        static sp2dSpriteCollectionData squares;

        static sp2dSpriteCollectionData WhiteSquares()
        {
            if (squares)
                return squares;
            const int side = 16;
            var white = new Texture2D(side, side);
            var pixels = new Color32[side * side];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 255, 255, 255);
            white.SetPixels32(pixels);
            white.Apply();
            squares = sp2dRuntimeCollectionBuilder.CreateFromTexture(
                white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, side, side), new Vector2(side / 2, side / 2));
            return squares;
        }

        protected SwipePager MakePager(int pages, int startPage)
        {
            GameObject view = Make("Pager");
            view.SetActive(false);
            SwipePager pager = view.AddComponent<SwipePager>();
            pager.pageCount = pages;
            pager.currentPage = startPage;
            view.SetActive(true);
            Step(1);
            return pager;
        }
    }
}

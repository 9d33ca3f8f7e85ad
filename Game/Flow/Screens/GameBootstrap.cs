using System;
using System.Collections;
using Battle;
using NorvoEngine;
using Persistence;
using Persistence.Bridges;
using SpriteToolkit;
using World;

namespace Flow
{
    // Sits on one object of the first scene. Awake fixes what every later scene relies on (60 fps, no
    // sleep, one touch, the sprite resolution tier) and brings up the tween engine and the audio
    // manager; the start routine then reads the save, loads level 1 in the background, plays the intro
    // movies, restores inventory and progress, opens the ads session and only then lets level 1 appear.
    // A replay started in a room (ReplayStart) plays no movies and may go to its own level instead.
    // The object survives every level load; the routine runs once per process.
    public class GameBootstrap : MonoBehaviour
    {
        // Pixel counts (width x height) from which the 2x and 4x sprite sets are used; 1920 x 1080 is
        // the first 4x screen.
        public const int kTwoTimesPixels = 593920;
        public const int kFourTimesPixels = 2073600;
        public const int kFirstLevel = 1;
        // A level that may not activate stops loading here.
        public const float kHeldLoadProgress = 0.9f;
        // Seconds of game time between two intro movies.
        public const float kMovieGap = 0.3f;
        const string kAwakeLog = "GameBootstrap: save load marker ";

        public ItemTable itemCatalog;
        // Files of the application's "Data/Raw" folder, played in this order.
        public string[] introMovies = { "Intro1.clip", "Intro2.clip", "Intro3.clip" };
        // The ads service's application credentials: build settings, empty unless the build gives them.
        // Never logged.
        public string adsToken = "";
        public string adsSecret = "";

        // The progress record the start routine read from the save; null for a fresh save.
        internal ProgressData restoredProgress;

        public static int ResolutionTier = 1;
        // Tests replace it with a recording double before the component wakes.
        public static IStartupPlatform platform = new EngineStartupPlatform();

        void Awake()
        {
            Application.targetFrameRate = 60;
            Screen.sleepTimeout = -1;
            ResolutionTier = ComputeResolutionTier();
            sp2dSystemSettings.SetCurrentPlatform(PlatformNameForTier(ResolutionTier));
            Input.multiTouchEnabled = false;
            Lerpwork.Init();
            SoundManager.GetInstance();
            DontDestroyOnLoad(gameObject);
            Debug.Log(kAwakeLog + SaveUtility.GetSaveData().loadedVersion);
        }

        IEnumerator Start()
        {
            SaveUtility saveManager = SaveUtility.Instance;
            if (saveManager)
                yield return saveManager.StartCoroutine(saveManager.CloudSyncRoutine());
            else
                Debug.LogWarning("GameBootstrap: no save manager in the scene; the local save is used as it is");

            // A replay started in a room (ReplayStart) skips the intro clips, and with a level of its
            // own it skips the first level too. Its title was never shown, but the run has played past
            // it: a title reached later (a leave, a level's exit) opens on the chooser as it does then.
            string replayLevel = ReplayStart.TakeLevel();
            if (ReplayStart.Requested)
                TitleScreenController.introPending = false;
            IStartupLevelLoad levelLoad = null;
            if (replayLevel == null)
            {
                levelLoad = platform.LoadLevelAdditiveAsync(kFirstLevel);
                levelLoad.allowSceneActivation = false;
                while (levelLoad.progress < kHeldLoadProgress)
                    yield return null;
            }

            for (int i = 0; i < introMovies.Length && !ReplayStart.Requested; ++i)
            {
                platform.PlayFullScreenMovie(introMovies[i], Color.black, FullScreenMovieControlMode.CancelOnInput,
                                             FullScreenMovieScalingMode.AspectFill);
                if (i + 1 < introMovies.Length)
                    yield return new WaitForSeconds(kMovieGap);
            }

            RestoreSavedState();
            InitAds();
            AchievementTracker.banner = Toast.Banner;
            AchievementTracker tracker = AchievementTracker.GetInstance();
            if (tracker)
                tracker.Init();
            if (levelLoad != null)
                levelLoad.allowSceneActivation = true;
            else
                LoadReplayLevel(replayLevel);
        }

        // The replay's level, made the current one, through the loading scene as the title loads a level;
        // a level the restored progress does not hold is logged and the first level let in instead.
        static void LoadReplayLevel(string key)
        {
            LevelRegistry registry = LevelRegistry.Instance;
            Level level = registry ? registry.Get(key) : null;
            string scene = level ? TravelController.SceneOf(key) : null;
            if (scene == null)
            {
                Debug.LogError("GameBootstrap: the replay's level " + key + " is not in the saved progress");
                platform.LoadLevelAdditiveAsync(kFirstLevel).allowSceneActivation = true;
                return;
            }
            GameProgress.GetInstance().SetCurrentLevel(level);
            LoadingScreen.LoadThrough(scene);
        }

        // The inventory, the counters and the progress the save holds. Whatever a damaged save makes them
        // throw ends here with one line: the level load below must always be let through, or the game
        // stays on the loading screen at every start.
        void RestoreSavedState()
        {
            try
            {
                RestoreInventory();
                AchievementCounter.Load();
                restoredProgress = SaveUtility.LoadProgress();
                if (restoredProgress != null)
                {
                    string problems = ProgressDataRepair.Repair(restoredProgress);
                    if (problems != null)
                        Debug.LogError("GameBootstrap: the saved progress is inconsistent, kept what fits: " + problems);
                    GameProgress.GetInstance().ReplaceData(restoredProgress, false);
                }
            }
            catch (Exception exception)
            {
                restoredProgress = null;
                Debug.LogError("GameBootstrap: the saved state could not be restored (" + exception.Message +
                               "); the game starts from what was restored before it");
            }
        }

        // Counts of the catalogue's items that the save holds, then the bounded counter, less the coins a
        // battle still held when the game closed (that battle was not won); nothing is written out. A key
        // stored with 0 is still handed to the inventory.
        void RestoreInventory()
        {
            InventoryState inventory = InventoryState.GetDefault();
            if (itemCatalog != null && itemCatalog.items != null)
            {
                foreach (Item item in itemCatalog.items)
                {
                    if (!item)
                        continue;
                    string key = InventoryState.kItemCountPrefix + item.id;
                    if (SaveUtility.HasKey(key))
                        inventory.AddItems(item, SaveUtility.GetInt(key, 0), false);
                }
            }
            // Both read first: setting the maximum also stores the counter's value held now.
            int maximum = SaveUtility.GetInt(InventoryState.kCurrencyCapKey, 100);
            int current = SaveUtility.GetInt(InventoryState.kCurrencyKey, 0);
            inventory.SetCurrencyCap(maximum, false);
            inventory.SetCurrency(current, false);
            inventory.ReturnStoredHeldCurrency(false);
            GameProgress.GetInstance().SetInventory(inventory);
        }

        public static int ComputeResolutionTier() { return TierForSize(Screen.width, Screen.height); }

        public static int TierForSize(int width, int height)
        {
            int pixels = width * height;
            if (pixels < kTwoTimesPixels)
                return 1;
            return pixels < kFourTimesPixels ? 2 : 4;
        }

        public static string PlatformNameForTier(int tier) { return tier + GameTexts.MultiplierMark; }

        public void InitAds()
        {
            Lumaro.init(adsToken, adsSecret);
            Lumaro.requestAppOpen();
        }
    }
}

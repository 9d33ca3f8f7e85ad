using System;
using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The loading scene's loader: it goes on to the scene named in nextScene. Its class-wide instance
    // exists while that load runs, so screens that start meanwhile wait until it is gone. The first load
    // of the process also reads the defeated-enemy count. When its load is over it switches the toolkit's
    // touch input back on. Leaving for the loading scene and the scene to go
    // on to are LoadingScreen's: both loaders go through one "Loading" scene and one nextScene.
    //
    //     SceneLoader.LoadLevel(level.levelKey); // through the loading scene
    public class SceneLoader : MonoBehaviour
    {
        public const string kLoadingScene = LoadingScreen.kLoadingScene;

        public static string nextScene
        {
            get { return LoadingScreen.nextScene; }
            set { LoadingScreen.nextScene = value ?? ""; }
        }
        // Set by the screen that started the load; the title screen clears it (ClearExternalFlag).
        public bool externalFlag;
        static SceneLoader instance;
        static bool countsLoaded;
        // How a scene load starts; tests replace it.
        internal static Func<string, AsyncOperation> startLoad = Application.LoadLevelAsync;
        internal static Action<string> loadLoadingScene
        {
            get { return LoadingScreen.loadLoadingScene; }
            set { LoadingScreen.loadLoadingScene = value; }
        }

        public static SceneLoader GetInstance() { return instance; }

        // Stores the scene to go on to and loads the loading scene.
        public static void LoadLevel(string sceneName)
        {
            if (string.IsNullOrEmpty(sceneName))
            {
                Debug.LogError("SceneLoader: no scene to load");
                return;
            }
            // Whatever world sequence was running goes with the scene: the next one starts idle.
            RoomArrivalTrigger.WorldBusy = false;
            LoadingScreen.LoadThrough(sceneName);
        }

        void Awake() { instance = this; }

        IEnumerator Start()
        {
            if (!countsLoaded)
            {
                DefeatedEnemyCounter.Load();
                countsLoaded = true;
            }
            AsyncOperation load = string.IsNullOrEmpty(nextScene) ? null : startLoad(nextScene);
            if (load == null)
            {
                Debug.LogError("SceneLoader: the scene '" + nextScene + "' cannot be loaded");
                Finish();
                yield break;
            }
            yield return load;
            Finish();
        }

        // The scene that left switched the toolkit's touch input off for its exit (the title does so when
        // a level is chosen); as the loading screen does, the loader hands it back once its load is over.
        void Finish()
        {
            if (instance != this)
                return;
            instance = null;
            sp2dUIManager ui = sp2dUIManager.ExistingInstance;
            if (ui)
                ui.InputEnabled = true;
        }

        void OnDestroy() { Finish(); }

        // A state as in a new process.
        internal static void ResetForTests()
        {
            instance = null;
            nextScene = null;
            countsLoaded = false;
        }
    }
}

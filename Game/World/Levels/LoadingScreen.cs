using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The loading scene's one component. The scene that leaves stores the scene to load in nextScene and
    // loads the loading scene by name; this then frees unused assets, uncovers, loads the next scene
    // additively in the background, lets it activate, covers again in white and destroys its own objects,
    // so only the new scene remains. Pausing stays forbidden afterwards: the new scene allows it again.
    public class LoadingScreen : MonoBehaviour
    {
        public const string kLoadingScene = "Loading";
        const float kFadeSeconds = 1f;
        const float kActivationProgress = 0.9f; // an async load stops here until activation is allowed

        public Component loadingCamera;
        public Component loadingArt;
        public sp2dBaseSprite fadeSprite;
        public Component loadingExtra;

        // The one store of the scene to go on to, read here and by the game's SceneLoader.
        public static string nextScene = "";
        static LoadingScreen instance;
        // How the loading scene itself is loaded; tests replace it.
        internal static Action<string> loadLoadingScene = Application.LoadLevel;

        public static LoadingScreen GetInstance() { return instance; }

        // Leaves the current scene for the loading scene, which then loads the named one.
        public static void LoadThrough(string sceneName)
        {
            nextScene = sceneName ?? "";
            loadLoadingScene(kLoadingScene);
        }

        void Awake() { instance = this; }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        void Start() { StartCoroutine(LoadRoutine()); }

        IEnumerator Fade(Color to)
        {
            if (!fadeSprite)
                yield break;
            LerpworkTweener tween =
                Lerpwork.To(fadeSprite, kFadeSeconds, new LerpworkParams().Prop("color", to).Ease((EaseKind)0).OnUpdate(fadeSprite.ApplyColor));
            while (tween != null && !tween.isComplete && !tween.isDestroyed)
                yield return null;
            if (fadeSprite)
                fadeSprite.ApplyColor();
        }

        IEnumerator LoadRoutine()
        {
            PauseState.GetInstance().SetPauseAllowed(false);
            yield return new WaitForEndOfFrame();
            yield return Resources.UnloadUnusedAssets();
            yield return StartCoroutine(Fade(new Color(1f, 1f, 1f, 0f)));
            Debug.Log("Loading: " + nextScene);
            AsyncOperation load = Application.LoadLevelAdditiveAsync(nextScene);
            if (load == null)
            {
                Debug.LogError("LoadingScreen: the scene \"" + nextScene + "\" cannot be loaded");
                yield break;
            }
            load.allowSceneActivation = false;
            while (load.progress < kActivationProgress)
                yield return null;
            Behaviour cameraBehaviour = loadingCamera ? loadingCamera.GetComponent<Camera>() : null;
            if (cameraBehaviour)
                cameraBehaviour.enabled = false;
            load.allowSceneActivation = true;
            while (!load.isDone)
                yield return null;
            yield return StartCoroutine(Fade(Color.white));
            if (loadingArt)
                Destroy(loadingArt.gameObject);
            sp2dUIManager ui = sp2dUIManager.ExistingInstance;
            if (ui)
                ui.InputEnabled = true;
            if (loadingCamera)
                Destroy(loadingCamera.gameObject);
            if (fadeSprite)
                Destroy(fadeSprite.gameObject);
            if (loadingExtra)
                Destroy(loadingExtra.gameObject);
            Destroy(gameObject);
        }
    }
}

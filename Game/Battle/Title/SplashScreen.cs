using System;
using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Fades a logo in, holds it and fades it out while the next scene loads behind it; the loaded scene
    // is let in only after the fade-out, even when it finished loading earlier. Times in seconds.
    public class SplashScreen : MonoBehaviour
    {
        public const string kNextScene = "Title";
        public const string kLogoColorProperty = "logoColor";

        // The scene load, as the splash uses it; tests replace how it starts.
        internal interface ISceneLoad
        {
            bool allowSceneActivation { set; }
        }

        sealed class EngineSceneLoad : ISceneLoad
        {
            readonly AsyncOperation operation;
            public EngineSceneLoad(AsyncOperation operation) { this.operation = operation; }
            public bool allowSceneActivation { set { operation.allowSceneActivation = value; } }
        }

        internal static Func<string, ISceneLoad> startLoad = name =>
        {
            AsyncOperation operation = Application.LoadLevelAsync(name);
            return operation != null ? new EngineSceneLoad(operation) : null;
        };

        public sp2dBaseSprite logo;
        public float fadeTime = 1f;
        public float holdTime = 1f;

        // The tweened colour of the logo.
        public Color logoColor
        {
            get { return logo ? logo.GetColor() : Color.clear; }
            set
            {
                if (logo)
                    logo.SetColor(value);
            }
        }

        IEnumerator Start()
        {
            ISceneLoad load = startLoad(kNextScene);
            if (load == null)
                Debug.LogError("SplashScreen: the scene " + kNextScene + " cannot be loaded");
            else
                load.allowSceneActivation = false;
            yield return StartCoroutine(FadeTo(Color.white));
            yield return new WaitForSeconds(holdTime);
            yield return StartCoroutine(FadeTo(new Color(1f, 1f, 1f, 0f)));
            if (load != null)
                load.allowSceneActivation = true;
        }

        IEnumerator FadeTo(Color colour)
        {
            if (!logo)
            {
                yield return new WaitForSeconds(fadeTime);
                yield break;
            }
            LerpworkTweener fade = Lerpwork.To(this, fadeTime, new LerpworkParams().Prop(kLogoColorProperty, colour));
            // A killed fade ends the wait too.
            while (fade != null && !fade.isComplete && !fade.isDestroyed)
                yield return null;
        }
    }
}

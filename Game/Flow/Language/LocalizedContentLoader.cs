using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // Keeps copies of language-dependent objects from the resources under its object, made again when the
    // settings switch the language. At start-up, after the first frame, it lets the engine unload every
    // asset nothing references any more (what the previous scene left).
    public class LocalizedContentLoader : MonoBehaviour
    {
        public List<string> resourcePaths = new List<string>();
        readonly List<GameObject> loaded = new List<GameObject>();

        public List<GameObject> GetLoaded() { return loaded; }

        void OnEnable()
        {
            SettingsMenu.LanguageChanged += Reload;
            Reload();
        }

        void OnDisable() { SettingsMenu.LanguageChanged -= Reload; }

        IEnumerator Start() { return UnloadRoutine(); }

        public IEnumerator UnloadRoutine()
        {
            yield return new WaitForEndOfFrame();
            yield return Resources.UnloadUnusedAssets();
        }

        public void Reload()
        {
            foreach (GameObject copy in loaded)
                if (copy)
                    Destroy(copy);
            loaded.Clear();
            foreach (string path in resourcePaths)
            {
                GameObject prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
                if (!prefab)
                {
                    Debug.LogError("LocalizedContentLoader: no object at \"" + path + "\" in the resources");
                    continue;
                }
                var copy = (GameObject)Instantiate(prefab);
                copy.transform.SetParent(transform, false);
                loaded.Add(copy);
            }
        }
    }
}

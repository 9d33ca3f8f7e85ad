using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The one place battles and the world show short-lived feedback: floating texts, at most one per text
    // type (0 to 8), and three pooled overlay effects A, B and C. Everything comes from the object pool
    // and goes back to it when hidden. A text's type also picks its mesh's gradient.
    //
    //     EffectsPresenter.GetInstance().ShowText("Too early", 7, Vector3.zero, 1.5f, false, "HUD");
    public partial class EffectsPresenter : MonoBehaviour
    {
        public const string kPresenterName = "EffectsPresenter";
        public const string kTextPrefab = "PopupText";
        public const string kEffectAPrefab = "OverlayEffectA";
        public const string kEffectBPrefab = "OverlayEffectB";
        public const string kEffectCPrefab = "OverlayEffectC";
        const int kLastTextType = 8;
        const float kTextZ = -400f;
        const float kEffectZ = -425f;
        const string kDefaultSortingLayer = "HUD";
        const int kHiddenTextLayer = 9;
        const float kTextFadeSeconds = 0.25f; // real time
        const float kEffectCFadeSeconds = 0.5f;

        public static EffectsPresenter Instance;

        Dictionary<string, sp2dTextMesh> textsByKey;
        Dictionary<int, sp2dTextMesh> textsByType;
        // The hide-after routine of each type's timed text, so a newer text stops only its own type's.
        Dictionary<int, Coroutine> fadeRoutines;
        OverlayEffect effectA;
        OverlayEffect effectB;
        OverlayEffect effectC;

        public static EffectsPresenter GetInstance()
        {
            if (Instance)
                return Instance;
            return new GameObject(kPresenterName).AddComponent<EffectsPresenter>();
        }

        void Awake()
        {
            Instance = this;
            textsByKey = new Dictionary<string, sp2dTextMesh>();
            textsByType = new Dictionary<int, sp2dTextMesh>();
            fadeRoutines = new Dictionary<int, Coroutine>();
        }

        public void ShowText(string text, int type, Vector3 position, float duration, bool force, string sortingLayer)
        {
            Show(text, text, type, position, duration, force, sortingLayer);
        }

        // A text filed under its own key, so HideText (key) removes it whatever it says.
        public void ShowText(int type, string text, Vector3 position, float duration, string key)
        {
            Show(text, key ?? text, type, position, duration, true, kDefaultSortingLayer);
        }

        void Show(string text, string key, int type, Vector3 position, float duration, bool force, string sortingLayer)
        {
            if (text == null)
                return;
            if (type < 0 || type > kLastTextType)
            {
                Debug.LogError("EffectsPresenter: there is no text type " + type + " (0 to " + kLastTextType + ")");
                return;
            }
            if (textsByKey.ContainsKey(key))
            {
                if (!force)
                    return;
                // Replaced, not left on screen without an entry.
                HideText(key);
            }
            sp2dTextMesh shown;
            if (textsByType.TryGetValue(type, out shown))
                HideText(KeyOf(shown));
            ObjectPool pool = ObjectPool.GetInstance();
            sp2dTextMesh mesh = pool ? pool.SpawnAs<sp2dTextMesh>(kTextPrefab, true) : null;
            if (!mesh)
                return;
            Renderer meshRenderer = mesh.GetComponent<Renderer>();
            if (meshRenderer)
                meshRenderer.sortingLayerName = sortingLayer;
            mesh.SetGradientIndex(type);
            mesh.SetText(text);
            Transform parent = AnchorFor(type);
            if (parent)
                mesh.transform.SetParent(parent, false);
            mesh.transform.localPosition = new Vector3(position.x, position.y, kTextZ);
            textsByKey[key] = mesh;
            textsByType[type] = mesh;
            NoteLayer(mesh, sortingLayer);
            if (duration > 0f)
                fadeRoutines[type] = StartCoroutine(HideTextAfter(mesh, key, type, duration));
        }

        // The key a shown text is filed under.
        string KeyOf(sp2dTextMesh mesh)
        {
            foreach (KeyValuePair<string, sp2dTextMesh> entry in textsByKey)
                if (entry.Value == mesh)
                    return entry.Key;
            return null;
        }

        // Types 2, 3 and 5 stay where the pool put them.
        static Transform AnchorFor(int type)
        {
            ScreenLayers layers = ScreenLayers.Instance;
            if (!layers)
                return null;
            switch (type)
            {
            case 0: return layers.anchor6;
            case 1: return layers.anchor5;
            case 4: return layers.anchor4;
            case 6: return layers.anchor2;
            case 7: return layers.anchor1;
            case 8: return layers.anchor3;
            default: return null;
            }
        }

        // Waits in real time, so a pause does not keep the text up, then fades it out and hides it.
        IEnumerator HideTextAfter(sp2dTextMesh mesh, string key, int type, float duration)
        {
            IEnumerator wait = new RealtimeWait(duration);
            while (wait.MoveNext())
                yield return wait.Current;
            Color from = mesh.GetColor();
            Color to = new Color(1f, 1f, 1f, 0f);
            float start = Time.realtimeSinceStartup;
            for (float t = 0f; t < 1f; t = (Time.realtimeSinceStartup - start) / kTextFadeSeconds)
            {
                mesh.SetColor(Color.Lerp(from, to, t));
                yield return null;
            }
            mesh.SetColor(to);
            fadeRoutines.Remove(type);
            HideText(key);
        }

        public void HideText(string key)
        {
            sp2dTextMesh mesh;
            if (key == null || !textsByKey.TryGetValue(key, out mesh))
                return;
            int type;
            if (TypeOf(mesh, out type))
            {
                textsByType.Remove(type);
                StopFade(type);
            }
            textsByKey.Remove(key);
            if (!mesh)
                return;
            ForgetLayer(mesh);
            // Back in the colour the pool made it with, so the next text shown in it looks like the first.
            mesh.SetColor(PooledTextColor());
            mesh.gameObject.layer = kHiddenTextLayer;
            ObjectPool.DespawnStatic(mesh.gameObject, false);
        }

        // The colour of the pool's text prefab; white when the pool has none.
        static Color PooledTextColor()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject prefab = pool ? pool.GetPrefab(kTextPrefab) : null;
            sp2dTextMesh made = prefab ? prefab.GetComponent<sp2dTextMesh>() : null;
            return made ? made.GetColor() : Color.white;
        }

        // The gradient index cannot tell: the font keeps it modulo its gradient count.
        bool TypeOf(sp2dTextMesh mesh, out int type)
        {
            foreach (KeyValuePair<int, sp2dTextMesh> shown in textsByType)
                if (shown.Value == mesh)
                {
                    type = shown.Key;
                    return true;
                }
            type = -1;
            return false;
        }

        void StopFade(int type)
        {
            Coroutine routine;
            if (!fadeRoutines.TryGetValue(type, out routine))
                return;
            fadeRoutines.Remove(type);
            if (routine != null)
                StopCoroutine(routine);
        }

        internal sp2dTextMesh GetShownText(string key)
        {
            sp2dTextMesh mesh;
            return key != null && textsByKey.TryGetValue(key, out mesh) ? mesh : null;
        }
    }
}

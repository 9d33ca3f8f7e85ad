using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The screen a lost battle ends on: the screen layers' own, or a pooled one. Showing it activates it
    // and plays one of its clips, chosen at random. Leaving it is the screen's own business.
    public class DefeatScreen : MonoBehaviour
    {
        public const string kPrefab = "DefeatScreen";

        public List<AudioClip> clips = new List<AudioClip>();

        public static event System.Action<DefeatScreen> Shown;

        public void Show()
        {
            gameObject.SetActive(true);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && clips.Count > 0)
            {
                AudioClip clip = clips[NorvoEngine.Random.Range(0, clips.Count)];
                if (clip)
                    sounds.PlayClip(clip, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            }
            System.Action<DefeatScreen> handlers = Shown;
            if (handlers != null)
                handlers(this);
        }

        // The screen layers' screen, else one from the pool; null (logged) when there is neither.
        public static DefeatScreen Find()
        {
            ScreenLayers layers = ScreenLayers.Instance;
            if (layers && layers.defeatScreen)
                return layers.defeatScreen;
            ObjectPool pool = ObjectPool.GetInstance();
            DefeatScreen pooled = pool && pool.HasPrefab(kPrefab) ? pool.SpawnAs<DefeatScreen>(kPrefab, false) : null;
            if (!pooled)
                Debug.LogError("DefeatScreen: the scene has no defeat screen");
            else if (layers && layers.anchor4)
                pooled.transform.SetParent(layers.anchor4, false);
            return pooled;
        }
    }
}

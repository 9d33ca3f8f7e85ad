using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Flow
{
    // A level's title animation whose artwork is drawn for the current language; a language switch in
    // the settings replaces the artwork at once.
    public class LocalizedTitleCard : MonoBehaviour
    {
        public const string kTitleClip = "Title";
        public const string kDefaultArtwork = "TitleCards/Title";
        // Roll-off of the card's sound, in world units.
        const float kSoundDistance = 1800f;

        public CompAnimationController timeline;
        public CompAnimationController artwork;
        public AudioClip sound;
        public Transform artworkParent;

        // The language codes with artwork of their own; every other code uses the default.
        static readonly int[] kOwnArtworkCodes = { 5, 57, 82, 105, 109, 147, 154 };

        public static string ArtworkPathFor(int languageCode)
        {
            return System.Array.IndexOf(kOwnArtworkCodes, languageCode) >= 0 ? kDefaultArtwork + "_" + languageCode
                                                                              : kDefaultArtwork;
        }

        void OnEnable() { SettingsMenu.LanguageChanged += RebuildArtwork; }

        void OnDisable() { SettingsMenu.LanguageChanged -= RebuildArtwork; }

        public void Show()
        {
            if (timeline)
            {
                timeline.gameObject.SetActive(true);
                timeline.Play(kTitleClip, false, true, false);
            }
            RebuildArtwork();
            SoundManager manager = SoundManager.GetInstance();
            AudioSource source = manager && sound
                ? manager.PlayClip(sound, 1f, false, 0f, 128, SoundManager.EffectsGroup)
                : null;
            if (!source)
                return;
            Camera main = Camera.main;
            Vector3 at = main ? main.transform.position : Vector3.zero;
            source.transform.position = new Vector3(transform.position.x, at.y, at.z);
            source.rolloffMode = AudioRolloffMode.Linear;
            source.maxDistance = kSoundDistance;
            source.dopplerLevel = 0f;
        }

        public void Hide()
        {
            if (timeline)
                timeline.gameObject.SetActive(false);
        }

        // The old artwork leaves the parent at once, so it never holds two.
        public void RebuildArtwork()
        {
            if (!artworkParent)
                return;
            for (int i = artworkParent.childCount - 1; i >= 0; --i)
            {
                Transform child = artworkParent.GetChild(i);
                child.SetParent(null, false);
                Destroy(child.gameObject);
            }
            artwork = null;
            string path = ArtworkPathFor((int)Language.GetCurrentLanguage());
            GameObject prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
            if (!prefab)
            {
                Debug.LogError("LocalizedTitleCard: no title artwork at \"" + path + "\"");
                return;
            }
            GameObject made = Instantiate(prefab) as GameObject;
            made.transform.SetParent(artworkParent, false);
            made.transform.localPosition = Vector3.zero;
            artwork = made.GetComponent<CompAnimationController>();
            made.SetActive(true);
            if (artwork)
                artwork.Play(kTitleClip, false, true, false);
            StartCoroutine("UnloadUnused");
        }

        IEnumerator UnloadUnused()
        {
            yield return Resources.UnloadUnusedAssets();
        }
    }
}

using System.Collections;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace Flow
{
    // The single banner that announces an unlocked achievement: icon, title and description. It is loaded
    // from the resources on first use and parents itself under the cameras that draw its layer. Each show
    // restarts its sequence: a sound, a slide in from above, the display time and a slide back up, all in
    // real time, then it hides.
    public class Toast : MonoBehaviour
    {
        public const string kPrefabPath = "Toast";
        public const string kLayerName = "UI";
        public const string kTextTable = "Achievements";
        public const string kDescriptionSuffix = "_DESC";
        public const string kSound = "Toast";
        public const float kSlideSeconds = 0.25f;
        public static readonly Vector3 kSlideFrom = new Vector3(0f, 64f, 0f);
        const string kPositionProperty = "localPosition";

        public sp2dBaseSprite icon;
        public sp2dTextMesh title;
        public sp2dTextMesh description;
        public float displayTime = 3f;
        AchievementData shown;
        IEnumerator running;
        static Toast instance;

        // The achievement tracker's banner: an unlocked achievement shows on the toast.
        public static readonly IAchievementBanner Banner = new AchievementBanner();

        class AchievementBanner : IAchievementBanner
        {
            public void Show(AchievementData achievement) { Toast.Show(achievement); }
        }

        public static Toast GetInstance()
        {
            if (instance)
                return instance;
            GameObject prefab = Resources.Load(kPrefabPath) as GameObject;
            GameObject made = prefab ? Instantiate(prefab) as GameObject : null;
            instance = made ? made.GetComponent<Toast>() : null;
            if (!instance)
                Debug.LogError("Toast: no toast prefab under the resource path " + kPrefabPath);
            return instance;
        }

        void Awake()
        {
            if (!instance)
                instance = this;
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        // The record: text0 the title key (the achievement's identifier), text1 the title, text2 the description, text3 the icon name.
        public static void Show(AchievementData achievement)
        {
            Toast toast = GetInstance();
            if (toast)
                toast.ShowRecord(achievement);
        }

        public AchievementData GetShown() { return shown; }

        void ShowRecord(AchievementData achievement)
        {
            shown = achievement;
            if (!string.IsNullOrEmpty(achievement.text3) && icon)
                icon.SetSpriteByName(achievement.text3);
            if (!string.IsNullOrEmpty(achievement.text1) && title)
                title.SetText(achievement.text1.ToUpper());
            if (!string.IsNullOrEmpty(achievement.text2) && description)
                description.SetText(achievement.text2);
            if (!string.IsNullOrEmpty(achievement.text0))
            {
                string key = achievement.text0.ToUpper();
                if (title)
                    title.SetText(Language.GetText(key, kTextTable));
                if (description)
                    description.SetText(Language.GetText(key + kDescriptionSuffix, kTextTable));
            }
            if (gameObject.activeSelf)
                Restart();
            else
                gameObject.SetActive(true);
        }

        void Start()
        {
            foreach (Camera camera in Camera.allCameras)
                if (camera.IsLayerVisible(kLayerName))
                    transform.SetParent(camera.transform, false);
            Restart();
        }

        void Restart()
        {
            if (running != null)
                StopCoroutine(running);
            running = ShowSequence();
            StartCoroutine(running);
        }

        public bool IsShowing() { return running != null; }

        IEnumerator ShowSequence()
        {
            SoundManager sound = SoundManager.GetInstance();
            if (sound)
                sound.PlayClipByName(kSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            Lerpwork.Kill(transform);
            transform.localPosition = kSlideFrom;
            yield return StartCoroutine(Slide(Vector3.zero, EaseKind.SineOut));
            // Real time, so that the banner also goes while the game is paused.
            yield return StartCoroutine(new RealtimeWait(displayTime));
            yield return StartCoroutine(Slide(kSlideFrom, EaseKind.SineIn));
            running = null;
            // Achievements unlocked meanwhile wait in the social queue; the next one restarts this banner.
            if (!SocialSystem.FinishNotification(shown.text0))
                gameObject.SetActive(false);
        }

        IEnumerator Slide(Vector3 to, EaseKind ease)
        {
            LerpworkTweener slide = Lerpwork.To(transform, kSlideSeconds, new LerpworkParams()
                                                                            .Prop(kPositionProperty, to)
                                                                            .Ease(ease)
                                                                            .UpdateType(LerpworkUpdateKind.RealTime));
            if (slide != null)
                yield return StartCoroutine(slide.WaitForCompletion());
        }

        // Switched off mid-show, the sequence is stopped where it waits: the banner no longer shows.
        void OnDisable() { running = null; }
    }
}

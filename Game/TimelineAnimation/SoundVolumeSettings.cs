using NorvoEngine;

namespace TimelineAnimation
{
    // The three volume levels ambient sounds are scaled by, set in the scene. One instance, kept across
    // scene loads; SoundVolumeSettings.Instance finds or makes it.
    public class SoundVolumeSettings : MonoBehaviour
    {
        public const string kObjectName = "SoundVolumeSettings";

        public float firstLevel = 0.5f;
        public float secondLevel = 0.5f;
        public float thirdLevel = 0.5f;

        static SoundVolumeSettings instance;

        public static SoundVolumeSettings Instance
        {
            get
            {
                if (instance)
                    return instance;
                GameObject found = GameObject.Find(kObjectName);
                if (found)
                    instance = found.GetComponent<SoundVolumeSettings>();
                if (!instance)
                    instance = new GameObject(kObjectName).AddComponent<SoundVolumeSettings>();
                return instance;
            }
        }

        void Awake()
        {
            if (!instance)
                instance = this;
            DontDestroyOnLoad(gameObject);
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        public float LevelFor(SoundVolumeCategory category)
        {
            switch ((int)category)
            {
            case 0:
                return secondLevel;
            case 1:
                return thirdLevel;
            default:
                return firstLevel;
            }
        }
    }
}

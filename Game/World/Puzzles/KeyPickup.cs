using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A key lying in a room: a tap adds one key of its kind and it disappears. The level's collected
    // pickups remember it (under its name when it has no key), so it stays gone after a reload.
    public class KeyPickup : MonoBehaviour
    {
        static readonly Vector3 pressedScale = new Vector3(0.9f, 0.9f, 0.9f);

        public sp2dUIItem uiItem;
        public sp2dBaseSprite tint; // the pickup's sprite, lit while pressed
        public AudioClip collectSound;
        public KeyType keyType;
        public string pickupKey = "";

        string SavedKey { get { return pickupKey.Length > 0 ? pickupKey : name; } }

        public bool IsCollected() { return GameProgress.GetInstance().IsCollectedPickup(SavedKey); }

        void Awake()
        {
            if (!tint)
                tint = GetComponent<sp2dBaseSprite>();
        }

        void Start()
        {
            if (IsCollected())
                gameObject.SetActive(false);
        }

        void OnEnable()
        {
            if (!uiItem)
                return;
            uiItem.OnDown += OnPressed;
            uiItem.OnRelease += OnReleased;
            uiItem.OnClick += OnClicked;
        }

        void OnDisable()
        {
            if (!uiItem)
                return;
            uiItem.OnDown -= OnPressed;
            uiItem.OnRelease -= OnReleased;
            uiItem.OnClick -= OnClicked;
        }

        public void OnPressed()
        {
            transform.localScale = pressedScale;
            if (tint)
                tint.SetColor(new Color(1f, 1f, 1f, 1f));
        }

        public void OnReleased()
        {
            transform.localScale = Vector3.one;
            if (tint)
                tint.SetColor(new Color(1f, 1f, 1f, 0f));
        }

        public void OnClicked()
        {
            GameProgress.GetInstance().MarkCollectedPickup(SavedKey, false);
            InventoryState.GetActive().AddKeys(keyType, 1, true);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && collectSound)
                sounds.PlayClip(collectSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            gameObject.SetActive(false);
        }
    }
}

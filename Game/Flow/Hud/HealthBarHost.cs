using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // Beside a battle character: takes a HealthBar from the pool at start (when the character shows one),
    // binds it and gives it back at stop. Battle phases and world code drive the bar through here; each
    // forwarder does nothing without a bar.
    public class HealthBarHost : MonoBehaviour
    {
        public const string kBarPrefab = "HealthBar";
        public const float kTapDisplaySeconds = 2.0f;
        public const float kMinWidth = 40f;

        public BattleCharacter character;
        public Vector3 offset;
        public float width = 40f;
        public float height = 7f;
        public int style;
        public bool showOnTap = true;
        public Object extraReference;
        HealthBar bar;
        sp2dUIItem tapItem;

        void Awake()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
            if (width < kMinWidth)
                width = kMinWidth;
        }

        void Start()
        {
            if (!character || !character.showsHealthBar)
                return;
            ObjectPool pool = ObjectPool.GetInstance();
            bar = pool ? pool.SpawnAs<HealthBar>(kBarPrefab, false) : null;
            if (!bar)
            {
                Debug.LogError("HealthBarHost on " + name + ": the pool has no " + kBarPrefab);
                return;
            }
            bar.Deactivate();
            bar.SetCharacter(character, offset);
            bar.SetWidth(width);
            bar.SetHeight(height);
            bar.SetStyle(style);
            tapItem = character.GetTouchItem();
            if (tapItem)
                tapItem.OnClick += OnCharacterTapped;
        }

        void OnDestroy() { Stop(); }

        // A character that leaves the field (back to the pool, or with the group it stands in) takes its
        // shown bar with it.
        void OnDisable() { HideBar(); }

        // Gives the bar back; the host's own stop (its destruction) calls it too.
        public void Stop()
        {
            if (bar)
            {
                bar.Unbind();
                ObjectPool.DespawnStatic(bar.gameObject, false);
            }
            bar = null;
            if (tapItem)
                tapItem.OnClick -= OnCharacterTapped;
            tapItem = null;
        }

        public void OnCharacterTapped()
        {
            if (showOnTap && bar)
                bar.ShowFor(kTapDisplaySeconds);
        }

        public void ShowBar()
        {
            if (bar)
                bar.ShowOpaque();
        }

        public void ShowBarFor(float seconds)
        {
            if (bar)
                bar.ShowFor(seconds);
        }

        public void HideBar()
        {
            if (bar)
                bar.Hide();
        }

        public void UpdatePosition()
        {
            if (bar)
                bar.Follow();
        }

        public void SetStyle(int value)
        {
            style = value;
            if (bar)
                bar.SetStyle(value);
        }

        public HealthBar GetBar() { return bar; }

        public Object GetExtraReference() { return extraReference; }
        public void SetExtraReference(Object value) { extraReference = value; }
    }
}

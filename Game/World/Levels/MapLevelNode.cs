using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // One level on a chapter map: its frame and icon, a mark once complete, a marker while it is new and
    // one where the party is now. Unknown or forced-locked levels show the locked look.
    public class MapLevelNode : MonoBehaviour
    {
        public const string kNewMarkerPrefab = "NewLevelMarker";
        public const string kHereMarkerPrefab = "HereMarker";
        public const string kLockedFrameSprite = "node_locked";
        public const string kLockedIconPrefix = "locked_";
        static readonly Vector3 kNewMarkerAt = new Vector3(18f, 15f, 0f);
        static readonly Vector3 kHereMarkerAt = new Vector3(-25f, 20f, 0f);

        public sp2dUIItem button;
        public sp2dBaseSprite frameSprite;
        public sp2dBaseSprite iconSprite;
        public Component completeMark;
        public Level level;
        public string frameSpriteName;
        public string iconSpriteName;
        public LevelRecord record;
        public DualSpriteSortingLayer newMarker;
        public SpriteSortingLayer hereMarker;
        public bool locked;

        void Awake()
        {
            if (!button)
                button = GetComponent<sp2dUIItem>();
            frameSpriteName = SpriteName(frameSprite);
            iconSpriteName = SpriteName(iconSprite);
            if (completeMark)
                completeMark.gameObject.SetActive(false);
            record = GameProgress.GetInstance().GetRecord(level);
        }

        static string SpriteName(sp2dBaseSprite sprite)
        {
            sp2dSpriteDefinition definition = sprite ? sprite.CurrentSprite : null;
            return definition != null ? definition.name : null;
        }

        void OnEnable() { Refresh(); }

        void OnDisable() { ReleaseMarker(); }

        bool Open() { return GameProgress.GetInstance().HasLevel(level) && !locked; }

        // Read again on every refresh: a progress reset replaces the records a node showed.
        public void Refresh()
        {
            GameProgress progress = GameProgress.GetInstance();
            record = progress.GetRecord(level);
            if (Open())
            {
                if (frameSprite && frameSpriteName != null)
                    frameSprite.SetSpriteByName(frameSpriteName);
                if (iconSprite && iconSpriteName != null)
                    iconSprite.SetSpriteByName(iconSpriteName);
                if (button)
                    button.enabled = true;
                if (completeMark)
                    completeMark.gameObject.SetActive(progress.GetCompletion(level) >= 1f);
                float frameX = frameSprite ? frameSprite.GetScale().x : 1f;
                float frameY = frameSprite ? frameSprite.GetScale().y : 1f;
                if (record != null && !record.completed && !newMarker)
                {
                    newMarker = TakeMarker<DualSpriteSortingLayer>(kNewMarkerPrefab, kNewMarkerAt,
                                                                   new Vector3(0.6f * frameX, 0.6f * frameX, 1f));
                    if (newMarker)
                        newMarker.SetLayer(gameObject.layer);
                }
                // Taken once and kept until the node is disabled.
                if (IsCurrent(progress) && !hereMarker)
                {
                    hereMarker = TakeMarker<SpriteSortingLayer>(kHereMarkerPrefab, kHereMarkerAt,
                                                                new Vector3(0.85f * frameX, 0.85f * frameY, 1f));
                    if (hereMarker)
                        hereMarker.SetLayer(gameObject.layer);
                }
                return;
            }
            if (frameSprite)
                frameSprite.SetSpriteByName(kLockedFrameSprite);
            if (iconSprite && iconSpriteName != null)
            {
                int cut = iconSpriteName.IndexOf('_');
                iconSprite.SetSpriteByName(kLockedIconPrefix + (cut >= 0 ? iconSpriteName.Substring(cut + 1) : iconSpriteName));
            }
            if (button)
                button.enabled = false;
            if (completeMark)
                completeMark.gameObject.SetActive(false);
            ReleaseMarker();
        }

        // The current level is this node's level when it carries the same key: a level chosen on the title's
        // map is the title's copy of the level table's entry, and the level's own scene holds another.
        bool IsCurrent(GameProgress progress)
        {
            Level current = progress.GetCurrentLevel();
            return current && level && current.levelKey == level.levelKey;
        }

        T TakeMarker<T>(string prefab, Vector3 at, Vector3 scale) where T : Component
        {
            ObjectPool pool = ObjectPool.GetInstance();
            T marker = pool && pool.HasPrefab(prefab) ? pool.SpawnAs<T>(prefab, true) : null;
            if (!marker)
                return null;
            marker.transform.parent = transform;
            marker.transform.localPosition = at;
            marker.transform.localRotation = Quaternion.identity;
            marker.transform.localScale = scale;
            return marker;
        }

        public void ReleaseMarker()
        {
            if (newMarker)
                ObjectPool.DespawnStatic(newMarker.gameObject, false);
            newMarker = null;
            if (hereMarker)
                ObjectPool.DespawnStatic(hereMarker.gameObject, false);
            hereMarker = null;
        }

        public void SetInteractable(bool flag)
        {
            if (button)
                button.enabled = flag && Open();
        }

        public bool IsLocked() { return locked; }
    }
}

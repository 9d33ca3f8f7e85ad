using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A chapter in the chapter list: locked (black frame, no percentage) until its number is unlocked,
    // then its completion, in gold once complete, and a marker while it holds a level not yet completed.
    public class ChapterButton : MonoBehaviour
    {
        static readonly Vector3 kNewMarkerAt = new Vector3(28f, 30f, 0f);

        public ChapterPage page;
        public sp2dUIItem button;
        public sp2dBaseSprite frameSprite;
        public sp2dTextMesh percentText;
        public Component unlockedObject;
        public DualSpriteSortingLayer newMarker;
        public int chapterNumber;

        void OnEnable() { Refresh(); }

        void OnDisable() { ReleaseMarker(); }

        bool Unlocked() { return GameProgress.GetInstance().IsNumberUnlocked(chapterNumber); }

        public void Refresh()
        {
            if (!Unlocked())
            {
                if (frameSprite)
                    frameSprite.SetColor(Color.black);
                if (unlockedObject)
                    unlockedObject.gameObject.SetActive(false);
                if (button)
                    button.enabled = false;
                if (percentText)
                    percentText.gameObject.SetActive(false);
                return;
            }
            if (frameSprite)
                frameSprite.SetColor(Color.white);
            if (unlockedObject)
                unlockedObject.gameObject.SetActive(true);
            if (button)
                button.enabled = true;
            float c = page ? page.GetCompletion() : 0f;
            if (percentText)
            {
                percentText.gameObject.SetActive(true);
                percentText.SetText(MapColors.Percent(c));
                percentText.SetColor(MapColors.For(c));
            }
            ObjectPool pool = ObjectPool.GetInstance();
            if (page && page.HasOpenLevel() && !newMarker && pool && pool.HasPrefab(MapLevelNode.kNewMarkerPrefab))
            {
                newMarker = pool.SpawnAs<DualSpriteSortingLayer>(MapLevelNode.kNewMarkerPrefab, true);
                if (newMarker)
                {
                    newMarker.SetLayer(gameObject.layer);
                    newMarker.transform.parent = button ? button.transform : transform;
                    newMarker.transform.localPosition = kNewMarkerAt;
                    newMarker.transform.localRotation = Quaternion.identity;
                }
            }
        }

        public void ReleaseMarker()
        {
            if (newMarker)
                ObjectPool.DespawnStatic(newMarker.gameObject, false);
            newMarker = null;
        }

        public void SetInteractable(bool flag)
        {
            if (button)
                button.enabled = flag && Unlocked();
        }
    }
}

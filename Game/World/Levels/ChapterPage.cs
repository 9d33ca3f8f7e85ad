using System;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A chapter's map: its level nodes and the chapter's completion; a tapped node raises LevelChosen.
    public class ChapterPage : MonoBehaviour
    {
        public List<MapLevelNode> nodes = new List<MapLevelNode>();
        public sp2dTextMesh percentText;
        public event Action<Level> LevelChosen;
        readonly List<sp2dUIItem> watched = new List<sp2dUIItem>();

        void OnEnable()
        {
            foreach (MapLevelNode node in nodes)
                if (node && node.button)
                {
                    node.button.OnClickUIItem += OnNodeClicked;
                    watched.Add(node.button);
                }
            ShowCompletion();
        }

        void ShowCompletion()
        {
            float c = GetCompletion();
            if (percentText)
            {
                percentText.SetText(MapColors.Percent(c));
                percentText.SetColor(MapColors.For(c));
            }
        }

        // Shows the progress as it is now (after a reset, say) on a page that stays open.
        public void Refresh()
        {
            foreach (MapLevelNode node in nodes)
                if (node && node.gameObject.activeInHierarchy)
                    node.Refresh();
            ShowCompletion();
        }

        void OnDisable()
        {
            foreach (sp2dUIItem item in watched)
                if (item)
                    item.OnClickUIItem -= OnNodeClicked;
            watched.Clear();
        }

        public void Show() { gameObject.SetActive(true); }

        public void Hide() { gameObject.SetActive(false); }

        public void SetNodesInteractable(bool flag)
        {
            foreach (MapLevelNode node in nodes)
                if (node)
                    node.SetInteractable(flag);
        }

        public void OnNodeClicked(sp2dUIItem item)
        {
            MapLevelNode node = item ? item.GetComponent<MapLevelNode>() : null;
            Action<Level> handlers = LevelChosen;
            if (node && handlers != null)
                handlers(node.level);
        }

        public float GetCompletion()
        {
            if (nodes.Count == 0)
                return 0f;
            GameProgress progress = GameProgress.GetInstance();
            float sum = 0f;
            foreach (MapLevelNode node in nodes)
                if (node)
                    sum += progress.GetCompletion(node.level);
            return Mathf.Clamp01(sum / nodes.Count);
        }

        public bool HasOpenLevel()
        {
            GameProgress progress = GameProgress.GetInstance();
            foreach (MapLevelNode node in nodes)
                if (node && progress.HasLevel(node.level) && !progress.IsLevelCompleted(node.level))
                    return true;
            return false;
        }
    }
}

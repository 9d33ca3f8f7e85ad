using System;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // The badge grid: every badge place of the game in two rows, scrolled sideways, filled where the
    // party owns the badge. A few cell objects are recycled while it scrolls (Refresh binds the cells
    // in view to their places). Selecting a badge shows it in the info panel and marks it seen.
    public class BadgeMenu : MonoBehaviour
    {
        public const string kProgressKey = "badges_unlocked";
        public const string kSelectSound = "badge_select";
        public const string kSelectedState = "Selected";
        public const string kDeselectedState = "Deselected";
        // Units: the grid's own local units.
        public const float kRowStep = -46f;
        const float kScrollLead = 40f;
        const float kLengthTrim = 11f;

        public sp2dUIScrollableArea scrollArea;
        public sp2dUIFrame cellPrefab;
        public BadgeInfoPanel infoPanel;
        public sp2dBaseSprite background; // the panel behind the grid, which tutorials point at
        public GameObject lockedNote; // shown in the grid's place while the badges are not open yet
        public float cellMargin = 22f;
        public bool dirty;
        public float cellWidth;
        public int cellCount;
        public int firstShown = -1;
        public readonly List<BadgeCell> freeCells = new List<BadgeCell>();
        public readonly List<BadgeCell> activeCells = new List<BadgeCell>();
        List<Badge> places;
        Badge selectedBadge;
        BadgeCell selectedCell;
        bool opened;
        bool refreshing;

        public event Action<Badge> BadgeSelected;

        public Badge GetSelectedBadge() { return selectedBadge; }
        public List<BadgeCell> GetActiveCells() { return activeCells; }
        public int GetPlaceCount() { return places != null ? places.Count : 0; }
        public List<Badge> GetPlaces() { return places; }

        public static Vector3 PlacePosition(int index, float cellWidth)
        {
            return new Vector3(Mathf.Floor(index / 2) * cellWidth, index % 2 == 0 ? 0f : kRowStep, 0f);
        }

        public static float ContentLengthFor(int placeCount, float cellWidth)
        {
            return Mathf.Ceil(Mathf.Ceil(placeCount / 2f) * cellWidth) - kLengthTrim;
        }

        public static int CellCountFor(float visibleLength, float cellWidth)
        {
            return cellWidth > 0f ? 2 * Mathf.CeilToInt(visibleLength / cellWidth) + 2 : 0;
        }

        static bool InBattle()
        {
            BattleController controller = BattleController.Instance;
            return controller && controller.InBattle;
        }

        // The party holder lets the badge screen open once the party's saved progress and badges are in.
        static bool PartyReady()
        {
            ExplorationManager party = ExplorationManager.Instance;
            return party && party.IsReady();
        }

        static InventoryState Inventory() { return InventoryState.GetDefault(); }

        void Start()
        {
            if (!cellPrefab || !scrollArea || !scrollArea.contentRoot)
            {
                Debug.LogError("BadgeMenu: " + name + " needs a cell prefab and a scroll area with content");
                return;
            }
            cellPrefab.transform.SetParent(null, false);
            cellPrefab.gameObject.SetActive(false);
            cellWidth = cellPrefab.boundsMax.x - cellPrefab.boundsMin.x + cellMargin;
            cellCount = CellCountFor(scrollArea.VisibleLength, cellWidth);
            for (int i = 0; i < cellCount; ++i)
            {
                GameObject made = Instantiate(cellPrefab.gameObject) as GameObject;
                made.SetActive(true);
                BadgeCell cell = made.GetComponent<BadgeCell>();
                sp2dUIItem item = made.GetComponent<sp2dUIItem>();
                if (item)
                    item.OnClickUIItem += OnCellClicked;
                made.transform.SetParent(scrollArea.contentRoot.transform, false);
                made.transform.localPosition = PlacePosition(i, cellWidth);
                made.SetActive(false);
                if (cell)
                    freeCells.Add(cell);
            }
            Refresh();
            ScrollToFirstOwned();
        }

        void OnEnable()
        {
            bool locked = SaveUtility.GetInt(kProgressKey, 0) == 0;
            // Before the lesson opens the grid a word says so, rather than an empty panel with badges in the bag.
            if (lockedNote)
                lockedNote.SetActive(locked && !InBattle());
            if (InBattle() || locked || !PartyReady())
            {
                if (scrollArea)
                    scrollArea.gameObject.SetActive(false);
                return;
            }
            opened = true;
            if (scrollArea)
            {
                scrollArea.gameObject.SetActive(true);
                scrollArea.OnScroll += OnScrolled;
            }
            Inventory().ItemCountChanged += OnInventoryChanged;
            BuildPlaces();
            Refresh();
            ScrollToFirstOwned();
        }

        void OnDisable()
        {
            if (!opened)
                return;
            opened = false;
            if (scrollArea)
                scrollArea.OnScroll -= OnScrolled;
            Inventory().ItemCountChanged -= OnInventoryChanged;
            HideInfoPanel();
            places = null;
            selectedBadge = null;
            selectedCell = null;
        }

        void BuildPlaces()
        {
            ItemTable table = ItemTable.Instance;
            int count = table ? table.badgeCount : 0;
            places = new List<Badge>(count);
            for (int i = 0; i < count; ++i)
                places.Add(null);
            foreach (Item owned in Inventory().GetBadges())
            {
                Badge badge = owned as Badge;
                if (!badge)
                    continue;
                int at = badge.GetCatalogueIndex();
                if (at >= 0 && at < count)
                    places[at] = badge;
                else
                    Debug.LogError("BadgeMenu: badge " + badge.name + " has no place " + at + " of " + count);
            }
        }

        int FirstOwnedPlace()
        {
            if (places != null)
                for (int i = 0; i < places.Count; ++i)
                    if (places[i])
                        return i;
            return 0;
        }

        void ScrollToFirstOwned()
        {
            if (places == null || !scrollArea || cellWidth <= 0f)
                return;
            float range = scrollArea.ContentLength - scrollArea.VisibleLength;
            scrollArea.Value = range > 0f ? ((FirstOwnedPlace() / 2) * cellWidth - kScrollLead) / range : 0f;
            Refresh();
        }

        void HideInfoPanel()
        {
            if (infoPanel)
                infoPanel.gameObject.SetActive(false);
        }

        void ShowInfoPanel(Badge badge)
        {
            if (!infoPanel)
                return;
            infoPanel.gameObject.SetActive(true);
            infoPanel.ShowBadge(badge);
        }

        void Deselect(BadgeCell cell)
        {
            cell.PlayState(kDeselectedState);
            if (cell.secondBehaviour)
                cell.secondBehaviour.enabled = true;
        }

        void Select(BadgeCell cell)
        {
            if (cell.secondBehaviour)
                cell.secondBehaviour.enabled = false;
            cell.PlayState(kSelectedState);
        }

        void Raise()
        {
            Action<Badge> handlers = BadgeSelected;
            if (handlers != null)
                handlers(selectedBadge);
        }

        public void ClearSelection()
        {
            if (selectedBadge)
            {
                HideInfoPanel();
                selectedBadge = null;
            }
            if (selectedCell)
            {
                Deselect(selectedCell);
                selectedCell = null;
            }
            Raise();
        }

        public void Rebuild()
        {
            BuildPlaces();
            dirty = true;
            Refresh();
        }

        public void SetInteractable(bool enabledNow, bool scroll, bool cells)
        {
            if (scroll && scrollArea)
                scrollArea.enabled = enabledNow;
            if (cells)
                foreach (BadgeCell cell in activeCells)
                    if (cell.input)
                        cell.input.enabled = enabledNow;
        }

        // The area announces a scroll before it moves its content: the offset comes from its new value.
        void OnScrolled(sp2dUIScrollableArea area)
        {
            RefreshAt(area.Value * Mathf.Max(0f, area.ContentLength - area.VisibleLength));
        }

        void OnInventoryChanged(Item item, int count)
        {
            if (!(item is Badge))
                return;
            Rebuild();
            HideInfoPanel();
            selectedBadge = null;
            Raise();
        }

        void Free(BadgeCell cell)
        {
            if (cell == selectedCell)
            {
                Deselect(cell);
                selectedCell = null;
            }
            cell.gameObject.SetActive(false);
            freeCells.Add(cell);
        }

        BadgeCell TakeFree()
        {
            if (freeCells.Count == 0)
                return null;
            BadgeCell cell = freeCells[freeCells.Count - 1];
            freeCells.RemoveAt(freeCells.Count - 1);
            cell.gameObject.SetActive(true);
            return cell;
        }

        public void Refresh()
        {
            if (scrollArea && scrollArea.contentRoot)
                RefreshAt(-scrollArea.contentRoot.transform.localPosition.x);
        }

        // Scrolling moves the content while it refreshes; a refresh it causes is folded into this one.
        void RefreshAt(float offset)
        {
            if (places == null || !scrollArea || !scrollArea.contentRoot || cellWidth <= 0f || refreshing)
                return;
            refreshing = true;
            try
            {
                Lay(offset);
            }
            finally
            {
                refreshing = false;
            }
        }

        void Lay(float offset)
        {
            if (float.IsNaN(offset))
                offset = 0f;
            int count = places.Count;
            int first = Mathf.Clamp(2 * Mathf.FloorToInt(offset / cellWidth), 0, Math.Max(0, count - 1));
            float length = ContentLengthFor(count, cellWidth);
            float visible = scrollArea.VisibleLength;
            if (!Mathf.Approximately(scrollArea.ContentLength, length) || dirty)
            {
                dirty = false;
                if (length < visible)
                {
                    scrollArea.Value = 0f;
                    while (activeCells.Count > 0)
                    {
                        Free(activeCells[activeCells.Count - 1]);
                        activeCells.RemoveAt(activeCells.Count - 1);
                    }
                    firstShown = -1;
                    first = 0;
                }
                scrollArea.ContentLength = length;
                if (length > 0f)
                    scrollArea.Value = Mathf.Approximately(length, visible) ? 0f : offset / (length - visible);
            }
            int end = offset >= 0f ? first + cellCount : 2 * Mathf.CeilToInt((visible + offset) / cellWidth) + 2;
            end = Math.Min(end, count);

            while (activeCells.Count > 0 && firstShown < first)
            {
                Free(activeCells[0]);
                activeCells.RemoveAt(0);
                ++firstShown;
            }
            while (activeCells.Count > 0 && firstShown + activeCells.Count > end)
            {
                Free(activeCells[activeCells.Count - 1]);
                activeCells.RemoveAt(activeCells.Count - 1);
            }
            if (activeCells.Count == 0)
            {
                firstShown = first;
                for (int place = first; place < end; ++place)
                {
                    BadgeCell cell = TakeFree();
                    if (!cell)
                        break;
                    activeCells.Add(cell);
                }
            }
            else
            {
                while (firstShown > first)
                {
                    BadgeCell cell = TakeFree();
                    if (!cell)
                        break;
                    activeCells.Insert(0, cell);
                    --firstShown;
                }
                while (firstShown + activeCells.Count < end)
                {
                    BadgeCell cell = TakeFree();
                    if (!cell)
                        break;
                    activeCells.Add(cell);
                }
            }
            if (activeCells.Count == 0)
                firstShown = -1;
            for (int i = 0; i < activeCells.Count; ++i)
            {
                BadgeCell cell = activeCells[i];
                int place = firstShown + i;
                Badge badge = places[place];
                cell.SetBadge(badge);
                if (badge && badge == selectedBadge)
                {
                    selectedCell = cell;
                    Select(cell);
                }
                else
                {
                    if (cell == selectedCell)
                        selectedCell = null;
                    Deselect(cell);
                }
                cell.transform.localPosition = PlacePosition(place, cellWidth);
            }
        }

        public void OnCellClicked(sp2dUIItem item)
        {
            BadgeCell cell = item ? item.GetComponent<BadgeCell>() : null;
            if (!cell)
                return;
            if (selectedCell)
                Deselect(selectedCell);
            selectedCell = cell;
            Badge badge = cell.GetBadge();
            if (badge != selectedBadge)
            {
                selectedBadge = badge;
                if (badge)
                {
                    ShowInfoPanel(badge);
                    SoundManager sound = SoundManager.GetInstance();
                    if (sound)
                        sound.PlayClipByName(kSelectSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
                    Inventory().MarkItemSeen(badge, true);
                    if (cell.newMarker)
                        cell.newMarker.SetActive(false);
                }
                else
                {
                    HideInfoPanel();
                }
                Select(cell);
            }
            else
            {
                // A second tap on the selected badge lets go of it.
                Deselect(cell);
                selectedCell = null;
                selectedBadge = null;
                HideInfoPanel();
            }
            Raise();
        }
    }
}

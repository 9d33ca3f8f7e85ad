using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class ChapterMapTests : WorldSaveFixture
    {
        ObjectPool pool;

        [SetUp]
        public void MakePool()
        {
            pool = Make("Pool").AddComponent<ObjectPool>();
            foreach (string name in new[] { MapLevelNode.kHereMarkerPrefab, MapLevelNode.kNewMarkerPrefab })
            {
                GameObject prefab = Make(name);
                prefab.SetActive(false);
                if (name == MapLevelNode.kHereMarkerPrefab)
                    prefab.AddComponent<SpriteSortingLayer>();
                else
                    prefab.AddComponent<DualSpriteSortingLayer>();
                pool.Preload(prefab, 2);
            }
        }

        [TearDown]
        public void DropPooled()
        {
            foreach (Transform left in Object.FindObjectsOfType<Transform>())
                if (left && left.parent == null && left.name.StartsWith(MapLevelNode.kHereMarkerPrefab))
                    Object.DestroyImmediate(left.gameObject);
        }

        MapLevelNode MakeNode(Transform parent, Level level)
        {
            GameObject holder = Make("Node " + (level ? level.levelKey : "none"), parent);
            holder.SetActive(false);
            MapLevelNode node = holder.AddComponent<MapLevelNode>();
            node.button = holder.AddComponent<sp2dUIItem>();
            node.level = level;
            holder.SetActive(true);
            return node;
        }

        ChapterPage MakePage(params Level[] levels)
        {
            GameObject holder = Make("Page");
            holder.SetActive(false);
            ChapterPage page = holder.AddComponent<ChapterPage>();
            page.percentText = Make("Percent", holder.transform).AddComponent<sp2dTextMesh>();
            foreach (Level level in levels)
                page.nodes.Add(MakeNode(holder.transform, level));
            holder.SetActive(true);
            return page;
        }

        ChapterButton MakeButton(ChapterPage page, int number)
        {
            GameObject holder = Make("Chapter " + number);
            holder.SetActive(false);
            ChapterButton button = holder.AddComponent<ChapterButton>();
            button.page = page;
            button.chapterNumber = number;
            button.button = holder.AddComponent<sp2dUIItem>();
            button.percentText = Make("Percent", holder.transform).AddComponent<sp2dTextMesh>();
            holder.SetActive(true);
            return button;
        }

        [Test]
        public void ALockedChapterStaysDisabledWhenButtonsAreEnabled()
        {
            ChapterButton locked = MakeButton(MakePage(), 5);
            Assert.IsFalse(locked.percentText.gameObject.activeSelf, "no percentage");
            locked.SetInteractable(true);
            Assert.IsFalse(locked.button.enabled);
            Progress.UnlockNumber(5, false);
            locked.SetInteractable(true);
            Assert.IsTrue(locked.button.enabled);
        }

        [Test]
        public void AChapterWhoseLevelsAreAllDoneShowsOneHundredInGold()
        {
            Level a = MakeLevel("a", 0, 0), b = MakeLevel("b", 0, 0);
            foreach (Level level in new[] { a, b })
            {
                Progress.AddLevel(level, false);
                Progress.SetCurrentLevel(level);
                Progress.MarkLevelCompleted(level, false);
            }
            Assume.That(Progress.GetCompletion(a), Is.EqualTo(1f));
            ChapterPage page = MakePage(a, b);
            Assert.AreEqual("100%", page.percentText.GetText());
            Assert.AreEqual(new Color(251f / 255f, 185f / 255f, 23f / 255f, 1f), page.percentText.GetColor());
            Progress.UnlockNumber(2, false);
            ChapterButton button = MakeButton(page, 2);
            Assert.AreEqual("100%", button.percentText.GetText());
            Assert.IsFalse(page.HasOpenLevel());
        }

        [Test]
        public void TheHereMarkerIsTakenOnceAndReturnedOnDisable()
        {
            Level here = MakeLevel("here");
            Progress.AddLevel(here, false);
            Progress.SetCurrentLevel(here);
            MapLevelNode node = MakeNode(null, here);
            SpriteSortingLayer marker = node.hereMarker;
            Assert.IsNotNull(marker);
            node.Refresh();
            node.Refresh();
            Assert.AreSame(marker, node.hereMarker);
            Assert.AreEqual(1, node.GetComponentsInChildren<SpriteSortingLayer>(true).Length);
            node.gameObject.SetActive(false);
            Assert.IsNull(node.hereMarker);
            Frames.Run(2, 0.05f);
            Assert.IsFalse(marker.gameObject.activeSelf);
            Assert.AreNotSame(node.transform, marker.transform.parent, "back in the pool");
        }

        // Each scene holds its own copy of the level table: the level chosen on the title's map is not the
        // object a level's own map names, but it is the same level.
        [Test]
        public void TheHereMarkerStandsOnTheCurrentLevelNamedByAnotherCopyOfIt()
        {
            Level chosen = MakeLevel("hall"), other = MakeLevel("market");
            Progress.AddLevel(chosen, false);
            Progress.AddLevel(other, false);
            Progress.SetCurrentLevel(chosen);
            MapLevelNode here = MakeNode(null, MakeLevel("hall"));
            MapLevelNode elsewhere = MakeNode(null, MakeLevel("market"));
            Assert.IsNotNull(here.hereMarker);
            Assert.AreSame(here.transform, here.hereMarker.transform.parent);
            Assert.IsNull(elsewhere.hereMarker);
        }

        [Test]
        public void APathToAnUnknownLevelIsFaint()
        {
            Level known = MakeLevel("known"), unknown = MakeLevel("unknown");
            Progress.AddLevel(known, false);
            GameObject holder = Make("Path");
            holder.SetActive(false);
            MapPath path = holder.AddComponent<MapPath>();
            path.fromNode = MakeNode(null, known);
            path.toNode = MakeNode(null, unknown);
            GameObject dot = Make("Dot", holder.transform);
            dot.AddComponent<MeshFilter>();
            dot.AddComponent("MeshRenderer");
            path.dots.Add(dot.AddComponent<sp2dSprite>());
            holder.SetActive(true);
            Assert.IsTrue(dot.activeSelf);
            Assert.AreEqual(MapPath.kFaintAlpha, path.dots[0].GetColor().a, 1e-6f);
            Assert.IsFalse(path.toNode.button.enabled, "an unknown level cannot be chosen");
        }

        // A closed popup with chapters 1 and 3, both unlocked, and its three buttons.
        PopupPanel MakePopup(out ChapterPage third)
        {
            GameObject holder = Make("Popup");
            holder.SetActive(false);
            PopupPanel popup = holder.AddComponent<PopupPanel>();
            popup.closeButton = Make("Close", holder.transform).AddComponent<sp2dUIItem>();
            popup.cancelButton = Make("Cancel", holder.transform).AddComponent<sp2dUIItem>();
            popup.backButton = Make("Back", holder.transform).AddComponent<sp2dUIItem>();
            third = null;
            foreach (int number in new[] { 1, 3 })
            {
                Progress.UnlockNumber(number, false);
                ChapterPage page = MakePage(MakeLevel("level" + number));
                page.Hide();
                ChapterButton button = MakeButton(page, number);
                button.transform.parent = holder.transform;
                popup.chapterButtons.Add(button);
                if (number == 3)
                    third = page;
            }
            return popup;
        }

        [Test]
        public void OpeningOnAChapterShowsItsPageWithTheChapterButtonsOff()
        {
            ChapterPage third;
            PopupPanel popup = MakePopup(out third);
            popup.Open(true, 3);
            Frames.Run(2, 0.05f);
            Assert.AreSame(third, popup.currentPage);
            Assert.IsTrue(third.gameObject.activeSelf);
            foreach (ChapterButton chapter in popup.chapterButtons)
                Assert.IsFalse(chapter.button.enabled, chapter.name);
            Assert.IsTrue(popup.backButton.gameObject.activeSelf);
            popup.Open(false, 1);
            Assert.IsTrue(popup.closable, "an open popup ignores Open");
        }

        // A reset made while the map stays open (the settings in front of it) shows on it at once: no
        // percentage left, no complete mark, and the chapter buttons under the map still off.
        [Test]
        public void ARefreshAfterAResetShowsTheOpenMapAtZero()
        {
            ChapterPage third;
            PopupPanel popup = MakePopup(out third);
            MapLevelNode node = third.nodes[0];
            node.completeMark = Make("Complete mark", node.transform).transform;
            Progress.AddLevel(node.level, false);
            Progress.SetCurrentLevel(node.level);
            Progress.MarkLevelCompleted(node.level, false);
            popup.Open(true, 3);
            Frames.Run(2, 0.05f);
            Assume.That(third.percentText.GetText(), Is.EqualTo("100%"));
            Assume.That(node.completeMark.gameObject.activeSelf, Is.True);
            Progress.Reset();
            popup.Refresh();
            Assert.AreEqual("0%", third.percentText.GetText());
            Assert.IsFalse(node.completeMark.gameObject.activeSelf, "the mark went with the progress");
            foreach (ChapterButton chapter in popup.chapterButtons)
                Assert.IsFalse(chapter.button.enabled, chapter.name + " stays off under the map");
        }

        [TestCase(true, 1, "null")]
        [TestCase(false, 1, "")]
        public void CloseReportsNoLevelAndCancelReportsNothing(bool close, int closedCount, string results)
        {
            ChapterPage third;
            PopupPanel popup = MakePopup(out third);
            var seen = new System.Collections.Generic.List<string>();
            int closed = 0;
            popup.ResultChosen += level => seen.Add(level ? level.levelKey : "null");
            popup.Closed += () => closed++;
            popup.Open(true, 0);
            Frames.Run(2, 0.05f);
            Assert.IsTrue(popup.chapterButtons[0].button.enabled, "the chapter list");
            if (close)
                popup.OnCloseClicked();
            else
                popup.OnCancelClicked();
            Frames.Run(2, 0.05f);
            Assert.AreEqual(results, string.Join(",", seen.ToArray()));
            Assert.AreEqual(closedCount, closed);
            Assert.IsFalse(popup.gameObject.activeSelf);
            Assert.AreEqual(0, popup.openPageNumber);
        }

        [Test]
        public void ALevelChosenOnAPageIsTheResult()
        {
            ChapterPage third;
            PopupPanel popup = MakePopup(out third);
            Level chosen = null;
            popup.ResultChosen += level => chosen = level;
            popup.Open(true, 3);
            Frames.Run(2, 0.05f);
            third.OnNodeClicked(third.nodes[0].button);
            Assert.AreSame(third.nodes[0].level, chosen);
        }
    }
}

using System;
using System.Collections;
using System.IO;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;
using World;
using CharacterBadge = Flow.CharacterBadge;

namespace NorvoTests
{
    [TestFixture]
    public class SceneComponentTests : PresentationFixture
    {
        const float kTolerance = 1e-4f;
        string folder;

        [SetUp]
        public void StartFromAnEmptySave()
        {
            folder = Path.Combine(Path.GetTempPath(), "PresentationTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            ExplorationFlags.sequenceRunning = false;
            Level level = Keep(ScriptableObject.CreateInstance<Level>());
            level.levelKey = "presentation";
            GameProgress.GetInstance().AddLevel(level, false);
            GameProgress.GetInstance().SetCurrentLevel(level);
        }

        [TearDown]
        public void DropTheSave()
        {
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            ExplorationFlags.sequenceRunning = false;
            Directory.Delete(folder, true);
        }

        TextWidthFitter MakeFitter(string text)
        {
            sp2dTextMesh mesh = MakeTextMesh(MakeFont(), text);
            mesh.gameObject.SetActive(false);
            var fitter = mesh.gameObject.AddComponent<TextWidthFitter>();
            mesh.gameObject.SetActive(true);
            return fitter;
        }

        [Test]
        public void TheFitterShrinksOnlyChangedTexts()
        {
            TextWidthFitter fitter = MakeFitter("ABCDEFGH");
            Step(1);
            Assert.AreEqual(1f, fitter.textMesh.GetScale().x, "80 units fit");
            fitter.textMesh.SetText("ABCDEFGHIJKLMNO");
            Step(1);
            Assert.AreEqual(2f / 3f, fitter.textMesh.GetScale().x, kTolerance);
            fitter.maximumWidth = 50f;
            fitter.textMesh.SetText("ABCDEFGHIJKLMNO");
            Step(1);
            Assert.AreEqual(2f / 3f, fitter.textMesh.GetScale().x, kTolerance, "the same text is not refitted");
            fitter.textMesh.SetScale(Vector3.one);
            Step(1);
            Assert.AreEqual(1f / 3f, fitter.textMesh.GetScale().x, kTolerance, "a changed scale is");
        }

        [Test]
        public void TheFitterCatchesChangesMadeWhileItWasOff()
        {
            TextWidthFitter fitter = MakeFitter("ABCDEFGH");
            Step(1);
            fitter.enabled = false;
            fitter.textMesh.SetText("ABCDEFGHIJKLMNO");
            Step(1);
            Assert.AreEqual(1f, fitter.textMesh.GetScale().x, "a disabled fitter leaves the text alone");
            fitter.enabled = true;
            Step(1);
            Assert.AreEqual(2f / 3f, fitter.textMesh.GetScale().x, kTolerance, "enabled again, it refits");
            fitter.textMesh.SetText("ABCDEFGHIJ");
            Step(1);
            Assert.AreEqual(1f, fitter.textMesh.GetScale().x, kTolerance, "and keeps following its text");
        }

        [Test]
        public void AFitTakesTheTextMeshOfItsOwnObjectAndFollowsIt()
        {
            sp2dTextMesh own = MakeTextMesh(MakeFont(), "ABCDEFGH");
            sp2dTextMesh other = MakeTextMesh(MakeFont(), "ABCDEFGH");
            own.gameObject.SetActive(false);
            var fitter = own.gameObject.AddComponent<TextWidthFitter>();
            fitter.textMesh = other;
            own.gameObject.SetActive(true);
            Step(1);
            fitter.Fit();
            Assert.AreSame(own, fitter.textMesh);
            own.SetText("ABCDEFGHIJKLMNO");
            other.SetText("ABCDEFGHIJKLMNOPQRST");
            Step(1);
            Assert.AreEqual(2f / 3f, own.GetScale().x, kTolerance, "the own mesh refits after its change");
            Assert.AreEqual(1f, other.GetScale().x, "the mesh set before is no longer fitted");
        }

        [TestCase(false, 4, true, true, 5f, 3.75f)]
        [TestCase(false, 4, false, true, 2f, 3.75f)]
        [TestCase(true, 4, false, false, 20f, 15f)]
        public void ScreenFitSpriteFollowsTheVisibleRectangle(bool nineSlice, int divisor, bool width, bool height,
                                                             float x, float y)
        {
            GameCamera camera = Make("Camera").AddComponent<GameCamera>();
            camera.screenExtents = new Rect(0, 0, 20, 15);
            sp2dSpriteCollectionData collection = MakeCollection("Back", "Back");
            sp2dBaseSprite sprite = nineSlice ? (sp2dBaseSprite)MakeSprite<sp2dNineSliceSprite>("Back", collection)
                                              : MakeSprite<sp2dSprite>("Back", collection);
            sprite.SetScale(new Vector3(2, 2, 7));
            sprite.gameObject.SetActive(false);
            var fit = sprite.gameObject.AddComponent<ScreenFitSprite>();
            fit.gameCamera = camera;
            fit.divisor = divisor;
            fit.fitWidth = width;
            fit.fitHeight = height;
            sprite.gameObject.SetActive(true);
            Step(1);
            if (nineSlice)
                Assert.AreEqual(new Vector2(x, y), ((sp2dNineSliceSprite)sprite).Dimensions);
            else
                Assert.AreEqual(new Vector3(x, y, 7), sprite.GetScale());
        }

        // A zoom halves the view after the start: the sprite follows on the next frame, and stays put while the
        // view keeps its size.
        [Test]
        public void ScreenFitSpriteFollowsTheViewWhenItsSizeChanges()
        {
            GameCamera camera = Make("Camera").AddComponent<GameCamera>();
            camera.screenExtents = new Rect(0, 0, 20, 15);
            sp2dSprite sprite = MakeSprite<sp2dSprite>("Back", MakeCollection("Back", "Back"));
            var fit = sprite.gameObject.AddComponent<ScreenFitSprite>();
            fit.gameCamera = camera;
            fit.divisor = 1;
            Step(1);
            Assert.AreEqual(new Vector3(20, 15, 1), sprite.GetScale());
            camera.screenExtents = new Rect(5, 3.75f, 10, 7.5f);
            Step(1);
            Assert.AreEqual(new Vector3(10, 7.5f, 1), sprite.GetScale());
            sprite.SetScale(new Vector3(3, 3, 1));
            Step(1);
            Assert.AreEqual(new Vector3(3, 3, 1), sprite.GetScale());
        }

        Toast MakeToast()
        {
            GameObject holder = Make("Toast");
            var toast = holder.AddComponent<Toast>();
            holder.SetActive(false);
            sp2dBitmapFont font = MakeFont();
            toast.title = MakeTextMesh(font, "", holder.transform);
            toast.description = MakeTextMesh(font, "", holder.transform);
            toast.displayTime = 3f;
            return toast;
        }

        [Test]
        public void ShowingTheToastTwiceRestartsItWithTheNewTexts()
        {
            Toast toast = MakeToast();
            Assert.AreSame(toast, Toast.GetInstance());
            Toast.Show(new AchievementData("", "first title", "first text", ""));
            Step(1);
            Assert.IsTrue(toast.gameObject.activeSelf);
            Assert.AreEqual("FIRST TITLE", toast.title.GetText());
            Assert.Greater(toast.transform.localPosition.y, 0f, "sliding in from above");
            Wait(0.3f);
            Assert.AreEqual(Vector3.zero, toast.transform.localPosition);

            Wait(2f);
            Toast.Show(new AchievementData("", "second", "second text", ""));
            Assert.AreEqual("SECOND", toast.title.GetText());
            Assert.AreEqual("second text", toast.description.GetText());
            Step(1);
            Assert.Greater(toast.transform.localPosition.y, 32f, "the slide starts again from 64 above");
            Wait(2f);
            Assert.IsTrue(toast.gameObject.activeSelf, "past the first show's end: restarted");
            Wait(1.35f);
            Assert.Greater(toast.transform.localPosition.y, 0f, "sliding back up after its 3 s");
            Wait(0.35f);
            Assert.IsFalse(toast.gameObject.activeSelf);
        }

        [Test]
        public void TheToastStaysItsTimeAndSlidesWhileTheGameIsPaused()
        {
            Toast toast = MakeToast();
            Time.timeScale = 0f;
            try
            {
                Toast.Show(new AchievementData("", "paused", "", ""));
                Wait(0.35f);
                Assert.AreEqual(Vector3.zero, toast.transform.localPosition, "slid in");
                Wait(2.8f);
                Assert.AreEqual(Vector3.zero, toast.transform.localPosition, "still shown");
                Wait(0.5f);
                Assert.IsFalse(toast.gameObject.activeSelf, "slid out and hidden after 3 s of real time");
                Assert.IsFalse(toast.IsShowing());
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }

        [Test]
        public void AnAchievementUnlockedWhileTheToastShowsWaitsForTheFirstToEnd()
        {
            Toast toast = MakeToast();
            SocialSystem.ResetForTests(null);
            PlayerPrefs.DeleteAll();
            string first = AchievementTable.Build()[0].text0, second = AchievementTable.Build()[1].text0;
            SocialSystem.ShowAchievementNotice += id => Toast.Show(SocialSystem.GetAchievementData(id));
            try
            {
                SocialSystem.UnlockAchievement(first);
                Wait(1f);
                SocialSystem.UnlockAchievement(second);
                Step(1);
                Assert.AreEqual(first, toast.GetShown().text0, "the first banner stays");
                Wait(2f);
                Assert.AreEqual(first, toast.GetShown().text0, "still its 3 s");
                Wait(1f); // past its slide in, 3 s and slide out
                Assert.AreEqual(second, toast.GetShown().text0);
                Assert.IsTrue(toast.gameObject.activeSelf);
                Wait(4f);
                Assert.IsFalse(toast.gameObject.activeSelf, "nothing left to show");
                Assert.AreEqual(0, SocialSystem.PendingNoticeCount);
            }
            finally
            {
                SocialSystem.ResetForTests(null);
                PlayerPrefs.DeleteAll();
            }
        }

        // A linked object whose sequence takes a second and is done after it (unless it jams).
        class Chest : WorldObject
        {
            public bool done;
            public bool jams;
            public override bool IsDone() { return done; }

            public override IEnumerator RunSequence()
            {
                yield return new WaitForSeconds(1f);
                done = !jams;
            }
        }

        TapSequenceTrigger MakeTrigger(string key, Chest chest)
        {
            GameObject holder = Make("Trigger " + key);
            holder.SetActive(false);
            var trigger = holder.AddComponent<TapSequenceTrigger>();
            trigger.progressKey = key;
            trigger.uiItem = holder.AddComponent<sp2dUIItem>();
            Make("Sparkle", holder.transform).AddComponent<sp2dSpriteAnimator>();
            trigger.linkedObjects.Add(chest);
            holder.SetActive(true);
            return trigger;
        }

        [Test]
        public void AFlaggedTriggerStartsDisabledWithItsChildrenHidden()
        {
            GameProgress.GetInstance().MarkDoneEvent("opened", false);
            TapSequenceTrigger trigger = MakeTrigger("opened", Make("Chest").AddComponent<Chest>());
            Step(1);
            Assert.IsFalse(trigger.uiItem.enabled);
            Assert.IsFalse(trigger.GetChildAnimators()[0].gameObject.activeSelf);
        }

        [Test]
        public void APressRunsTheSequenceOnceAndBlocksOtherTriggersMeanwhile()
        {
            Chest chest = Make("Chest").AddComponent<Chest>();
            Chest other = Make("Other").AddComponent<Chest>();
            TapSequenceTrigger trigger = MakeTrigger("chest", chest);
            TapSequenceTrigger second = MakeTrigger("other", other);
            Step(1);
            Assert.IsTrue(trigger.uiItem.enabled);
            trigger.uiItem.EmulateClick();
            Assert.IsTrue(ExplorationFlags.sequenceRunning);
            Assert.IsFalse(trigger.uiItem.enabled);
            second.uiItem.EmulateClick();
            Wait(1.2f);
            Assert.IsTrue(chest.done);
            Assert.IsFalse(other.done, "pressed while the first ran: ignored");
            Assert.IsFalse(ExplorationFlags.sequenceRunning);
            Assert.IsTrue(GameProgress.GetInstance().IsDoneEvent("chest"));
            Assert.IsFalse(trigger.GetChildAnimators()[0].gameObject.activeSelf, "done: the children stay hidden");
        }

        [Test]
        public void ThePressRunsTheLinkedSequencesInTurnPassingOverDoneOnes()
        {
            Chest first = Make("First").AddComponent<Chest>();
            Chest opened = Make("Opened").AddComponent<Chest>();
            opened.done = true;
            Chest last = Make("Last").AddComponent<Chest>();
            TapSequenceTrigger trigger = MakeTrigger("chests", first);
            trigger.linkedObjects.Add(opened);
            trigger.linkedObjects.Add(last);
            Step(1);
            trigger.uiItem.EmulateClick();
            Wait(1.2f);
            Assert.IsTrue(first.done);
            Assert.IsFalse(last.done, "waits for the first to end");
            Wait(1f);
            Assert.IsTrue(last.done, "the done one took no time");
            Assert.IsFalse(ExplorationFlags.sequenceRunning);
            Assert.IsTrue(GameProgress.GetInstance().IsDoneEvent("chests"));
        }

        [Test]
        public void ADoneTriggerDoesNotStartAndOneSwitchedOffMidSequenceFreesTheNextTap()
        {
            Chest opened = Make("Opened").AddComponent<Chest>();
            opened.done = true;
            TapSequenceTrigger done = MakeTrigger("opened", opened);
            Chest chest = Make("Chest").AddComponent<Chest>();
            TapSequenceTrigger trigger = MakeTrigger("chest", chest);
            Step(1);
            done.TryRun();
            Assert.IsFalse(ExplorationFlags.sequenceRunning, "every step done: nothing starts");

            trigger.uiItem.EmulateClick();
            Assert.IsTrue(trigger.IsRunning());
            trigger.gameObject.SetActive(false);
            Assert.IsFalse(ExplorationFlags.sequenceRunning, "the stopped sequence let go of the flag");
            Assert.IsFalse(trigger.IsRunning());
            Assert.IsTrue(trigger.uiItem.enabled);
            trigger.gameObject.SetActive(true);
            trigger.uiItem.EmulateClick();
            Wait(1.2f);
            Assert.IsTrue(chest.done, "a later tap runs the sequence");
            Assert.IsFalse(ExplorationFlags.sequenceRunning);
        }

        [Test]
        public void ASequenceThatLeavesAStepUndoneIsNotSavedAndCanBeTappedAgain()
        {
            Chest chest = Make("Chest").AddComponent<Chest>();
            chest.jams = true;
            TapSequenceTrigger trigger = MakeTrigger("jammed", chest);
            Step(1);
            trigger.uiItem.EmulateClick();
            Wait(1.2f);
            Assert.IsFalse(GameProgress.GetInstance().IsDoneEvent("jammed"), "not saved as done");
            Assert.IsTrue(trigger.uiItem.enabled);
            Assert.IsTrue(trigger.GetChildAnimators()[0].gameObject.activeSelf, "it shows it waits again");
            Assert.IsFalse(ExplorationFlags.sequenceRunning);
            chest.jams = false;
            trigger.uiItem.EmulateClick();
            Wait(1.2f);
            Assert.IsTrue(GameProgress.GetInstance().IsDoneEvent("jammed"));
            Assert.IsFalse(trigger.uiItem.enabled, "everything done: the trigger rests");
        }

        [Test]
        public void EachStepRunsWithInputBlockedAndASequenceSwitchedOffMidStepGivesInputBack()
        {
            var blocker = Make("Blocker").AddComponent<InputBlocker>();
            var input = Make("Pan").AddComponent<sp2dUIItem>();
            blocker.inputObjects.Add(input);
            Chest chest = Make("Chest").AddComponent<Chest>();
            Chest other = Make("Other").AddComponent<Chest>();
            TapSequenceTrigger trigger = MakeTrigger("chest", chest);
            TapSequenceTrigger second = MakeTrigger("other", other);
            Step(1);
            trigger.uiItem.EmulateClick();
            Step(1);
            Assert.IsTrue(blocker.IsBlocked(), "the step runs with input blocked");
            Assert.IsFalse(input.enabled);
            Wait(1.2f);
            Assert.IsTrue(chest.done);
            Assert.IsFalse(blocker.IsBlocked(), "the step ended: input is back");
            Assert.IsTrue(input.enabled);

            second.uiItem.EmulateClick();
            Step(1);
            Assert.IsTrue(blocker.IsBlocked());
            second.gameObject.SetActive(false);
            Assert.IsFalse(blocker.IsBlocked(), "switched off mid-step: the block goes with it");
            Assert.IsTrue(input.enabled);
        }

        CharacterBadge MakeBadge(out sp2dBaseSprite tinted)
        {
            sp2dSpriteCollectionData collection = MakeCollection("Badge", "Ring", "BadgeNameHero", "BadgeNameSage",
                                                                 "BadgeNameWarden");
            GameObject holder = Make("Badge");
            holder.SetActive(false);
            holder.AddComponent<Sortable>();
            var badge = holder.AddComponent<CharacterBadge>();
            badge.animatedSprite = tinted = MakeSprite<sp2dSprite>("Ring", collection, holder.transform);
            badge.nameSprite = MakeSprite<sp2dSprite>("Name", collection, holder.transform);
            badge.firstExtra = Make("First", holder.transform);
            badge.secondExtra = Make("Second", holder.transform);
            holder.SetActive(true);
            return badge;
        }

        PlayerCharacter MakeMember(Character character)
        {
            BattleCharacter combatant = MakeHero(character.ToString());
            PlayerCharacter member = combatant.gameObject.AddComponent<PlayerCharacter>();
            member.character = character;
            member.combatant = combatant;
            return member;
        }

        [Test]
        public void ABadgeIsTintedAndNamedPerCharacterAndRegisteredWithTheHud()
        {
            BattleHud hud = Make("Hud").AddComponent<BattleHud>();
            controller.SetHud(hud);
            sp2dBaseSprite ring;
            CharacterBadge badge = MakeBadge(out ring);
            badge.SetCharacter(MakeMember(Character.Warden));
            Assert.AreEqual(new Color(222f / 255f, 178f / 255f, 1f, 1f), ring.GetColor());
            Assert.AreEqual("BadgeNameWarden", badge.nameSprite.CurrentSprite.name);
            Assert.IsTrue(badge.nameSprite.gameObject.activeSelf);
            Assert.IsFalse(badge.secondExtra.activeSelf);
            CollectionAssert.AreEqual(new[] {badge.GetComponent<Sortable>()}, hud.registeredSortables);

            badge.SetCharacter(MakeMember(Character.Hero));
            Assert.IsFalse(badge.nameSprite.gameObject.activeSelf);
            Assert.IsTrue(badge.secondExtra.activeSelf);
            Assert.AreEqual(1, hud.registeredSortables.Count, "registered once");

            badge.gameObject.SetActive(false);
            CollectionAssert.IsEmpty(hud.registeredSortables);
            Assert.IsNull(badge.GetCharacter());
        }

        [Test]
        public void ACharacterOutsideOneToThreeGetsNoTintWithAnError()
        {
            sp2dBaseSprite ring;
            CharacterBadge badge = MakeBadge(out ring);
            LogCapture.Start();
            badge.SetCharacter(MakeMember(Character.Rogue));
            StringAssert.Contains("no badge colour", LogCapture.Stop());
            Assert.AreEqual(Color.white, ring.GetColor());
            Assert.AreEqual("Ring", badge.nameSprite.CurrentSprite.name, "no sprite switch");
        }

        // A pooled target badge: its ring sprite and the animator that plays it.
        TargetBadge SpawnTargetBadge(out ObjectPool pool)
        {
            sp2dSpriteCollectionData collection = MakeCollection("Target", "Ring");
            GameObject prefab = Make("Target Badge");
            prefab.SetActive(false);
            prefab.AddComponent<Sortable>();
            var template = prefab.AddComponent<TargetBadge>();
            template.animatedSprite = MakeSprite<sp2dSprite>("Ring", collection, prefab.transform);
            template.animator = template.animatedSprite.gameObject.AddComponent<sp2dSpriteAnimator>();
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);
            return pool.SpawnAs<TargetBadge>("Target Badge", true);
        }

        [Test]
        public void ATargetBadgeSortsWithItsTargetUntaintedAndLeavesWhenHidden()
        {
            BattleHud hud = Make("Hud").AddComponent<BattleHud>();
            controller.SetHud(hud);
            ObjectPool pool;
            TargetBadge badge = SpawnTargetBadge(out pool);
            BattleCharacter target = MakeHero("Target");
            target.animation.sortingOrder = 7;
            badge.SetTarget(target);
            badge.SetTarget(target);
            Sortable sortable = badge.GetComponent<Sortable>();
            Assert.AreEqual(7, sortable.GetSortingOrder());
            CollectionAssert.AreEqual(new[] { sortable }, hud.registeredSortables, "registered once");
            Assert.AreEqual(Color.white, badge.animatedSprite.GetColor(), "a target badge is never tinted");
            badge.gameObject.SetActive(false);
            CollectionAssert.IsEmpty(hud.registeredSortables);
            Assert.IsNull(badge.GetTarget());
        }

        [Test]
        public void ATargetBadgeGoesBackToThePoolOnceItsClipHasPlayed()
        {
            ObjectPool pool;
            TargetBadge badge = SpawnTargetBadge(out pool);
            Assert.IsTrue(badge.animatedSprite.gameObject.activeSelf, "shown on enable");
            badge.animator.ClipCompleted(badge.animator, null);
            Assert.IsFalse(badge.animatedSprite.gameObject.activeSelf);
            Step(2);
            Assert.IsFalse(badge.gameObject.activeSelf, "returned to the pool");
            Assert.IsNull(badge.animator.ClipCompleted, "no handler left behind");
            Assert.AreSame(badge, pool.SpawnAs<TargetBadge>("Target Badge", true), "the same badge is reused");
            Assert.IsTrue(badge.animatedSprite.gameObject.activeSelf);
        }

        [Test]
        public void VerticalOffsetLiftsItsObjectOnce()
        {
            GameObject holder = Make("Lifted");
            holder.transform.position = new Vector3(1, 2, 3);
            holder.AddComponent<VerticalOffset>().offset = 5f;
            Step(2);
            Assert.AreEqual(new Vector3(1, 7, 3), holder.transform.position);
        }
    }
}

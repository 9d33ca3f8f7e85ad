using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Flags, the canvas-group walk and how each transition shows a state.
    [TestFixture]
    public class WidgetStateTests : WidgetFixture
    {
        [Test]
        public void UnderAGroupThatIsNotInteractableAnActiveWidgetShowsUnavailable()
        {
            GameObject panel = Make("Panel", canvas.transform);
            panel.AddComponent<RectTransform>();
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0, panel.transform);
            panel.AddComponent<CanvasGroup>().interactable = false;
            Frames.Run(5, kFrame);
            Assert.IsFalse(widget.CanInteract());
            Assert.AreEqual(VisualState.Unavailable, widget.shown[widget.shown.Count - 1]);
            Assert.AreEqual(ColorBlock.defaults.unavailableColor, widget.visualTarget.canvasRenderer.GetColor());
        }

        [Test]
        public void AGroupThatIgnoresParentGroupsEndsTheWalk()
        {
            GameObject outer = Make("Outer", canvas.transform);
            outer.AddComponent<RectTransform>();
            GameObject inner = Make("Inner", outer.transform);
            inner.AddComponent<RectTransform>();
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0, inner.transform);
            outer.AddComponent<CanvasGroup>().interactable = false;
            Assert.IsFalse(widget.CanInteract(), "the outer group alone blocks");
            inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
            Assert.IsTrue(widget.CanInteract(), "the walk ends at the inner group");
        }

        [Test]
        public void PressesAndReleasesWithAnotherButtonChangeNoFlag()
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            widget.OnPointerEntered(Pointer(PointerButton.Left));
            widget.OnPointerPressed(Pointer(PointerButton.Right));
            Assert.IsFalse(widget.isHeld);
            widget.OnPointerPressed(Pointer(PointerButton.Left));
            Assert.IsTrue(widget.isHeld);
            widget.OnPointerReleased(Pointer(PointerButton.Middle));
            Assert.IsTrue(widget.isHeld, "a middle release leaves the left press");
            Assert.AreEqual(VisualState.Pushed, widget.shown[widget.shown.Count - 1]);
        }

        [Test]
        public void SettingAPropertyToItsCurrentValueDoesNotRefresh()
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            int shown = widget.shown.Count;
            widget.interactionEnabled = true;
            widget.transitionKind = TransitionKind.Tint;
            widget.tintColors = ColorBlock.defaults;
            widget.navigation = widget.navigation;
            widget.visualTarget = widget.visualTarget;
            Assert.AreEqual(shown, widget.shown.Count);
            widget.interactionEnabled = false;
            Assert.AreEqual(shown + 1, widget.shown.Count);
            Assert.AreEqual(VisualState.Unavailable, widget.shown[shown]);
        }

        [Test]
        public void DisablingClearsTheFlagsSoTheWidgetComesBackIdle()
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            widget.OnPointerEntered(Pointer(PointerButton.Left));
            widget.OnSelected(new BaseEventData(null));
            widget.enabled = false;
            Assert.IsFalse(widget.isHovered || widget.isFocused);
            Assert.IsFalse(SelectableBase.GetActiveWidgets().Contains(widget));
            widget.enabled = true;
            Assert.AreEqual(VisualState.Idle, widget.shown[widget.shown.Count - 1]);
        }

        [Test]
        public void TheTintIsTheStateColourTimesTheMultiplierAndFadesOverTheFadeTime()
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            ColorBlock colours = ColorBlock.defaults;
            colours.hoveredColor = new Color(1f, 0.5f, 0.25f, 1f);
            colours.tintMultiplier = 0.5f;
            colours.fadeTime = 0.2f;
            widget.tintColors = colours;
            Frames.Run(1, kFrame);
            CanvasRenderer renderer = widget.visualTarget.canvasRenderer;
            widget.OnPointerEntered(Pointer(PointerButton.Left));
            Frames.Run(2, kFrame);
            Assert.Greater(renderer.GetColor().g, 0.25f, "still on its way");
            Frames.Run(6, kFrame);
            Assert.AreEqual(new Color(0.5f, 0.25f, 0.125f, 0.5f), renderer.GetColor());
        }

        [Test]
        public void ASpriteSwapShowsTheStateSpriteAndIsDrawnInTheNextWillRenderPass()
        {
            SpriteGraphic image = MakeGraphic<SpriteGraphic>("Image", canvas.transform, 40, 20);
            CountingEffect uploads = image.gameObject.AddComponent<CountingEffect>();
            ProbedWidget widget = image.gameObject.AddComponent<ProbedWidget>();
            Sprite pushed = Sprite.Create(new Texture2D(4, 4), new Rect(0, 0, 4, 4), new Vector2(0.5f, 0.5f));
            widget.transitionKind = TransitionKind.SwapSprite;
            StateSprites sprites = new StateSprites();
            sprites.pushedSprite = pushed;
            widget.stateSprites = sprites;
            Canvas.ForceUpdateCanvases();
            int before = uploads.uploads;
            widget.OnPointerEntered(Pointer(PointerButton.Left));
            widget.OnPointerPressed(Pointer(PointerButton.Left));
            Assert.AreSame(pushed, image.displayedSprite);
            Assert.AreEqual(before, uploads.uploads, "only marked dirty");
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(before + 1, uploads.uploads, "rebuilt once, in the will-render pass");
            widget.OnPointerReleased(Pointer(PointerButton.Left));
            widget.OnPointerExited(Pointer(PointerButton.Left));
            Assert.AreNotSame(pushed, image.displayedSprite, "idle shows the graphic's own sprite");
        }

        [Test]
        public void TheAnimatorTransitionResetsTheFourTriggersThenSetsTheStatesOwn()
        {
            ProbedWidget widget = MakeWidget<ProbedWidget>("Widget", 0, 0);
            Animator animator = widget.gameObject.AddComponent<Animator>();
            animator.runtimeAnimatorController = AnimatorHost.MakeController();
            widget.triggerNames.idleTrigger = "Jump";
            widget.triggerNames.hoverTrigger = "Grounded";
            widget.triggerNames.pushedTrigger = "Grounded";
            widget.transitionKind = TransitionKind.AnimatorTrigger;
            animator.SetTrigger("Jump");
            widget.OnPointerEntered(Pointer(PointerButton.Left));
            Assert.IsFalse(animator.GetBool("Jump"), "the idle trigger was reset");
            Assert.IsTrue(animator.GetBool("Grounded"), "set after the resets of the same name");
        }

        [Test]
        public void TheTriggerNamesDefaultToTheStateNames()
        {
            StateTriggerNames names = new StateTriggerNames();
            CollectionAssert.AreEqual(new[] { "Idle", "Hovered", "Pushed", "Unavailable" },
                new[] { names.idleTrigger, names.hoverTrigger, names.pushedTrigger, names.unavailableTrigger });
        }

        [TestCase(TransitionKind.Tint)]
        [TestCase(TransitionKind.SwapSprite)]
        [TestCase(TransitionKind.AnimatorTrigger)]
        public void ATransitionWithoutItsGraphicSpriteOrControllerIsSkipped(TransitionKind kind)
        {
            GameObject bare = Make("Bare", canvas.transform);
            bare.AddComponent<RectTransform>();
            bare.AddComponent<Animator>();
            ProbedWidget widget = bare.AddComponent<ProbedWidget>();
            widget.transitionKind = kind;
            Assert.DoesNotThrow(() =>
            {
                widget.OnPointerEntered(Pointer(PointerButton.Left));
                widget.OnPointerPressed(Pointer(PointerButton.Left));
                widget.interactionEnabled = false;
                widget.enabled = false;
            });
            ProbedWidget onPlain = MakeWidget<ProbedWidget>("Plain", 0, 0);
            onPlain.transitionKind = TransitionKind.SwapSprite;
            Assert.IsNull(onPlain.visualTargetImage, "a graphic that is not a sprite graphic swaps nothing");
            Assert.DoesNotThrow(() => onPlain.OnPointerEntered(Pointer(PointerButton.Left)));
        }
    }
}

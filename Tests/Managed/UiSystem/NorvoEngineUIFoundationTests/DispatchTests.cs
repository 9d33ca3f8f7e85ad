using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class DispatchTests : SceneFixture
    {
        // A click handler that, while it runs, delivers a press up another hierarchy.
        public class NestingClickHandler : MonoBehaviour, IPointerClickHandler
        {
            public GameObject nestedRoot;
            public GameObject nestedHandled;

            public void OnPointerClicked(PointerEventData eventData)
            {
                HandlerLog.Add(this, "nesting");
                nestedHandled = EventDispatcher.DeliverUpHierarchy(nestedRoot, eventData, EventDispatcher.pointerDownHandler);
            }
        }

        public interface IPokeHandler : IEventSystemHandler
        {
            void OnPoked();
        }

        public class PokeHandler : MonoBehaviour, IPokeHandler
        {
            public void OnPoked() { HandlerLog.Add(this, "poke"); }
        }

        // Switches the second click handler on its object off while it runs.
        public class SwitchingClickHandler : MonoBehaviour, IPointerClickHandler
        {
            public void OnPointerClicked(PointerEventData eventData)
            {
                HandlerLog.Add(this, "switching");
                GetComponent<SecondClickHandler>().enabled = false;
            }
        }

        PointerEventData data;

        [SetUp]
        public void MakeData() { data = new PointerEventData(null); }

        [TearDown]
        public void ClearLog() { HandlerLog.Calls.Clear(); }

        // Root, then each parent: name[0] is the root of the walk, the last name the top.
        GameObject[] Chain(params string[] names)
        {
            GameObject[] chain = new GameObject[names.Length];
            for (int i = names.Length - 1; i >= 0; --i)
                chain[i] = Make(names[i], i + 1 < names.Length ? chain[i + 1].transform : null);
            return chain;
        }

        [Test]
        public void EveryHandlerOfTheObjectRunsInComponentOrder()
        {
            GameObject button = Make("Button");
            button.AddComponent<SecondClickHandler>();
            button.AddComponent<ConsumingClickHandler>();
            button.AddComponent<FirstClickHandler>();
            Assert.IsTrue(EventDispatcher.Deliver(button, data, EventDispatcher.pointerClickHandler));
            CollectionAssert.AreEqual(new[] { "Button/second", "Button/consuming", "Button/first" }, HandlerLog.Calls,
                                      "a consumed event still reaches the later handlers");
        }

        [Test]
        public void TheHandlersAreFoundBeforeTheFirstRuns()
        {
            GameObject button = Make("Button");
            button.AddComponent<SwitchingClickHandler>();
            button.AddComponent<SecondClickHandler>();
            EventDispatcher.Deliver(button, data, EventDispatcher.pointerClickHandler);
            EventDispatcher.Deliver(button, data, EventDispatcher.pointerClickHandler);
            CollectionAssert.AreEqual(new[] { "Button/switching", "Button/second", "Button/switching" }, HandlerLog.Calls);
        }

        [Test]
        public void AnInterfaceOfAnotherAssemblyIsDeliveredToo()
        {
            GameObject[] chain = Chain("Child", "Parent");
            chain[1].AddComponent<PokeHandler>();
            chain[1].AddComponent<FirstClickHandler>();
            HandlerInvoker<IPokeHandler> poke = (handler, eventData) => handler.OnPoked();
            Assert.AreSame(chain[1], EventDispatcher.DeliverUpHierarchy(chain[0], data, poke));
            Assert.AreSame(chain[1], EventDispatcher.FindHandlerObject<IPokeHandler>(chain[0]));
            CollectionAssert.AreEqual(new[] { "Parent/poke" }, HandlerLog.Calls);
        }

        [Test]
        public void AnObjectWithoutHandlersOfTheKindIsNotDeliveredTo()
        {
            GameObject button = Make("Button");
            button.AddComponent<PressHandler>();
            Assert.IsFalse(EventDispatcher.Deliver(button, data, EventDispatcher.pointerClickHandler));
            Assert.IsFalse(EventDispatcher.Deliver(null, data, EventDispatcher.pointerClickHandler));
            CollectionAssert.IsEmpty(HandlerLog.Calls);
        }

        [Test]
        public void ADisabledHandlerIsSkippedAndTheWalkGoesOnToTheParent()
        {
            GameObject[] chain = Chain("Child", "Parent", "Top");
            chain[0].AddComponent<FirstClickHandler>().enabled = false;
            chain[1].AddComponent<SecondClickHandler>();
            chain[2].AddComponent<FirstClickHandler>();
            Assert.IsFalse(EventDispatcher.Deliver(chain[0], data, EventDispatcher.pointerClickHandler));
            Assert.AreSame(chain[1], EventDispatcher.DeliverUpHierarchy(chain[0], data, EventDispatcher.pointerClickHandler));
            CollectionAssert.AreEqual(new[] { "Parent/second" }, HandlerLog.Calls, "the walk stops at the first handler");
        }

        [Test]
        public void NothingInactiveHandles()
        {
            GameObject[] chain = Chain("Child", "Parent");
            chain[0].AddComponent<FirstClickHandler>();
            chain[1].AddComponent<SecondClickHandler>();
            chain[1].SetActive(false);
            Assert.IsFalse(EventDispatcher.Deliver(chain[0], data, EventDispatcher.pointerClickHandler),
                           "an active object under an inactive parent");
            Assert.IsNull(EventDispatcher.DeliverUpHierarchy(chain[0], data, EventDispatcher.pointerClickHandler));
            Assert.IsFalse(EventDispatcher.CanHandle<IPointerClickHandler>(chain[1]));
            Assert.IsNull(EventDispatcher.FindHandlerObject<IPointerClickHandler>(chain[0]));
            CollectionAssert.IsEmpty(HandlerLog.Calls);
        }

        [Test]
        public void FindHandlerObjectReturnsTheNearestHandlingObjectWithoutDelivering()
        {
            GameObject[] chain = Chain("Child", "Parent", "Top");
            chain[1].AddComponent<FirstClickHandler>();
            chain[2].AddComponent<SecondClickHandler>();
            Assert.AreSame(chain[1], EventDispatcher.FindHandlerObject<IPointerClickHandler>(chain[0]));
            Assert.AreSame(chain[1], EventDispatcher.FindHandlerObject<IPointerClickHandler>(chain[1]), "a handler finds itself");
            Assert.IsNull(EventDispatcher.FindHandlerObject<IPointerDownHandler>(chain[0]));
            Assert.IsNull(EventDispatcher.FindHandlerObject<IPointerClickHandler>(null));
            CollectionAssert.IsEmpty(HandlerLog.Calls);
        }

        [Test]
        public void TheAncestorChainRunsFromTheRootToTheTop()
        {
            GameObject[] chain = Chain("Child", "Parent", "Top");
            List<Transform> transforms = new List<Transform> { chain[2].transform };
            EventDispatcher.BuildAncestorChain(chain[0], transforms);
            CollectionAssert.AreEqual(new[] { chain[0].transform, chain[1].transform, chain[2].transform }, transforms);
            EventDispatcher.BuildAncestorChain(null, transforms);
            CollectionAssert.IsEmpty(transforms);
        }

        [Test]
        public void BaseDataForAPointerHandlerIsRefusedNamingBothTypes()
        {
            GameObject button = Make("Button");
            button.AddComponent<FirstClickHandler>();
            ArgumentException error = Assert.Throws<ArgumentException>(
                () => EventDispatcher.Deliver(button, new BaseEventData(null), EventDispatcher.pointerClickHandler));
            StringAssert.Contains("BaseEventData", error.Message);
            StringAssert.Contains("PointerEventData", error.Message);
            CollectionAssert.IsEmpty(HandlerLog.Calls);
        }

        [Test]
        public void MoveHandlersNeedMoveData()
        {
            Assert.Throws<ArgumentException>(() => EventDispatcher.ConvertEventData<MoveEventData>(data));
            MoveEventData move = new MoveEventData(null);
            Assert.AreSame(move, EventDispatcher.ConvertEventData<BaseEventData>(move));
        }

        [Test]
        public void CollectingWithoutAListIsRefused()
        {
            ArgumentException error = Assert.Throws<ArgumentException>(
                () => EventDispatcher.CollectHandlers<IPointerClickHandler>(Make("Button"), null));
            Assert.AreEqual("results", error.ParamName);
        }

        [Test]
        public void ANestedHierarchyDeliveryLeavesTheOuterWalkIntact()
        {
            GameObject[] outer = Chain("Child", "Parent", "Top");
            GameObject[] nested = Chain("Leaf", "Branch", "Trunk");
            NestingClickHandler nesting = outer[1].AddComponent<NestingClickHandler>();
            nesting.nestedRoot = nested[0];
            nested[2].AddComponent<PressHandler>();
            Assert.AreSame(outer[1], EventDispatcher.DeliverUpHierarchy(outer[0], data, EventDispatcher.pointerClickHandler));
            Assert.AreSame(nested[2], nesting.nestedHandled);
            CollectionAssert.AreEqual(new[] { "Parent/nesting", "Trunk/press" }, HandlerLog.Calls);
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class ComponentBaseTests : SceneFixture
    {
        public class HookedComponent : UIComponentBase
        {
            public readonly List<string> hooks = new List<string>();

            protected override void Awake() { hooks.Add("Awake"); }

            protected override void OnEnable() { hooks.Add("OnEnable"); }

            protected override void OnDisable() { hooks.Add("OnDisable"); }
        }

        public enum Parent
        {
            None,
            Active,
            Inactive,
        }

        [TestCase(true, Parent.None, true, true)]
        [TestCase(false, Parent.None, true, false)]
        [TestCase(true, Parent.None, false, false)]
        [TestCase(true, Parent.Inactive, true, false)]
        [TestCase(true, Parent.Active, true, true)]
        public void IsActiveNeedsAnEnabledComponentOnAnObjectActiveInTheHierarchy(bool objectActive, Parent parent,
                                                                                    bool enabled, bool expected)
        {
            GameObject holder = Make("Holder");
            if (parent != Parent.None)
            {
                GameObject parentObject = Make("Parent");
                holder.transform.SetParent(parentObject.transform, false);
                parentObject.SetActive(parent == Parent.Active);
            }
            HookedComponent component = holder.AddComponent<HookedComponent>();
            component.enabled = enabled;
            holder.SetActive(objectActive);
            Assert.AreEqual(expected, component.IsActive());
        }

        [Test]
        public void TheEngineCallsTheOverriddenHooksByTheirMessageNames()
        {
            HookedComponent component = Make("Holder").AddComponent<HookedComponent>();
            component.enabled = false;
            CollectionAssert.AreEqual(new[] { "Awake", "OnEnable", "OnDisable" }, component.hooks);
        }

        [Test]
        public void IsDestroyedOnceTheComponentIsGone()
        {
            HookedComponent component = Make("Holder").AddComponent<HookedComponent>();
            Assert.IsFalse(component.IsDestroyed());
            Object.DestroyImmediate(component);
            Assert.IsTrue(component.IsDestroyed());
        }
    }
}

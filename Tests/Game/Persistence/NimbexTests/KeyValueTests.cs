using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    // A listener component: what its change message brought.
    public class DataChangeListener : MonoBehaviour
    {
        public readonly List<NimbexDataExternalChange> received = new List<NimbexDataExternalChange>();

        void OnNimbexDataChanged(NimbexDataExternalChange change) { received.Add(change); }
    }

    [TestFixture]
    public class KeyValueTests : NimbexFixture
    {
        readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject gameObject in made)
                if (gameObject)
                    Object.DestroyImmediate(gameObject);
            made.Clear();
        }

        DataChangeListener MakeListener()
        {
            GameObject gameObject = new GameObject("Listener");
            made.Add(gameObject);
            return gameObject.AddComponent<DataChangeListener>();
        }

        [Test]
        public void TypedValuesGoToTheCloudStore()
        {
            NimbexData.SetInt("level", 3);
            NimbexData.SetFloat("volume", 0.5f);
            NimbexData.SetString("name", "Ada.é");
            Assert.AreEqual(3, NimbexData.GetInt("level"));
            Assert.AreEqual(0.5f, NimbexData.GetFloat("volume"));
            Assert.AreEqual("Ada.é", NimbexData.GetString("name"));
            Assert.AreEqual(-1, NimbexData.GetInt("missing", -1));
            Assert.AreEqual("fallback", NimbexData.GetString("missing", "fallback"));
            Assert.AreEqual("", NimbexData.GetString("missing"));
            Assert.IsTrue(NimbexData.HasKey("level"));
            Assert.IsFalse(PlayerPrefs.HasKey("level"), "never mirrored into the preferences");
            NimbexData.DeleteKey("level");
            Assert.IsFalse(NimbexData.HasKey("level"));
            NimbexData.DeleteAll();
            Assert.IsFalse(NimbexData.HasKey("name"));
            Assert.IsTrue(NimbexData.IsStoreAvailable);
        }

        [Test]
        public void ACountOfZeroDeliversAnEmptyChange()
        {
            List<NimbexDataExternalChange> received = new List<NimbexDataExternalChange>();
            NimbexData.ChangeHandler += change => received.Add(change);
            NimbexManager.Instance.KeyValueStoreDidChangeExternally("3.0.");
            Assert.AreEqual(1, received.Count);
            Assert.AreEqual(3, received[0].reason);
            Assert.AreEqual(0, received[0].changes.Length);
        }

        [Test]
        public void ChangesFromAnotherDeviceArriveWithTheirOldAndNewValues()
        {
            DataChangeListener listener = MakeListener();
            Assert.IsTrue(NimbexData.AddChangeListener(listener));
            LocalCloud.SetKey("new.key", 3, "a.b");
            LocalCloud.SetKey("new.key", 2, "1.5");
            LocalCloud.SetKey("new.key", 0, "");
            Step(2);
            Assert.AreEqual(3, listener.received.Count);
            NimbexDataKeyChange added = listener.received[0].changes[0];
            Assert.AreEqual("new.key", added.key, "keys with dots come back exact");
            Assert.AreEqual(0, added.oldValueType);
            Assert.IsNull(added.oldValue);
            Assert.AreEqual(3, added.newValueType);
            Assert.AreEqual("a.b", added.newValue);
            NimbexDataKeyChange changed = listener.received[1].changes[0];
            Assert.AreEqual("a.b", changed.oldValue);
            Assert.AreEqual(1.5f, changed.newValue);
            NimbexDataKeyChange deleted = listener.received[2].changes[0];
            Assert.AreEqual(1.5f, deleted.oldValue);
            Assert.AreEqual(0, deleted.newValueType);
            Assert.IsNull(deleted.newValue);
        }

        [Test]
        public void SeveralKeysAreReadByTheirLengths()
        {
            NimbexDataExternalChange? received = null;
            NimbexData.ChangeHandler += change => received = change;
            NimbexManager.Instance.KeyValueStoreDidChangeExternally("0.2.3.1.2.1.2.1.0.0.3.2.a.b10-7c.x");
            Assert.AreEqual(2, received.Value.changes.Length);
            Assert.AreEqual("a.b", received.Value.changes[0].key);
            Assert.AreEqual(10, received.Value.changes[0].oldValue);
            Assert.AreEqual(-7, received.Value.changes[0].newValue);
            Assert.AreEqual("c", received.Value.changes[1].key);
            Assert.AreEqual(".x", received.Value.changes[1].newValue);
        }

        [Test]
        public void WithoutListenerOrHandlerAMessageIsNotParsed()
        {
            LogCapture.Start();
            NimbexManager.Instance.KeyValueStoreDidChangeExternally("garbage");
            StringAssert.DoesNotContain("malformed", LogCapture.Stop());
        }

        [TestCase("0")]
        [TestCase("0.x.")]
        [TestCase("0.1.3.0.0.1")]
        [TestCase("0.1.9.0.0.1.1.abc1")]
        public void AMalformedChangeIsReportedAndNothingDelivered(string message)
        {
            int delivered = 0;
            NimbexData.ChangeHandler += change => ++delivered;
            LogCapture.Start();
            NimbexManager.Instance.KeyValueStoreDidChangeExternally(message);
            StringAssert.Contains("KeyValueStoreDidChangeExternally: the message \"" + message + "\" is malformed", LogCapture.Stop());
            Assert.AreEqual(0, delivered);
        }

        [Test]
        public void ADestroyedListenerIsSkipped()
        {
            DataChangeListener gone = MakeListener();
            DataChangeListener kept = MakeListener();
            NimbexData.AddChangeListener(gone);
            NimbexData.AddChangeListener(kept);
            Object.DestroyImmediate(gone.gameObject);
            NimbexManager.Instance.KeyValueStoreDidChangeExternally("0.0.");
            Assert.AreEqual(1, kept.received.Count);
        }

        [Test]
        public void ACombinedHandlerFromNoneSwitchesMessagingOn()
        {
            int first = 0, second = 0;
            NimbexDataChangeHandler both = change => ++first;
            both += change => ++second;
            NimbexData.ChangeHandler = both;
            LocalCloud.SetKey("k", 1, "1");
            Step(2);
            Assert.AreEqual(1, first);
            Assert.AreEqual(1, second);

            NimbexData.ChangeHandler = null;
            LocalCloud.SetKey("k", 1, "2");
            Step(2);
            Assert.AreEqual(1, first, "messaging went off with the last handler");
        }

        [Test]
        public void RemovingTheLastListenerWithNoHandlerSwitchesMessagingOff()
        {
            DataChangeListener listener = MakeListener();
            NimbexData.AddChangeListener(listener);
            LocalCloud.SetKey("k", 1, "1");
            Step(2);
            Assert.IsTrue(NimbexData.RemoveChangeListener(listener));
            LocalCloud.SetKey("k", 1, "2");
            Step(2);
            Assert.AreEqual(1, listener.received.Count);
        }
    }

    // Where the platform lacks the plug-in the same calls use the player preferences.
    [TestFixture]
    public class PreferencesKeyValueTests : NimbexFixture
    {
        protected override string SystemDescription { get { return UnsupportedSystem; } }

        [Test]
        public void ValuesGoToThePreferencesAndListenersAreRefused()
        {
            NimbexData.SetInt("nimbex.level", 4);
            NimbexData.SetString("nimbex.name", "Bo");
            Assert.AreEqual(4, PlayerPrefs.GetInt("nimbex.level"));
            Assert.AreEqual("Bo", NimbexData.GetString("nimbex.name"));
            Assert.AreEqual(2.5f, NimbexData.GetFloat("nimbex.none", 2.5f));
            NimbexData.DeleteKey("nimbex.level");
            Assert.IsFalse(PlayerPrefs.HasKey("nimbex.level"));
            PlayerPrefs.DeleteKey("nimbex.name");
            Assert.IsFalse(NimbexData.IsStoreAvailable);
            Assert.IsFalse(NimbexData.AddChangeListener(NimbexManager.Instance));
            Assert.IsFalse(NimbexData.RemoveChangeListener(NimbexManager.Instance));
        }
    }
}

using System;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class ObjectTests
    {
        [Test]
        public void DestroyedObjectEqualsNullButKeepsItsInstanceID()
        {
            GameObject gameObject = new GameObject("Doomed");
            int id = gameObject.GetInstanceID();
            Assert.AreNotEqual(0, id);
            Assert.IsTrue(gameObject);

            Object.Destroy(gameObject);
            Frames.Run(1);

            Assert.IsTrue(gameObject == null);
            Assert.IsFalse(gameObject);
            Assert.IsTrue(gameObject.Equals(null));
            Assert.IsFalse(ReferenceEquals(gameObject, null));
            Assert.AreEqual(id, gameObject.GetInstanceID());
        }

        [Test]
        public void ScriptWhoseComponentIsDestroyedEqualsNull()
        {
            GameObject gameObject = new GameObject("Scripted");
            Recorder recorder = gameObject.AddComponent<Recorder>();
            Assert.IsTrue(recorder);
            Object.DestroyImmediate(recorder);
            Assert.IsTrue(recorder == null);
            Assert.IsFalse(recorder);
            Assert.IsNull(gameObject.GetComponent<Recorder>());
            Object.DestroyImmediate(gameObject);
        }

        [Test]
        public void DestroyWithADelayWaitsForIt()
        {
            GameObject gameObject = new GameObject("Later");
            Object.Destroy(gameObject, 0.5f);
            Frames.Run(2, 0.1f);
            Assert.IsTrue(gameObject);
            Frames.Run(6, 0.1f);
            Assert.IsFalse(gameObject);
        }

        [Test]
        public void WrappersOfOneObjectAreEqualAndOtherValuesCompareAsNull()
        {
            GameObject gameObject = new GameObject("Same");
            Assert.IsTrue(gameObject.transform.gameObject == gameObject);
            Assert.IsTrue(gameObject.transform == gameObject.GetComponent<Transform>());
            Assert.IsFalse(gameObject.Equals("not an engine object"));
            Object.DestroyImmediate(gameObject);
            Assert.IsTrue(gameObject.Equals("not an engine object"));
        }

        [Test]
        public void DeadWrapperRaisesBeforeAnythingChanges()
        {
            GameObject gameObject = new GameObject("Gone");
            Transform transform = gameObject.transform;
            Object.DestroyImmediate(gameObject);

            Assert.Throws<NullReferenceException>(() => transform.position = Vector3.one);
            Assert.Throws<NullReferenceException>(() => gameObject.SetActive(false));
            Assert.Throws<NullReferenceException>(() => { string n = gameObject.name; });
            try
            {
                gameObject.layer = 3;
                Assert.Fail("no exception");
            }
            catch (NullReferenceException e)
            {
                Assert.AreEqual("", e.Message);
            }
        }

        [Test]
        public void ToStringNamesTheEngineClassOrTheScriptAndNullWhenGone()
        {
            GameObject gameObject = new GameObject("Named");
            Recorder recorder = gameObject.AddComponent<Recorder>();
            Assert.AreEqual("Named (NorvoEngine.Transform)", gameObject.transform.ToString());
            Assert.AreEqual("Named (NorvoEngine.GameObject)", gameObject.ToString());
            Assert.AreEqual("Named (NorvoTests.Recorder)", recorder.ToString());
            Object.DestroyImmediate(gameObject);
            Assert.AreEqual("null", gameObject.ToString());
        }

        [Test]
        public void InstantiateCopiesWithCloneNameAndRefusesNull()
        {
            GameObject source = new GameObject("Source");
            source.AddComponent<Marker>();
            GameObject copy = (GameObject)Object.Instantiate(source, new Vector3(1, 2, 3), Quaternion.identity);
            Assert.AreEqual("Source(Clone)", copy.name);
            Assert.IsNotNull(copy.GetComponent<Marker>());
            Assert.AreEqual(new Vector3(1, 2, 3), copy.transform.position);
            Assert.AreNotEqual(source.GetInstanceID(), copy.GetInstanceID());
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null));
            Object.DestroyImmediate(source);
            Object.DestroyImmediate(copy);
        }

        [Test]
        public void FindObjectOfTypeGivesNullOrAnInstance()
        {
            Assert.IsNull(Object.FindObjectOfType<Marker>());
            GameObject gameObject = new GameObject("Found", typeof(Marker));
            Marker found = Object.FindObjectOfType<Marker>();
            Assert.IsTrue(found == gameObject.GetComponent<Marker>());
            Assert.AreEqual(1, Object.FindObjectsOfType<Marker>().Length);
            Object.DestroyImmediate(gameObject);
        }

        [Test]
        public void DontDestroyOnLoadIgnoresNullAndDestroyedObjects()
        {
            Object.DontDestroyOnLoad(null);
            GameObject gameObject = new GameObject("Kept");
            Object.DontDestroyOnLoad(gameObject);
            Object.DestroyImmediate(gameObject);
            Object.DontDestroyOnLoad(gameObject);
        }

        [Test]
        public void NamesAndHideFlagsRoundTrip()
        {
            GameObject gameObject = new GameObject();
            Assert.AreEqual("New Game Object", gameObject.name);
            Assert.IsNotNull(gameObject.transform);
            gameObject.name = "Renamed";
            gameObject.hideFlags = HideFlags.DontSave;
            Assert.AreEqual("Renamed", gameObject.name);
            Assert.AreEqual(HideFlags.DontSave, gameObject.hideFlags);
            Object.DestroyImmediate(gameObject);
        }
    }
}

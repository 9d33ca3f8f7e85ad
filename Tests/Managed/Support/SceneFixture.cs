using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Game objects made by a test, destroyed after it.
    public class SceneFixture
    {
        readonly List<GameObject> made = new List<GameObject>();

        protected GameObject Make(string name, Transform parent = null)
        {
            GameObject gameObject = new GameObject(name);
            made.Add(gameObject);
            if (parent != null)
                gameObject.transform.SetParent(parent, false);
            return gameObject;
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject gameObject in made)
                if (gameObject)
                    NorvoEngine.Object.DestroyImmediate(gameObject);
            made.Clear();
        }
    }
}

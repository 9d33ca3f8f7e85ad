using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Game objects and collections made by a test, destroyed after it; the toolkit's settings reset.
    public class ToolkitFixture : SceneFixture
    {
        [TearDown]
        public void ResetToolkit() { sp2dSystemSettings.ResetForTests(); }

        protected static sp2dSpriteDefinition Quad(string name, float halfWidth, float halfHeight)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.positions = new Vector3[] { new Vector3(-halfWidth, -halfHeight, 0),
                                                   new Vector3(halfWidth, -halfHeight, 0),
                                                   new Vector3(-halfWidth, halfHeight, 0),
                                                   new Vector3(halfWidth, halfHeight, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.bounds = new Vector3[] { Vector3.zero, new Vector3(2 * halfWidth, 2 * halfHeight, 0) };
            definition.untrimmedBounds = new Vector3[] { Vector3.zero, new Vector3(2 * halfWidth, 2 * halfHeight, 0) };
            definition.texelSize = new Vector2(0.01f, 0.01f);
            return definition;
        }

        // A collection of quads named "s0", "s1"... of the given half sizes (one unit square by default).
        protected sp2dSpriteCollectionData MakeCollection(string name, int count)
        {
            var definitions = new sp2dSpriteDefinition[count];
            for (int i = 0; i < count; ++i)
                definitions[i] = Quad("s" + i, 0.5f, 0.5f);
            return MakeCollection(name, definitions);
        }

        protected sp2dSpriteCollectionData MakeCollection(string name, sp2dSpriteDefinition[] definitions)
        {
            var collection = Make(name).AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = name;
            collection.definitions = definitions;
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            collection.materials = new Material[] { material };
            foreach (sp2dSpriteDefinition definition in definitions)
                definition.material = material;
            return collection;
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }

        protected static void AreNear(Vector2 expected, Vector2 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
        }
    }
}

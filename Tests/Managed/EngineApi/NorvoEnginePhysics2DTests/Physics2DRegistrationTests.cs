using System;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class Physics2DRegistrationTests
    {
        static readonly string[] kClassesInOrder = { "Physics2D", "Rigidbody2D", "Collider2D", "CircleCollider2D",
            "BoxCollider2D", "EdgeCollider2D", "PolygonCollider2D", "Joint2D", "AnchoredJoint2D", "SpringJoint2D",
            "DistanceJoint2D", "HingeJoint2D", "SliderJoint2D", "WheelJoint2D", "PhysicsMaterial2D" };

        [Test]
        public void The2DCallsAreRegisteredOnceInTheirClassOrder()
        {
            string[] names = Registry.Names();
            int first = Array.FindIndex(names, name => name.StartsWith("NorvoEngine.Physics2D::"));
            Assert.GreaterOrEqual(first, 0);
            int next = 0;
            int count = 0;
            for (int i = first; i < names.Length; ++i)
            {
                string owner = names[i].Substring(0, names[i].IndexOf("::")).Substring("NorvoEngine.".Length);
                int index = Array.IndexOf(kClassesInOrder, owner);
                if (index < 0)
                    break;
                Assert.GreaterOrEqual(index, next, names[i] + " is out of order");
                next = index;
                ++count;
            }
            Assert.AreEqual(209, count);
        }
    }
}

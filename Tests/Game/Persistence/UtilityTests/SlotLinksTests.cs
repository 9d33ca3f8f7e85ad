using System.Linq;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    [TestFixture]
    public class SlotLinksTests : SceneFixture
    {
        SlotHolder holder;
        GameObject[] slots;
        // links[from][to]: the link drawn on slot from towards slot to (A..D as 0..3), null where unused.
        GameObject[][] links;

        [SetUp]
        public void MakeFourLinkedSlots()
        {
            holder = Make("Screen").AddComponent<SlotHolder>();
            slots = new GameObject[4];
            links = new GameObject[4][];
            for (int slot = 0; slot < 4; ++slot)
            {
                slots[slot] = Make("Slot" + "ABCD"[slot], holder.transform);
                SlotLinkHolder holderOfLinks = slots[slot].AddComponent<SlotLinkHolder>();
                links[slot] = new GameObject[4];
                // A and B link to C and D, C and D to A and B.
                foreach (int to in slot < 2 ? new[] { 2, 3 } : new[] { 0, 1 })
                    links[slot][to] = Make("Link" + "ABCD"[slot] + "ABCD"[to], slots[slot].transform);
                holderOfLinks.linkToA = links[slot][0];
                holderOfLinks.linkToB = links[slot][1];
                holderOfLinks.linkToC = links[slot][2];
                holderOfLinks.linkToD = links[slot][3];
            }
            holder.slotA = slots[0];
            holder.slotB = slots[1];
            holder.slotC = slots[2];
            holder.slotD = slots[3];
        }

        // The names of the hidden slots and links.
        string Hidden()
        {
            var hidden = slots.Where(slot => !slot.activeSelf).Select(slot => slot.name).ToList();
            foreach (GameObject[] from in links)
                hidden.AddRange(from.Where(link => link && !link.activeSelf).Select(link => link.name));
            return string.Join(" ", hidden.ToArray());
        }

        [TestCase(1, "SlotD LinkAD LinkBD LinkDA LinkDB")]
        [TestCase(2, "SlotB LinkBC LinkBD LinkCB LinkDB")]
        [TestCase(3, "SlotC LinkAC LinkBC LinkCA LinkCB")]
        [TestCase(4, "SlotA LinkAC LinkAD LinkCA LinkDA")]
        [TestCase(0, "")]
        [TestCase(5, "")]
        public void HidingAMemberHidesItsSlotAndEveryLinkTouchingIt(int member, string hidden)
        {
            SlotLinks.Hide(holder, member);
            Assert.AreEqual(hidden, Hidden());
            SlotLinks.ShowAll(holder);
            Assert.AreEqual("", Hidden(), "all shown again");
        }

        [Test]
        public void MissingSlotsAndLinksAreSkipped()
        {
            Object.DestroyImmediate(links[0][3]);
            holder.slotB = null;
            SlotLinks.Hide(holder, 1);
            Assert.AreEqual("SlotD LinkDA LinkDB", Hidden(), "slot B is not the holder's any more");
            SlotLinks.Hide(holder, 2);
            SlotLinks.ShowAll(holder);
            Assert.AreEqual("", Hidden());
            Assert.DoesNotThrow(() => SlotLinks.ShowAll(Make("No holder").transform));
            Assert.DoesNotThrow(() => SlotLinks.Hide(null, 1));
        }
    }
}

using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Receives remote calls and records them with their senders.
    public class RpcTarget : MonoBehaviour
    {
        public readonly List<string> calls = new List<string>();

        [RPC] void Take(int value, NetworkMessageInfo info) { calls.Add("Take " + value + " from " + info.sender); }
        [RPC] void Three(int a, int b, int c) { calls.Add("Three"); }
        [RPC] void Say(string text) { calls.Add("Say " + text.Length); }
        [RPC] void Bytes(byte[] data) { calls.Add("Bytes " + string.Join(",", Array.ConvertAll(data, b => b.ToString()))); }
        void Unmarked(int value) { calls.Add("Unmarked"); }
    }

    // A second script with the same method: it must not run when the first one took the call.
    public class SecondRpcTarget : MonoBehaviour
    {
        public readonly List<string> calls = new List<string>();

        [RPC] void Take(int value, NetworkMessageInfo info) { calls.Add("second Take " + value); }
    }

    // Network views as scripts meet them: view ids as values, remote calls checked against the method and
    // run here first in mode All, the buffer's removal by group.
    [TestFixture]
    public class NetworkViewApiTests : SceneFixture
    {
        static NetworkViewID ViewID(int prefix, int id, int kind)
        {
            object boxed = new NetworkViewID();
            Type type = typeof(NetworkViewID);
            type.GetField("a", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, prefix);
            type.GetField("b", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, id);
            type.GetField("c", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, kind);
            return (NetworkViewID)boxed;
        }

        RpcTarget Served(out NetworkView view)
        {
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            GameObject host = Make("Host");
            view = host.AddComponent<NetworkView>();
            view.viewID = Network.AllocateViewID();
            return host.AddComponent<RpcTarget>();
        }

        [TearDown]
        public void EndSession()
        {
            Network.logLevel = 0;
            Network.Disconnect(0);
        }

        [Test]
        public void ViewIdsFormatCompareAndHashByTheirThreeFields()
        {
            NetworkViewID scene = ViewID(2, 5, 1);
            Assert.AreEqual("SceneID: 5 Level Prefix: 2", scene.ToString());
            Assert.AreEqual(6, scene.GetHashCode());
            Assert.AreEqual("AllocatedID: 0", NetworkViewID.unassigned.ToString());
            Assert.IsTrue(scene == ViewID(2, 5, 1));
            Assert.IsTrue(scene != ViewID(3, 5, 1));
            Assert.IsTrue(scene.Equals((object)ViewID(2, 5, 1)));
            Assert.IsFalse(scene.Equals((object)Network.player), "a player is no view id");
        }

        [Test]
        public void ModeAllRunsHereFirstAsFromNoPlayer()
        {
            NetworkView view;
            RpcTarget target = Served(out view);
            SecondRpcTarget second = view.gameObject.AddComponent<SecondRpcTarget>();
            view.RPC("Take", RPCMode.All, 5);
            // This peer's own address is no player's: a call run locally reports sender -1.
            Assert.AreEqual(new[] { "Take 5 from -1" }, target.calls.ToArray());
            Assert.AreEqual(0, second.calls.Count, "the first script that takes the call ends the walk");
        }

        [Test]
        public void ArgumentsMustMatchTheDeclaration()
        {
            NetworkView view;
            RpcTarget target = Served(out view);
            LogCapture.Start();
            view.RPC("Take", RPCMode.All, 5, 6);
            view.RPC("Three", RPCMode.All, 1);
            view.RPC("Three", RPCMode.All, 1, 2);
            view.RPC("Take", RPCMode.All, "five");
            view.RPC("Unmarked", RPCMode.All, 1);
            view.RPC("Missing", RPCMode.All);
            string log = LogCapture.Stop();
            StringAssert.Contains("Sending RPC failed because 'Take' parameter 1 didn't match the RPC declaration.", log);
            StringAssert.Contains("Sending RPC 'Three' failed because the number of supplied parameters doesn't match the rpc declaration. Expected 3 but got 1 parameters.", log);
            StringAssert.Contains("Sending RPC 'Three' failed because the number of supplied parameters doesn't match the RPC declaration. Expected 3 but got 2 parameters.", log);
            StringAssert.Contains("Sending RPC failed because 'Take' parameter 0 didn't match the RPC declaration.", log);
            StringAssert.Contains("RPC call failed because the function 'Unmarked' in 'RpcTarget' does not have the RPC attribute.", log);
            StringAssert.Contains("RPC call failed because the function 'Missing' does not exist in the any script attached to'Host'", log);
            Assert.AreEqual(0, target.calls.Count);
        }

        [Test]
        public void StringsAndByteArraysTravelAndOverlongStringsFail()
        {
            NetworkView view;
            RpcTarget target = Served(out view);
            view.RPC("Say", RPCMode.All, new string('x', 4095));
            view.RPC("Bytes", RPCMode.All, new byte[] { 1, 2, 3 });
            LogCapture.Start();
            view.RPC("Say", RPCMode.All, new string('x', 4096));
            StringAssert.Contains("Strings sent via RPC calls may not be larger than 4096 UTF8 characters", LogCapture.Stop());
            Assert.AreEqual(new[] { "Say 4095", "Bytes 1,2,3" }, target.calls.ToArray());
        }

        [Test]
        public void WithoutAConnectionNothingIsSent()
        {
            GameObject host = Make("Host");
            NetworkView view = host.AddComponent<NetworkView>();
            RpcTarget target = host.AddComponent<RpcTarget>();
            LogCapture.Start();
            view.RPC("Take", RPCMode.All, 5);
            StringAssert.Contains("Can't send RPC function since no connection was started.", LogCapture.Stop());
            Assert.AreEqual(0, target.calls.Count);
        }

        [Test]
        public void RemovingByGroupThirtyThreeTakesGroupOne()
        {
            NetworkView view;
            Served(out view);
            Network.logLevel = 1;
            LogCapture.Start();
            view.group = 1;
            view.RPC("Take", RPCMode.AllBuffered, 1);
            view.group = 0;
            view.RPC("Take", RPCMode.AllBuffered, 2);
            Network.RemoveRPCs(Network.player, 33);
            StringAssert.Contains("1 RPC function were removed with RemoveRPC", LogCapture.Stop());
            LogCapture.Start();
            Network.RemoveRPCs(view.viewID);
            StringAssert.Contains("1 RPC function were removed with RemoveRPC", LogCapture.Stop());
        }

        [Test]
        public void AStreamTheEngineDidNotHandOutHasNoPacker()
        {
            int value = 5;
            NullReferenceException thrown = Assert.Throws<NullReferenceException>(() => new BitStream().Serialize(ref value));
            StringAssert.Contains("CHECK_PTR", thrown.Message);
        }

        [Test]
        public void DestroyingWithoutAViewAndAnInfoWithoutOneOnlyLog()
        {
            GameObject plain = Make("Plain");
            LogCapture.Start();
            Network.Destroy(plain);
            Network.Destroy((GameObject)null);
            NetworkView none = new NetworkMessageInfo().networkView;
            string log = LogCapture.Stop();
            StringAssert.Contains("Couldn't destroy game object because no network view is attached to it.", log);
            StringAssert.Contains("No NetworkView is assigned to this NetworkMessageInfo object.", log);
            Assert.IsTrue(none == null);
            Assert.IsTrue(plain != null, "the game object stays");
        }

        [Test]
        public void GroupsStayBelowThirtyTwo()
        {
            NetworkView view = Make("Host").AddComponent<NetworkView>();
            view.group = 31;
            LogCapture.Start();
            view.group = 32;
            StringAssert.Contains("Groups must be between 0 and 31.", LogCapture.Stop());
            Assert.AreEqual(31, view.group);
        }
    }
}

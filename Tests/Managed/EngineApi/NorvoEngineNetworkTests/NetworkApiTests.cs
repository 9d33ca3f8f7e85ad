using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Records the session's messages as a script receives them.
    public class NetworkEventRecorder : MonoBehaviour
    {
        public readonly List<string> events = new List<string>();

        void OnServerInitialized(NetworkPlayer player) { events.Add("initialized " + player); }
        void OnDisconnectedFromServer(NetworkDisconnection reason) { events.Add("disconnected " + reason); }
        void OnMasterServerEvent(MasterServerEvent happened) { events.Add("master " + happened); }
    }

    // What the network manager's own peer was last asked when it shut down, as the host watched it.
    static class NetworkHost
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void WatchShutdowns();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool LastShutdown(out int blockMs, out int orderingChannel, out int priority);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void StopWatching();
    }

    // The network classes as scripts meet them: players as values, a server started and stopped, the
    // settings, the connect overloads' choice of route, the master server's settings and refusals.
    [TestFixture]
    public class NetworkApiTests : SceneFixture
    {
        static NetworkPlayer Player(int index)
        {
            object boxed = new NetworkPlayer();
            typeof(NetworkPlayer).GetField("index", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, index);
            return (NetworkPlayer)boxed;
        }

        NetworkEventRecorder Recorder()
        {
            return Make("Recorder").AddComponent<NetworkEventRecorder>();
        }

        [TearDown]
        public void EndSession()
        {
            Network.Disconnect(0);
            Network.useProxy = false;
            Network.useNat = false;
        }

        [Test]
        public void PlayersAreValuesOfTheirIndex()
        {
            Assert.AreEqual("-1", NetworkPlayer.unassigned.ToString());
            Assert.IsTrue(Player(3) == Player(3));
            Assert.IsFalse(Player(3) != Player(3));
            Assert.AreEqual(3, Player(3).GetHashCode());
            Assert.IsTrue(Player(3).Equals((object)Player(3)));
            Assert.IsFalse(Player(3).Equals((object)3), "a boxed int is no player");
            Assert.IsFalse(Player(3).Equals((object)NetworkViewID.unassigned), "nor is a view id");
            Assert.IsFalse(Player(3).Equals(null));
        }

        [Test]
        public void AServerStartsAsPlayerZeroAndItsScriptsAreTold()
        {
            NetworkEventRecorder recorder = Recorder();
            Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
            Assert.IsTrue(Network.isServer);
            Assert.IsFalse(Network.isClient);
            Assert.AreEqual(NetworkPeerType.Server, Network.peerType);
            Assert.AreEqual("0", Network.player.ToString());
            Assert.AreNotEqual(0, Network.player.port, "the local player reports this peer's own port");
            Assert.AreEqual(0, Network.connections.Length);
            Assert.AreEqual(4, Network.maxConnections);
            Network.Disconnect();
            Assert.AreEqual(NetworkPeerType.Disconnected, Network.peerType);
            Assert.AreEqual(new[] { "initialized 0", "disconnected Disconnected" }, recorder.events.ToArray());
        }

        // Without a time-out the peer waits 200 ms for its goodbyes; a given one reaches the peer as it is.
        [Test]
        public void DisconnectWithoutATimeOutShutsThePeerDownWithTwoHundredMilliseconds()
        {
            NetworkEventRecorder recorder = Recorder();
            int blockMs, channel, priority;
            try
            {
                Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
                NetworkHost.WatchShutdowns();
                Network.Disconnect(50);
                Assert.IsTrue(NetworkHost.LastShutdown(out blockMs, out channel, out priority));
                Assert.AreEqual(50, blockMs);

                Assert.AreEqual(NetworkConnectionError.NoError, Network.InitializeServer(4, 0));
                NetworkHost.WatchShutdowns();
                Network.Disconnect();
                Assert.IsTrue(NetworkHost.LastShutdown(out blockMs, out channel, out priority));
                Assert.AreEqual(200, blockMs);
                Assert.AreEqual(0, channel);
                Assert.AreEqual(3, priority);
                Assert.AreEqual(NetworkPeerType.Disconnected, Network.peerType);
                Assert.AreEqual(new[] { "initialized 0", "disconnected Disconnected", "initialized 0",
                                        "disconnected Disconnected" },
                                recorder.events.ToArray());

                // A peer that never started has nothing to shut down, and no script hears of it.
                NetworkHost.WatchShutdowns();
                Network.Disconnect();
                Assert.IsFalse(NetworkHost.LastShutdown(out blockMs, out channel, out priority));
                Assert.AreEqual(4, recorder.events.Count);
            }
            finally
            {
                NetworkHost.StopWatching();
            }
        }

        [Test]
        public void SettingsReadBackAsSet()
        {
            Network.proxyIP = "127.0.0.1";
            Network.proxyPort = 1234;
            Network.proxyPassword = "door";
            Network.connectionTesterPort = 4321;
            Network.natFacilitatorIP = "127.0.0.2";
            Network.sendRate = 30;
            Network.minimumAllocatableViewIDs = 7;
            Assert.AreEqual("127.0.0.1", Network.proxyIP);
            Assert.AreEqual(1234, Network.proxyPort);
            Assert.AreEqual("door", Network.proxyPassword);
            Assert.AreEqual(4321, Network.connectionTesterPort);
            Assert.AreEqual("127.0.0.2", Network.natFacilitatorIP);
            Assert.AreEqual(30.0f, Network.sendRate);
            Assert.AreEqual(7, Network.minimumAllocatableViewIDs);
            Network.proxyPort = 70000;
            Assert.AreEqual(1234, Network.proxyPort, "a port out of range changes nothing");
            Network.maxConnections = -1;
            Assert.AreEqual(0, Network.maxConnections, "-1 takes the players connected now");
            Network.minimumAllocatableViewIDs = 100;
            Network.sendRate = 15;
        }

        [Test]
        public void AHostIsJoinedByGuidOnlyWhenItUsesNat()
        {
            Assert.Throws<NullReferenceException>(() => Network.Connect((HostData)null));
            Assert.AreEqual(NetworkConnectionError.EmptyConnectTarget, Network.Connect(new string[0], 25000));
            HostData host = new HostData();
            host.guid = "12345";
            host.ip = new[] { "127.0.0.1" };
            host.port = 25000;
            Assert.AreEqual(NetworkConnectionError.NoError, Network.Connect(host));
            Assert.IsFalse(Network.useNat, "by address");
            host.useNat = true;
            Network.natFacilitatorIP = "127.0.0.1";
            Assert.AreEqual(NetworkConnectionError.NoError, Network.Connect(host));
            Assert.IsTrue(Network.useNat, "through the facilitator");
        }

        [Test]
        public void TheMasterServerRefusesAHostThatDoesNotRun()
        {
            NetworkEventRecorder recorder = Recorder();
            MasterServer.ipAddress = "127.0.0.1";
            MasterServer.port = 23999;
            MasterServer.updateRate = 3;
            MasterServer.dedicatedServer = true;
            Assert.AreEqual("127.0.0.1", MasterServer.ipAddress);
            Assert.AreEqual(23999, MasterServer.port);
            Assert.AreEqual(3, MasterServer.updateRate);
            Assert.IsTrue(MasterServer.dedicatedServer);
            LogCapture.Start();
            MasterServer.RegisterHost("Norvo-Test", "Keep Hall");
            StringAssert.Contains("It's not possible to register a host until it is running.", LogCapture.Stop());
            Assert.AreEqual(new[] { "master RegistrationFailedNoServer" }, recorder.events.ToArray());
            HostData[] hosts = MasterServer.PollHostList();
            Assert.IsNotNull(hosts);
            Assert.AreEqual(0, hosts.Length);
            MasterServer.updateRate = 10;
            MasterServer.dedicatedServer = false;
        }

        // A ping ends however the address answers (no ICMP permission is common): done, its time -1 or
        // a loopback round trip; destroyed, it is no ping at all.
        [Test]
        public void APingEndsAndADestroyedOneIsNone()
        {
            var ping = new Ping("127.0.0.1");
            Assert.AreEqual("127.0.0.1", ping.ip);
            var waited = System.Diagnostics.Stopwatch.StartNew();
            while (!ping.isDone && waited.ElapsedMilliseconds < 5000)
                System.Threading.Thread.Sleep(5);
            Assert.IsTrue(ping.isDone);
            Assert.That(ping.time, Is.InRange(-1, 999));
            ping.DestroyPing();
            Assert.IsFalse(ping.isDone);
            Assert.AreEqual(-1, ping.time);
            Assert.AreEqual("", ping.ip);
            ping.DestroyPing();
        }
}
}

// The network sample: one player serves and announces its game to the master server, the other finds
// that game in the master server's host list and joins it. Each logs the session's events as scripts
// receive them; the client leaves as soon as it knows its player index, the server quits once that
// player has left, and the client quits after it. Before it leaves, the client pings the server's
// address and logs the round trip (-1 where this machine allows no ICMP sockets). A session that has not ended after kGiveUpSeconds
// logs so and quits. The events are also shown on screen, one line each.
using NorvoEngine;

public class NetworkSession : MonoBehaviour
{
    const string kGameType = "Norvo-Sample";
    const float kRetrySeconds = 0.5f; // between host-list requests while the list is empty
    const float kGiveUpSeconds = 20;

    public bool serve;
    public int port = 25010;        // the server's listen port
    public int masterPort = 23480;  // the master server's, on this machine

    string m_Shown = "";
    float m_NextRequest;
    bool m_Joining;
    bool m_Leave;
    Ping m_Ping;

    void Start()
    {
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        if (serve)
        {
            NetworkConnectionError code = Network.InitializeServer(4, port);
            Report("the server started with " + code + " as " + Network.peerType);
        }
        else
            RequestHosts();
    }

    void Report(string line)
    {
        Debug.Log("Network sample: " + line);
        m_Shown += line + "\n";
    }

    void OnGUI()
    {
        GUI.Label(new Rect(20, 20, 920, 600), (serve ? "Server\n" : "Client\n") + m_Shown);
    }

    void RequestHosts()
    {
        m_NextRequest = Time.realtimeSinceStartup + kRetrySeconds;
        MasterServer.RequestHostList(kGameType);
    }

    void Update()
    {
        if (Time.realtimeSinceStartup > kGiveUpSeconds)
        {
            Report("gave up");
            Application.Quit();
        }
        // Not from inside the session's own messages: the client leaves on the frame after it joined.
        if (m_Leave && (m_Ping == null || m_Ping.isDone))
        {
            if (m_Ping != null)
                Report("a ping to " + m_Ping.ip + " ended after " + m_Ping.time + " ms");
            m_Leave = false;
            Network.Disconnect();
        }
        if (!serve && !m_Joining && Time.realtimeSinceStartup > m_NextRequest)
            RequestHosts();
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Report("the server is player " + player + " on port " + Network.player.port);
        MasterServer.RegisterHost(kGameType, "Keep Hall", "come in");
    }

    void OnMasterServerEvent(MasterServerEvent happened)
    {
        if (happened == MasterServerEvent.RegistrationSucceeded)
            Report("the master server lists this game");
        if (happened != MasterServerEvent.HostListReceived || m_Joining)
            return;
        HostData[] hosts = MasterServer.PollHostList();
        if (hosts.Length == 0)
            return;
        m_Joining = true;
        Report("found \"" + hosts[0].gameName + "\" with " + hosts[0].connectedPlayers + " of " +
                  hosts[0].playerLimit + " players at port " + hosts[0].port);
        NetworkConnectionError code = Network.Connect(hosts[0]);
        Report("the client asked to join with " + code);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Report("player " + player + " joined; " + Network.connections.Length + " connected");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Report("player " + player + " left");
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        Report("joined as player " + Network.player + ", the server is player " +
                  Network.connections[0]);
        m_Ping = new Ping(Network.connections[0].ipAddress);
        m_Leave = true;
    }

    void OnDisconnectedFromServer(NetworkDisconnection reason)
    {
        Report((serve ? "the server" : "the client") + " disconnected (" + reason + ")");
        if (!serve)
            Application.Quit();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Report("failed to connect (" + error + ")");
        Application.Quit();
    }
}

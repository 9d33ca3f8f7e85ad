// The network sample: one player serves and announces its game to the master server, the other finds
// that game in the master server's host list and joins it. Each logs the session's events as scripts
// receive them; the client leaves as soon as it knows its player index, the server quits once that
// player has left, and the client quits after it. A session that has not ended after kGiveUpSeconds
// logs so and quits.
using NorvoEngine;

public class NetworkSession : MonoBehaviour
{
    const string kGameType = "Norvo-Sample";
    const float kRetrySeconds = 0.5f; // between host-list requests while the list is empty
    const float kGiveUpSeconds = 20;

    public bool serve;
    public int port = 25010;        // the server's listen port
    public int masterPort = 23480;  // the master server's, on this machine

    float m_NextRequest;
    bool m_Joining;
    bool m_Leave;

    void Start()
    {
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        if (serve)
        {
            NetworkConnectionError code = Network.InitializeServer(4, port);
            Debug.Log("Network sample: the server started with " + code + " as " + Network.peerType);
        }
        else
            RequestHosts();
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
            Debug.Log("Network sample: gave up");
            Application.Quit();
        }
        // Not from inside the session's own messages: the client leaves on the frame after it joined.
        if (m_Leave)
        {
            m_Leave = false;
            Network.Disconnect();
        }
        if (!serve && !m_Joining && Time.realtimeSinceStartup > m_NextRequest)
            RequestHosts();
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Debug.Log("Network sample: the server is player " + player + " on port " + Network.player.port);
        MasterServer.RegisterHost(kGameType, "Keep Hall", "come in");
    }

    void OnMasterServerEvent(MasterServerEvent happened)
    {
        if (happened == MasterServerEvent.RegistrationSucceeded)
            Debug.Log("Network sample: the master server lists this game");
        if (happened != MasterServerEvent.HostListReceived || m_Joining)
            return;
        HostData[] hosts = MasterServer.PollHostList();
        if (hosts.Length == 0)
            return;
        m_Joining = true;
        Debug.Log("Network sample: found \"" + hosts[0].gameName + "\" with " + hosts[0].connectedPlayers + " of " +
                  hosts[0].playerLimit + " players at port " + hosts[0].port);
        NetworkConnectionError code = Network.Connect(hosts[0]);
        Debug.Log("Network sample: the client asked to join with " + code);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Debug.Log("Network sample: player " + player + " joined; " + Network.connections.Length + " connected");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Debug.Log("Network sample: player " + player + " left");
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        Debug.Log("Network sample: joined as player " + Network.player + ", the server is player " +
                  Network.connections[0]);
        m_Leave = true;
    }

    void OnDisconnectedFromServer(NetworkDisconnection reason)
    {
        Debug.Log("Network sample: " + (serve ? "the server" : "the client") + " disconnected (" + reason + ")");
        if (!serve)
            Application.Quit();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Debug.Log("Network sample: failed to connect (" + error + ")");
        Application.Quit();
    }
}

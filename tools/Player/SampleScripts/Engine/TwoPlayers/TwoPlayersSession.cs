// The two-player sample played: "Host" serves on NORVO_NET_PORT (default 25030) and registers the game
// with the master server, "Join" connects to 127.0.0.1 there; once in, each player's cube is made by
// network instantiation, moved with W, A, S and D, and "Destroy my cube" takes it away on every peer
// (with its buffered calls, so a later player does not get it back); "New cube" makes another. The
// master server's host list ("Refresh list" asks again, and so do a player's coming and going and every few
// seconds) and the connection test (run again once a game is hosted) are shown on screen. When the game ends,
// the server gone or this peer's own Disconnect, every networked cube here goes with it: a later game starts
// with none, and the log says how many network objects were left.
using System;
using NorvoEngine;
using NorvoEngine.UI;

public class TwoPlayersSession : MonoBehaviour
{
    const int kDefaultPort = 25030;
    const string kGameType = "NorvoTwoPlayers";
    const float kRefreshSeconds = 5;
    // How often a hosting peer tells the master server what changed (its players), in seconds: the
    // interface's own ten seconds left a join unseen in the list for up to fifteen.
    const int kHostUpdateSeconds = 1;

    public GameObject cubePrefab;
    public PushButton m_Host;
    public PushButton m_Join;
    public PushButton m_Destroy;
    public PushButton m_Refresh;

    GameObject m_MyCube;
    string m_Status = "Host a game or join one";
    string m_Tested = "";
    bool m_Testing = true;
    bool m_CountLeft;
    float m_NextRefresh;

    static int Port()
    {
        int port;
        return int.TryParse(Environment.GetEnvironmentVariable("NORVO_NET_PORT"), out port) ? port : kDefaultPort;
    }

    void Start()
    {
        // Both windows keep playing while the other one has the focus.
        Application.runInBackground = true;
        m_Host.onClick.AddListener(Host);
        m_Join.onClick.AddListener(Join);
        m_Destroy.onClick.AddListener(DestroyOrMake);
        m_Refresh.onClick.AddListener(Refresh);
        Refresh();
    }

    void Host()
    {
        if (Network.peerType != NetworkPeerType.Disconnected)
            return;
        NetworkConnectionError result = Network.InitializeServer(2, Port());
        m_Status = "Hosting on port " + Port() + ": " + result;
        if (result != NetworkConnectionError.NoError)
            return;
        MasterServer.updateRate = kHostUpdateSeconds;
        MasterServer.RegisterHost(kGameType, "Two cubes", "a sample game");
    }

    void Join()
    {
        if (Network.peerType != NetworkPeerType.Disconnected)
            return;
        m_Status = "Joining 127.0.0.1:" + Port() + ": " + Network.Connect("127.0.0.1", Port());
    }

    void Refresh()
    {
        MasterServer.RequestHostList(kGameType);
        m_NextRefresh = Time.realtimeSinceStartup + kRefreshSeconds;
    }

    void OnServerInitialized()
    {
        MakeCube(-2);
        // A hosting peer answers the tester's probe now: the earlier result said no server was started.
        Network.TestConnection(true);
        m_Testing = true;
    }

    void OnConnectedToServer()
    {
        m_Status = "Joined as player " + Network.player;
        Debug.Log("Two players: " + m_Status);
        MakeCube(2);
        Refresh();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        m_Status = "Could not join: " + error;
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        m_Status = "Player " + player + " joined";
        // The host's next update carries the new count; the list is asked again once it has gone.
        m_NextRefresh = Time.realtimeSinceStartup + kHostUpdateSeconds + 1;
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        m_Status = "Player " + player + " left";
        Network.RemoveRPCs(player);
        Network.DestroyPlayerObjects(player);
        m_NextRefresh = Time.realtimeSinceStartup + kHostUpdateSeconds + 1;
    }

    // The game is over for this peer: no other peer will move or destroy its cubes any more, so they all go here.
    void OnDisconnectedFromServer(NetworkDisconnection reason)
    {
        m_Status = "Left the game: " + reason;
        foreach (NetworkView view in FindObjectsOfType<NetworkView>())
            if (view.viewID != NetworkViewID.unassigned)
                Destroy(view.gameObject);
        m_MyCube = null;
        m_CountLeft = true;
        Refresh();
    }

    // After the frame's destroys are done.
    void ReportObjectsLeft()
    {
        int left = 0;
        foreach (NetworkView view in FindObjectsOfType<NetworkView>())
            if (view.viewID != NetworkViewID.unassigned)
                ++left;
        Debug.Log("Two players: " + m_Status + "; " + left + " network object(s) left");
    }

    void MakeCube(float x)
    {
        m_MyCube = (GameObject)Network.Instantiate(cubePrefab, new Vector3(x, 0, 0), Quaternion.identity, 0);
    }

    void DestroyOrMake()
    {
        if (Network.peerType == NetworkPeerType.Disconnected)
            return;
        if (m_MyCube == null)
        {
            MakeCube(Network.isServer ? -2 : 2);
            m_Status = "A new cube";
            return;
        }
        Network.RemoveRPCs(m_MyCube.networkView.viewID);
        Network.Destroy(m_MyCube);
        m_MyCube = null;
        m_Status = "Your cube is gone";
    }

    void Update()
    {
        if (m_CountLeft)
        {
            m_CountLeft = false;
            ReportObjectsLeft();
        }
        if (Time.realtimeSinceStartup >= m_NextRefresh)
            Refresh();
        if (m_Testing)
        {
            ConnectionTesterStatus status = Network.TestConnection();
            m_Tested = status.ToString() + Meaning(status);
            m_Testing = status == ConnectionTesterStatus.Undetermined;
        }
    }

    // The test's answer in words: on a machine with a public address only a hosting peer is tested (the tester
    // tries to reach its port), so a peer that has not hosted is told so rather than tested.
    static string Meaning(ConnectionTesterStatus status)
    {
        switch (status)
        {
        case ConnectionTesterStatus.PublicIPNoServerStarted: return " (host a game to test it)";
        case ConnectionTesterStatus.PublicIPIsConnectable: return " (the tester reached this game)";
        case ConnectionTesterStatus.PublicIPPortBlocked: return " (the tester could not reach this game)";
        case ConnectionTesterStatus.Error: return " (no tester answered)";
        default: return "";
        }
    }

    void OnGUI()
    {
        GUI.Label(new Rect(10, 10, 700, 24), (Network.isServer ? "Server: " : Network.isClient ? "Client: " : "") + m_Status);
        GUI.Label(new Rect(10, 34, 700, 24), "W A S D: move your cube (green); the other player's is red");
        GUI.Label(new Rect(10, 58, 700, 24), "Connection test (tester " + Network.connectionTesterIP + ":" +
                                                 Network.connectionTesterPort + "): " + m_Tested);
        HostData[] hosts = MasterServer.PollHostList();
        GUI.Label(new Rect(10, 82, 700, 24), "Master server " + MasterServer.ipAddress + ":" + MasterServer.port + ": " +
                                                 hosts.Length + " game(s) listed");
        for (int i = 0; i < hosts.Length && i < 3; i++)
            GUI.Label(new Rect(30, 106 + 24 * i, 700, 24), hosts[i].gameName + " (" + hosts[i].connectedPlayers + "/" +
                                                               hosts[i].playerLimit + ") port " + hosts[i].port);
        GUI.Label(OnButton(m_Host), "Host");
        GUI.Label(OnButton(m_Join), "Join");
        GUI.Label(OnButton(m_Destroy), m_MyCube != null ? "Destroy my cube" : "New cube");
        GUI.Label(OnButton(m_Refresh), "Refresh list");
    }

    // A label's place beside its button, wherever the canvas put the button at this screen size.
    static Rect OnButton(PushButton button) { return SampleLabelPlaces.RightOf(button, 15, 220, 24); }
}

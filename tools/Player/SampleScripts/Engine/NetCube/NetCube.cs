// The two-player sample: one player serves and moves a cube that its network view observes, the other
// joins and follows the cube through the view's state. Level 0 serves; a player started with
// NORVO_NET_ROLE=client goes on to level 1 and joins. Both use NORVO_NET_PORT (default 25020) on this
// machine. On start the server makes a buffered call, so the client, joining later, still gets it.
// Once the cube has stopped, the server calls the client with the place it stopped at; the client
// reports where its copy is, leaves and quits, and the server quits when it has left. A second view
// observes a counter script, whose OnSerializeNetworkView packs the frames the cube moved. A session that
// has not ended after kGiveUpSeconds logs so and quits. What happens is also written on screen, and a
// box stands for the cube. Both run in the background, so two windows on one desktop play it through,
// and the server encrypts its sessions.
using System;
using NorvoEngine;

public class NetCube : MonoBehaviour
{
    const int kDefaultPort = 25020;
    const float kSpeed = 2;           // units a second
    const float kEndX = 5;            // where the cube stops
    const float kSettleSeconds = 1;   // after the stop, for the last states to arrive before the call
    const float kGiveUpSeconds = 30;

    public bool serve;
    public NetCounter counter; // counts the frames the cube moves

    string m_Shown = "";
    bool m_Moving;
    float m_StoppedAt = -1;
    bool m_Told;
    bool m_Leave;
    Vector3 m_LastLogged;

    static int Port()
    {
        int port;
        return int.TryParse(Environment.GetEnvironmentVariable("NORVO_NET_PORT"), out port) ? port : kDefaultPort;
    }

    static string Text(Vector3 v)
    {
        return string.Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
    }

    void Report(string line)
    {
        Debug.Log("Two peers: " + line);
        m_Shown += line + "\n";
    }

    void Start()
    {
        Application.runInBackground = true;
        if (serve && Environment.GetEnvironmentVariable("NORVO_NET_ROLE") == "client")
        {
            Application.LoadLevel(1);
            return;
        }
        m_LastLogged = transform.localPosition;
        if (serve)
        {
            Network.InitializeSecurity();
            Report("the server started on port " + Port() + " with " + Network.InitializeServer(2, Port()));
            networkView.RPC("Greet", RPCMode.AllBuffered, "welcome to the cube");
        }
        else
            Report("the client asked to join with " + Network.Connect("127.0.0.1", Port()));
    }

    // Whether a call came from the server itself: a client's only connection is its server, and a call
    // another client relays through it names that client as its sender.
    static bool FromServer(NetworkMessageInfo info)
    {
        NetworkPlayer[] connections = Network.connections;
        return Network.isClient && connections.Length == 1 && info.sender == connections[0];
    }

    [RPC]
    void Greet(string text, NetworkMessageInfo info)
    {
        if (!FromServer(info))
            return;
        Report("greeting '" + text + "' from player " + info.sender);
    }

    // Only the server says the cube stopped; another player's call would make this client leave.
    [RPC]
    void Stopped(Vector3 where, NetworkMessageInfo info)
    {
        if (!FromServer(info))
        {
            Report("player " + info.sender + " may not say the cube stopped; ignored");
            return;
        }
        Report("player " + info.sender + " says the cube stopped at " + Text(where) + "; here it ends at " +
               Text(transform.localPosition));
        m_Leave = true;
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Report("player " + player + " joined");
        m_Moving = true;
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Report("player " + player + " left");
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        Report("joined as player " + Network.player);
    }

    void OnDisconnectedFromServer(NetworkDisconnection reason)
    {
        if (!serve)
            Application.Quit();
    }

    void Update()
    {
        if (Time.realtimeSinceStartup > kGiveUpSeconds)
        {
            Report("gave up");
            Application.Quit();
        }
        if (serve)
            Move();
        else if (transform.localPosition != m_LastLogged)
        {
            m_LastLogged = transform.localPosition;
            Report("the cube came to " + Text(m_LastLogged));
        }
        // Not from inside the call itself: the client leaves on the frame after.
        if (m_Leave && !serve)
        {
            m_Leave = false;
            Network.Disconnect();
        }
    }

    void Move()
    {
        if (m_Moving)
        {
            Vector3 position = transform.localPosition;
            position.x = Mathf.Min(kEndX, position.x + kSpeed * Time.deltaTime);
            transform.localPosition = position;
            counter.frames++;
            if (position.x >= kEndX)
            {
                m_Moving = false;
                m_StoppedAt = Time.realtimeSinceStartup;
                Report("the cube stopped at " + Text(position) + " after " + counter.frames + " frames");
            }
        }
        if (!m_Told && m_StoppedAt >= 0 && Time.realtimeSinceStartup > m_StoppedAt + kSettleSeconds)
        {
            m_Told = true;
            networkView.RPC("Stopped", RPCMode.Others, transform.localPosition);
        }
    }

    void OnGUI()
    {
        GUI.Label(new Rect(20, 20, 920, 300), (serve ? "Server\n" : "Client\n") + m_Shown);
        GUI.Box(new Rect(100 + transform.localPosition.x * 120, 400, 80, 80), new GUIContent("cube"), GUI.skin.box);
    }
}

// A third player of the two-player sample, for the check that a client takes the server's word only
// (CheckRelayedStop.sh): it joins the server once the file NORVO_NET_INTRUDE_AFTER exists (the check makes
// it when the real client has joined), then calls the cube's "Greet" and "Stopped" for the others every
// kCallSeconds, so the server relays each to the real client as it relays any player's call. It says
// each call it made, and quits when its server goes or after kGiveUpSeconds.
using System;
using System.IO;
using NorvoEngine;

public class NetIntruder : MonoBehaviour
{
    const int kDefaultPort = 25020;
    const float kCallSeconds = 0.25f;
    const float kGiveUpSeconds = 60;

    bool m_Asked;
    float m_NextCall = -1;

    static int Port()
    {
        int port;
        return int.TryParse(Environment.GetEnvironmentVariable("NORVO_NET_PORT"), out port) ? port : kDefaultPort;
    }

    void Start() { Application.runInBackground = true; }

    void OnConnectedToServer()
    {
        Debug.Log("Third player: joined as player " + Network.player);
        m_NextCall = 0;
    }

    void OnDisconnectedFromServer(NetworkDisconnection reason) { Application.Quit(); }

    void Update()
    {
        if (Time.realtimeSinceStartup > kGiveUpSeconds)
        {
            Debug.Log("Third player: gave up");
            Application.Quit();
        }
        string after = Environment.GetEnvironmentVariable("NORVO_NET_INTRUDE_AFTER");
        if (!m_Asked && (string.IsNullOrEmpty(after) || File.Exists(after)))
        {
            m_Asked = true;
            Debug.Log("Third player: asked to join with " + Network.Connect("127.0.0.1", Port()));
        }
        if (m_NextCall < 0 || Time.realtimeSinceStartup < m_NextCall)
            return;
        m_NextCall = Time.realtimeSinceStartup + kCallSeconds;
        networkView.RPC("Greet", RPCMode.Others, "a word from the third player");
        networkView.RPC("Stopped", RPCMode.Others, new Vector3(-7, 0, 0));
        Debug.Log("Third player: called Greet and Stopped for the others");
    }

    // The sample's calls, declared so that this player can make them; what reaches it is not its concern.
    [RPC]
    void Greet(string text, NetworkMessageInfo info)
    {
    }

    [RPC]
    void Stopped(Vector3 where, NetworkMessageInfo info)
    {
    }
}

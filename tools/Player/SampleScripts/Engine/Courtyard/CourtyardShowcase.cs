// The courtyard's two agents at work: the walker crosses the yard past the crate that carves its
// straight line, the jumper goes up to the platform over the off-mesh link baked with the mesh. Every
// 30 frames it logs both positions, and once the jumper's crossing of the link.
using NorvoEngine;

public class CourtyardShowcase : MonoBehaviour
{
    const int kLogEvery = 30;
    static readonly Vector3 kWalkerGoal = new Vector3(7, 0, 2);
    static readonly Vector3 kJumperGoal = new Vector3(10.5f, 1.5f, 6);

    NavMeshAgent m_Walker;
    NavMeshAgent m_Jumper;
    bool m_CrossingLogged;

    void Start()
    {
        m_Walker = GameObject.Find("Walker").GetComponent<NavMeshAgent>();
        m_Jumper = GameObject.Find("Jumper").GetComponent<NavMeshAgent>();
        Debug.Log("Courtyard: the walker heads for the far side: " + m_Walker.SetDestination(kWalkerGoal));
        Debug.Log("Courtyard: the jumper heads for the platform: " + m_Jumper.SetDestination(kJumperGoal));
    }

    static string Where(NavMeshAgent agent)
    {
        Vector3 p = agent.transform.position;
        return p.x.ToString("F2") + " " + p.y.ToString("F2") + " " + p.z.ToString("F2");
    }

    void Update()
    {
        if (!m_CrossingLogged && m_Jumper.isOnOffMeshLink)
        {
            m_CrossingLogged = true;
            OffMeshLinkData data = m_Jumper.currentOffMeshLinkData;
            Debug.Log("Courtyard: the jumper crosses the link " + (data.offMeshLink != null ? data.offMeshLink.name : "none") +
                      " up to " + data.endPos.y.ToString("F1"));
        }
        if (Time.frameCount % kLogEvery == 0)
            Debug.Log("Courtyard: frame " + Time.frameCount + " walker " + Where(m_Walker) + " jumper " +
                      Where(m_Jumper));
    }
}

// The courtyard played: a click on the yard or the platform sends the selected agent there and draws
// the path it plans; 1 and 2 select the walker or the jumper, W warps the selected one back to its
// start, Space stops it or lets it go on (a click sends a stopped one on too). The "Mesh" toggle draws the navigation mesh as it stands
// (the crate's carved hole shows as a gap) with the off-mesh link; the "Mud" toggle makes the mud
// strip's layer costly, so paths go round it.
using NorvoEngine;
using NorvoEngine.UI;

public class CourtyardControls : MonoBehaviour
{
    const int kMudLayer = 3;
    const float kMudCost = 20;
    // Metres above the surface the mesh and the lines are drawn at. The camera looks straight down, so
    // height does not move them on the screen: the lines ride above the platform's top, which keeps them
    // in front of the mesh, and are drawn after it.
    const float kMeshLift = 0.05f;
    const float kLineLift = 1.7f;
    static readonly Color kMeshColor = new Color(0.2f, 0.9f, 0.4f, 1);
    static readonly Color kMudMeshColor = new Color(0.9f, 0.6f, 0.1f, 1);
    static readonly Color kLinkColor = new Color(1, 0.2f, 1, 1);
    static readonly Color kPathColor = new Color(1, 1, 0.2f, 1);

    public Material m_DrawMaterial; // unlit, tinted by vertex colours
    public Toggle m_MeshToggle;
    public Toggle m_MudToggle;

    NavMeshAgent[] m_Agents;
    Vector3[] m_Starts;
    bool[] m_Stopped;
    int m_Selected;
    bool m_MudCostly;
    NavMeshPath m_Path;
    Mesh m_MeshDrawing;
    GameObject m_MeshObject;
    LineRenderer m_PathLine;
    Vector3[] m_PathCorners = new Vector3[0];
    LineRenderer m_LinkLine;
    string m_Status = "";

    void Start()
    {
        m_Agents = new NavMeshAgent[] { GameObject.Find("Walker").GetComponent<NavMeshAgent>(),
                                        GameObject.Find("Jumper").GetComponent<NavMeshAgent>() };
        m_Starts = new Vector3[] { m_Agents[0].transform.position, m_Agents[1].transform.position };
        m_Stopped = new bool[2];
        m_Path = new NavMeshPath();
        // The scene's drawing object: its renderer draws with the drawing material, its mesh is made here.
        m_MeshObject = GameObject.Find("Mesh Drawing");
        m_MeshDrawing = new Mesh();
        m_MeshObject.GetComponent<MeshFilter>().mesh = m_MeshDrawing;
        m_MeshObject.SetActive(false);
        m_PathLine = Line("Path Drawing", kPathColor, 0.12f);
        m_LinkLine = Line("Link Drawing", kLinkColor, 0.15f);
        m_LinkLine.enabled = false;
    }

    LineRenderer Line(string name, Color color, float width)
    {
        LineRenderer line = new GameObject(name).AddComponent<LineRenderer>();
        line.material = m_DrawMaterial;
        line.useWorldSpace = true;
        line.SetWidth(width, width);
        line.SetColors(color, color);
        line.SetVertexCount(0);
        return line;
    }

    void Update()
    {
        if (Input.GetKeyDown("1"))
            Select(0);
        if (Input.GetKeyDown("2"))
            Select(1);
        NavMeshAgent agent = m_Agents[m_Selected];
        if (Input.GetKeyDown("w"))
        {
            m_Status = agent.name + " warped to its start: " + agent.Warp(m_Starts[m_Selected]);
            m_PathCorners = new Vector3[0];
        }
        if (Input.GetKeyDown("space"))
        {
            m_Stopped[m_Selected] = !m_Stopped[m_Selected];
            if (m_Stopped[m_Selected])
                agent.Stop();
            else
                agent.Resume();
            m_Status = agent.name + (m_Stopped[m_Selected] ? " stopped" : " goes on");
        }
        if (Input.GetMouseButtonDown(0))
            SendSelected(Input.mousePosition);

        bool mudCostly = m_MudToggle != null && m_MudToggle.isOn;
        if (mudCostly != m_MudCostly)
        {
            m_MudCostly = mudCostly;
            // The project's layer cost: it re-plans every agent, and planned paths are costed by it.
            NavMesh.SetLayerCost(kMudLayer, mudCostly ? kMudCost : 1);
            m_Status = mudCostly ? "Mud costs " + kMudCost + " a metre" : "Mud costs as much as stone";
        }
        m_PathLine.SetVertexCount(m_PathCorners.Length);
        for (int i = 0; i < m_PathCorners.Length; ++i)
            m_PathLine.SetPosition(i, m_PathCorners[i] + Vector3.up * kLineLift);
        bool showMesh = m_MeshToggle != null && m_MeshToggle.isOn;
        m_MeshObject.SetActive(showMesh);
        m_LinkLine.enabled = showMesh;
        if (showMesh)
            DrawMesh();
    }

    void Select(int index)
    {
        m_Selected = index;
        m_Status = m_Agents[index].name + " selected";
    }

    // The point of the mesh under the pointer (the camera looks straight down), yard or platform.
    void SendSelected(Vector3 screen)
    {
        Vector3 world = Camera.main.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 0));
        NavMeshHit hit;
        if (!NavMesh.SamplePosition(new Vector3(world.x, 1.5f, world.z), out hit, 2, -1))
            return;
        NavMeshAgent agent = m_Agents[m_Selected];
        bool planned = agent.CalculatePath(hit.position, m_Path);
        bool sent = agent.SetDestination(hit.position);
        // A stopped agent would take the destination and stand still: the click lets it go on.
        bool wasStopped = m_Stopped[m_Selected] && sent;
        if (wasStopped)
        {
            m_Stopped[m_Selected] = false;
            agent.Resume();
        }
        m_Status = agent.name + " sent to " + hit.position.x.ToString("F1") + " " + hit.position.z.ToString("F1") +
                   (sent ? "" : " (refused: no path there)") + (wasStopped ? " (it was stopped: it goes on)" : "");
        Vector3[] corners = planned ? m_Path.corners : new Vector3[0];
        m_PathCorners = corners;
    }

    void DrawMesh()
    {
        NavMeshTriangulation triangulation = NavMesh.CalculateTriangulation();
        // Each triangle its own three corners, so that a layer's colour does not bleed into its neighbours.
        int count = triangulation.indices.Length;
        Vector3[] vertices = new Vector3[count];
        Color[] colors = new Color[count];
        int[] triangles = new int[count];
        for (int i = 0; i < count; ++i)
        {
            vertices[i] = triangulation.vertices[triangulation.indices[i]] + Vector3.up * kMeshLift;
            colors[i] = triangulation.layers[i / 3] == kMudLayer ? kMudMeshColor : kMeshColor;
            triangles[i] = i;
        }
        m_MeshDrawing.Clear();
        m_MeshDrawing.vertices = vertices;
        m_MeshDrawing.colors = colors;
        m_MeshDrawing.triangles = triangles;
        m_MeshDrawing.RecalculateBounds();

        GameObject link = GameObject.Find("Ramp Link");
        OffMeshLink offMeshLink = link != null ? link.GetComponent<OffMeshLink>() : null;
        if (offMeshLink == null || offMeshLink.startTransform == null || offMeshLink.endTransform == null)
        {
            m_LinkLine.SetVertexCount(0);
            return;
        }
        m_LinkLine.SetVertexCount(2);
        m_LinkLine.SetPosition(0, offMeshLink.startTransform.position + Vector3.up * kLineLift);
        m_LinkLine.SetPosition(1, offMeshLink.endTransform.position + Vector3.up * kLineLift);
    }

    void OnGUI()
    {
        // The toggles' names beside them, wherever the screen's size put them: over the yard at some sizes.
        if (m_MeshToggle != null)
            SampleLabelPlaces.Shadowed(SampleLabelPlaces.RightOf(m_MeshToggle, 11, 200, 24), "Mesh");
        if (m_MudToggle != null)
            SampleLabelPlaces.Shadowed(SampleLabelPlaces.RightOf(m_MudToggle, 11, 200, 24), "Mud costly");
        GUI.Label(new Rect(10, 10, 760, 24),
                  "Click: send " + m_Agents[m_Selected].name + "   1/2: select   W: warp   Space: stop/resume   Esc: quit");
        GUI.Label(new Rect(10, 34, 760, 24), m_Status);
    }
}

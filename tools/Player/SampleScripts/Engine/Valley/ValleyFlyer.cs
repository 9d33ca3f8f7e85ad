// The valley flown over: W, A, S and D move the camera along its heading and across it, R and F up and
// down; dragging with the mouse turns it (left and right) and tilts it (up and down). A click on the
// terrain raises the ground there in a round mound and plants a tree on top; after G a click digs a
// hollow instead (G again goes back to raising); H brings the camera home to where it started. The camera
// stays near the terrain, above its ground and below a ceiling. Through the terrain's scripting API.
using NorvoEngine;

public class ValleyFlyer : MonoBehaviour
{
    const float kSpeed = 12;          // metres a second
    const float kTurnPerPixel = 0.25f; // degrees per pixel dragged
    const float kClickTravel = 6;     // pixels a press may move and still count as a click
    const float kClearance = 2;       // metres the camera keeps above the ground
    const int kMoundRadius = 3;       // heightmap samples (a metre each)
    const float kMoundHeight = 0.25f; // of the terrain's height (8 m): 2 m at the mound's centre
    const float kCeiling = 60;        // metres above the terrain's base the camera may rise to
    const float kMargin = 48;         // metres the camera may fly beyond the terrain's edges

    float m_Yaw;
    float m_Pitch;
    bool m_Lowering;
    Vector3 m_PressedAt;
    Vector3 m_LastPointer;
    bool m_Dragging;
    string m_Status = "";
    Vector3 m_HomePosition;
    Quaternion m_HomeRotation;

    void Start()
    {
        m_HomePosition = transform.position;
        m_HomeRotation = transform.rotation;
        Vector3 angles = transform.rotation.eulerAngles;
        m_Yaw = angles.y;
        m_Pitch = angles.x;
    }

    void GoHome()
    {
        transform.position = m_HomePosition;
        transform.rotation = m_HomeRotation;
        Vector3 angles = m_HomeRotation.eulerAngles;
        m_Yaw = angles.y;
        m_Pitch = angles.x;
        m_Status = "Back where the flight started";
    }

    void Update()
    {
        Fly();
        Look();
        if (Input.GetKeyDown("h"))
            GoHome();
        if (Input.GetKeyDown("g"))
        {
            m_Lowering = !m_Lowering;
            m_Status = m_Lowering ? "A click digs a hollow" : "A click raises a mound and plants a tree";
        }
    }

    void Fly()
    {
        Vector3 forward = Quaternion.Euler(0, m_Yaw, 0) * Vector3.forward;
        Vector3 right = Quaternion.Euler(0, m_Yaw, 0) * Vector3.right;
        Vector3 move = Vector3.zero;
        if (Input.GetKey("w"))
            move += forward;
        if (Input.GetKey("s"))
            move -= forward;
        if (Input.GetKey("d"))
            move += right;
        if (Input.GetKey("a"))
            move -= right;
        if (Input.GetKey("r"))
            move += Vector3.up;
        if (Input.GetKey("f"))
            move -= Vector3.up;
        if (move == Vector3.zero)
            return;
        transform.position = InsideTheValley(transform.position + move * kSpeed * Time.deltaTime);
    }

    // Within kMargin of the terrain, between the ground (the terrain's base off it) and the ceiling.
    static Vector3 InsideTheValley(Vector3 position)
    {
        Terrain terrain = Terrain.activeTerrain;
        if (terrain == null)
            return position;
        Vector3 origin = terrain.GetPosition();
        Vector3 size = terrain.terrainData.size;
        position.x = Mathf.Clamp(position.x, origin.x - kMargin, origin.x + size.x + kMargin);
        position.z = Mathf.Clamp(position.z, origin.z - kMargin, origin.z + size.z + kMargin);
        bool over = position.x >= origin.x && position.x <= origin.x + size.x && position.z >= origin.z &&
                    position.z <= origin.z + size.z;
        float ground = (over ? terrain.SampleHeight(position) : 0) + origin.y + kClearance;
        position.y = Mathf.Clamp(position.y, ground, Mathf.Max(ground, origin.y + kCeiling));
        return position;
    }

    void Look()
    {
        Vector3 pointer = Input.mousePosition;
        if (Input.GetMouseButtonDown(0))
        {
            m_PressedAt = pointer;
            m_LastPointer = pointer;
            m_Dragging = false;
            return;
        }
        if (Input.GetMouseButton(0))
        {
            if ((pointer - m_PressedAt).magnitude > kClickTravel)
                m_Dragging = true;
            if (m_Dragging)
            {
                Vector3 delta = pointer - m_LastPointer;
                m_Yaw += delta.x * kTurnPerPixel;
                m_Pitch = Mathf.Clamp(m_Pitch - delta.y * kTurnPerPixel, -60, 85);
                transform.rotation = Quaternion.Euler(m_Pitch, m_Yaw, 0);
            }
            m_LastPointer = pointer;
            return;
        }
        if (Input.GetMouseButtonUp(0) && !m_Dragging)
            Reshape(pointer);
    }

    void Reshape(Vector3 pointer)
    {
        RaycastHit hit;
        if (!Physics.Raycast(GetComponent<Camera>().ScreenPointToRay(pointer), out hit, 1000) ||
            hit.collider.GetComponent<Terrain>() == null)
            return;
        Terrain terrain = hit.collider.GetComponent<Terrain>();
        TerrainData data = terrain.terrainData;
        Vector3 local = hit.point - terrain.GetPosition();
        Vector3 size = data.size;
        int cx = Mathf.RoundToInt(local.x / size.x * (data.heightmapWidth - 1));
        int cz = Mathf.RoundToInt(local.z / size.z * (data.heightmapHeight - 1));
        int x0 = Mathf.Clamp(cx - kMoundRadius, 0, data.heightmapWidth - 1);
        int z0 = Mathf.Clamp(cz - kMoundRadius, 0, data.heightmapHeight - 1);
        int x1 = Mathf.Clamp(cx + kMoundRadius, 0, data.heightmapWidth - 1);
        int z1 = Mathf.Clamp(cz + kMoundRadius, 0, data.heightmapHeight - 1);
        float[,] heights = data.GetHeights(x0, z0, x1 - x0 + 1, z1 - z0 + 1);
        float sign = m_Lowering ? -1 : 1;
        for (int z = z0; z <= z1; z++)
            for (int x = x0; x <= x1; x++)
            {
                float distance = Mathf.Sqrt((x - cx) * (x - cx) + (z - cz) * (z - cz)) / kMoundRadius;
                if (distance >= 1)
                    continue;
                float lift = kMoundHeight * 0.5f * (1 + (float)System.Math.Cos(distance * System.Math.PI));
                heights[z - z0, x - x0] = Mathf.Clamp01(heights[z - z0, x - x0] + sign * lift);
            }
        data.SetHeights(x0, z0, heights);
        m_Status = (m_Lowering ? "Dug a hollow at " : "Raised a mound at ") + hit.point.x.ToString("F0") + " " +
                   hit.point.z.ToString("F0");
        if (m_Lowering)
            return;
        TreeInstance tree = new TreeInstance();
        tree.position = new Vector3(local.x / size.x, 0, local.z / size.z);
        tree.widthScale = 1;
        tree.heightScale = 1;
        tree.color = Color.white;
        tree.lightmapColor = Color.white;
        tree.index = 0;
        terrain.AddTreeInstance(tree);
        m_Status += " with a tree";
    }

    void OnGUI()
    {
        GUI.Label(new Rect(10, 10, 900, 24),
                  "W A S D: fly   R F: up, down   drag: look   click: " + (m_Lowering ? "dig" : "raise and plant") +
                      "   G: raise or dig   H: home   Esc: quit");
        GUI.Label(new Rect(10, 34, 900, 24), m_Status);
    }
}

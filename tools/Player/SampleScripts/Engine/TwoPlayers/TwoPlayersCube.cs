// A player's cube in the two-player sample, made on every peer by network instantiation: its owner
// moves it with W, A, S and D (its network view sends the transform to the others) and tints it its own
// colour, the others' copies show the other colour. The scene's template of the cube stays hidden: only
// copies with a view id of their own are shown.
using NorvoEngine;

public class TwoPlayersCube : MonoBehaviour
{
    const float kSpeed = 3; // units a second
    const float kLimit = 4; // how far from the middle a cube may go
    static readonly Color kMine = new Color(0.2f, 0.8f, 0.3f, 1);
    static readonly Color kTheirs = new Color(0.9f, 0.3f, 0.2f, 1);

    bool m_Shown;

    void Update()
    {
        if (networkView.viewID == NetworkViewID.unassigned)
            return;
        if (!m_Shown)
        {
            m_Shown = true;
            Renderer shape = GetComponent<Renderer>();
            shape.enabled = true;
            shape.material.color = networkView.isMine ? kMine : kTheirs;
        }
        if (!networkView.isMine)
            return;
        Vector3 move = Vector3.zero;
        if (Input.GetKey("w"))
            move += Vector3.up;
        if (Input.GetKey("s"))
            move -= Vector3.up;
        if (Input.GetKey("d"))
            move += Vector3.right;
        if (Input.GetKey("a"))
            move -= Vector3.right;
        Vector3 position = transform.position + move * kSpeed * Time.deltaTime;
        position.x = Mathf.Clamp(position.x, -kLimit, kLimit);
        position.y = Mathf.Clamp(position.y, -kLimit + 1, kLimit - 1);
        transform.position = position;
    }
}

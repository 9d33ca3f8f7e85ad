// The valley's crate, dropped on the hill's slope, says once where it came to rest: how far its centre
// stands above the ground straight below it, measured across the slope (half its 1 m side when it lies
// flat on the hill), and whether it has stopped. The ground is found by a ray that only the terrain's
// collider can meet (the crate sits on a layer of its own).
using NorvoEngine;

public class ValleyCrateRest : MonoBehaviour
{
    const int kReportFrame = 240;
    const int kGroundMask = 1; // the default layer, the terrain's
    bool m_Reported;

    void Update()
    {
        if (m_Reported || Time.frameCount < kReportFrame)
            return;
        m_Reported = true;
        Vector3 centre = transform.position;
        RaycastHit hit;
        if (!Physics.Raycast(centre + Vector3.up * 20, Vector3.down, out hit, 100, kGroundMask))
        {
            Debug.Log("Valley: no ground under the crate");
            return;
        }
        float across = (centre.y - hit.point.y) * hit.normal.y;
        float speed = GetComponent<Rigidbody>().velocity.magnitude;
        Debug.Log("Valley: the crate rests " + across.ToString("F1") + " m above the hill at x " +
                  centre.x.ToString("F1") + ", ground at " + hit.point.y.ToString("F1") +
                  (speed < 0.05f ? ", still" : ", still moving"));
    }
}

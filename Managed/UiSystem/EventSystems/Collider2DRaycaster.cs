// Hits 2D colliders under the pointer, in the order the physics query returns them, with the sorting
// keys of the renderer on each hit object.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public class Collider2DRaycaster : ColliderRaycaster
    {
        public override void Raycast(PointerEventData eventData, List<RaycastResult> results)
        {
            Camera camera;
            Ray ray;
            float length;
            if (!RayThroughPointer(eventData, out camera, out ray, out length))
                return;
            RaycastHit2D[] hits = Physics2D.RaycastAll(new Vector2(ray.origin.x, ray.origin.y),
                                                       new Vector2(ray.direction.x, ray.direction.y), length,
                                                       effectiveMask, float.NegativeInfinity, float.PositiveInfinity);
            if (hits.Length == 0)
                return;
            eventData.worldPosition = hits[0].point;
            eventData.worldNormal = hits[0].normal;
            Vector3 eye = camera.transform.position;
            for (int i = 0; i < hits.Length; ++i)
            {
                Collider2D collider = hits[i].collider;
                Renderer renderer = collider.GetComponent<Renderer>();
                RaycastResult result = new RaycastResult();
                result.hitObject = collider.gameObject;
                result.raycaster = this;
                result.distance = Vector3.Distance(eye, hits[i].transform.position);
                result.order = results.Count;
                if (renderer != null)
                {
                    result.sortingLayer = renderer.sortingLayerID;
                    result.sortingOrder = renderer.sortingOrder;
                }
                results.Add(result);
            }
        }
    }
}

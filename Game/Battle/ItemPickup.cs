using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // A pooled pickup that hops out of a character and goes back to the pool.
    public class ItemPickup : MonoBehaviour
    {
        const float kHopSeconds = 0.5f;
        const float kHopHeight = 30f; // world units above the straight line at the hop's middle
        const float kRestSeconds = 0.5f; // on the ground before it is gone

        public Item item;
        public sp2dBaseSprite icon;
        public Sortable sortingGroup;

        public void SetItem(Item value)
        {
            if (value == item)
                return;
            item = value;
            if (icon && item)
                icon.SetSpriteByName(item.iconName);
        }

        public void SetSortingOrder(int order)
        {
            if (sortingGroup)
                sortingGroup.SetSortingOrder(order);
        }

        // Lands at start + (cos(angle) distance, -sin(angle) distance / 2): the hop arcs up on its way.
        public void Launch(Vector3 start, float angle, float distance)
        {
            transform.position = start;
            gameObject.SetActive(true);
            Vector3 end = start + new Vector3(Mathf.Cos(angle) * distance, -Mathf.Sin(angle) * distance * 0.5f, 0f);
            StartCoroutine(Hop(start, end));
        }

        IEnumerator Hop(Vector3 start, Vector3 end)
        {
            for (float elapsed = 0f; elapsed < kHopSeconds; elapsed += Time.deltaTime)
            {
                float t = elapsed / kHopSeconds;
                transform.position = Vector3.Lerp(start, end, t) + new Vector3(0f, 4f * kHopHeight * t * (1f - t), 0f);
                yield return null;
            }
            transform.position = end;
            yield return new WaitForSeconds(kRestSeconds);
            ObjectPool.DespawnStatic(gameObject, false);
        }
    }
}

using System.Collections;
using NorvoEngine;

namespace Persistence
{
    public static class GameObjectHelpers
    {
        // The nearest ancestor (not the object itself) that has a T, or null.
        public static GameObject FindParentWithComponent<T>(GameObject gameObject) where T : Component
        {
            for (Transform parent = gameObject.transform.parent; parent != null; parent = parent.parent)
                if (parent.GetComponent<T>() != null)
                    return parent.gameObject;
            return null;
        }

        // The object and its descendants, depth first in child order.
        public static void SetLayerRecursively(GameObject gameObject, int layer)
        {
            gameObject.layer = layer;
            Transform transform = gameObject.transform;
            for (int index = 0; index < transform.childCount; ++index)
                SetLayerRecursively(transform.GetChild(index).gameObject, layer);
        }

        public static IEnumerator SetActiveAfter(GameObject gameObject, bool active, float delay)
        {
            yield return new WaitForSeconds(delay);
            if (gameObject)
                gameObject.SetActive(active);
        }
    }
}

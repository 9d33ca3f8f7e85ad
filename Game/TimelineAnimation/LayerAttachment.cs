using NorvoEngine;
using World;

namespace TimelineAnimation
{
    // Keeps a pooled prop or effect on a named layer of the character animation that a controller plays,
    // sorted just above the character (or just below it), and hidden while the clip lacks the layer.
    public class LayerAttachment : MonoBehaviour
    {
        public CompAnimationController controller;
        // Spawned from the object pool by its name.
        public Object prefab;
        public string layerName;
        public Renderer attached;
        CompClipEntry currentClip;
        CharacterAnimation character;
        TimelineLayer anchorLayer;
        // World offset from the layer's position.
        public float offsetX;
        public float offsetY;
        public bool behind;
        bool quitting;

        void Start()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (prefab && pool)
            {
                GameObject spawned = pool.Spawn(prefab.name, false, Vector3.zero, true);
                attached = spawned ? spawned.GetComponent<Renderer>() : null;
            }
            if (!controller)
                controller = GetComponent<CompAnimationController>();
            Bind();
        }

        void Update()
        {
            if (controller && controller.CurrentClip != currentClip)
                Bind();
            if (anchorLayer && attached)
                attached.transform.position = anchorLayer.transform.position + new Vector3(offsetX, offsetY, 0f);
        }

        void LateUpdate() { }

        void Bind()
        {
            if (!controller || controller.CurrentClip == null)
                return;
            currentClip = controller.CurrentClip;
            character = currentClip.animation as CharacterAnimation;
            FindLayer();
        }

        void FindLayer()
        {
            anchorLayer = null;
            if (currentClip.animation)
                foreach (TimelineLayer layer in currentClip.animation.LayerObjects)
                    if (layer && string.Equals(layer.gameObject.name, layerName, System.StringComparison.Ordinal))
                    {
                        anchorLayer = layer;
                        break;
                    }
            if (!attached)
                return;
            if (!anchorLayer)
            {
                attached.gameObject.SetActive(false);
                return;
            }
            if (character)
            {
                if (character.sortingLayerName != null)
                    attached.sortingLayerName = character.sortingLayerName;
                attached.sortingOrder = character.sortingOrder + (behind ? -1 : 1);
            }
            attached.gameObject.SetActive(true);
        }

        void OnDestroy()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!quitting && attached && pool)
                pool.Despawn(attached.gameObject, false);
        }

        void OnApplicationQuit() { quitting = true; }
    }
}

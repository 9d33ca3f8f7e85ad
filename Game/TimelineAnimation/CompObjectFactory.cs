using NorvoEngine;

namespace TimelineAnimation
{
    // Makes the layer objects of plain timelines. Footage layers come from prefabs in the resources:
    // a layer component on the root and its content object set in the component.
    public static class CompObjectFactory
    {
        public const string kGroupLayerName = "Composition Layer";
        public const string kContentName = "Content";
        public const string kImageLayerPrefab = "Timeline/ImageLayer";
        public const string kSpecialImageLayerPrefab = "Timeline/SpecialImageLayer";

        public static TimelineLayer CreateGroupLayer()
        {
            var layerObject = new GameObject(kGroupLayerName);
            var layer = layerObject.AddComponent<CompositionLayer>();
            var contentObject = new GameObject(kContentName);
            contentObject.transform.SetParent(layerObject.transform, false);
            contentObject.transform.localPosition = Vector3.zero;
            contentObject.transform.localScale = Vector3.one;
            layer.content = contentObject.transform;
            return layer;
        }

        public static TimelineLayer CreateImageLayer() { return InstantiateLayer(kImageLayerPrefab); }

        public static TimelineLayer CreateSpecialImageLayer() { return InstantiateLayer(kSpecialImageLayerPrefab); }

        // Null, with an error, when the prefab or its layer component is missing.
        static TimelineLayer InstantiateLayer(string path)
        {
            var prefab = Resources.Load(path, typeof(GameObject)) as GameObject;
            if (!prefab)
            {
                Debug.LogError("Timeline: no layer prefab at resource '" + path + "'");
                return null;
            }
            var instance = (GameObject)Object.Instantiate(prefab);
            var layer = instance.GetComponent<TimelineLayer>();
            if (!layer || !layer.content)
            {
                Debug.LogError("Timeline: the prefab at '" + path + "' has no layer component with a content object");
                Object.DestroyImmediate(instance);
                return null;
            }
            instance.SetActive(true);
            layer.CreatePivot();
            return layer;
        }
    }
}

using System.Collections.Generic;
using NorvoEngine;

namespace World
{
    // A small pool of switched-off instances of one prefab, handed out by their T component. An empty
    // pool makes a new instance instead of failing.
    public class ComponentPool<T> where T : Component
    {
        public GameObject prefab;
        public Transform parent;
        public List<T> items;

        public ComponentPool(GameObject prefab, int count, Transform parent)
        {
            this.prefab = prefab;
            this.parent = parent;
            items = new List<T>();
            for (int i = 0; i < count; i++)
            {
                var instance = (GameObject)Object.Instantiate(prefab);
                T item = instance.GetComponent<T>();
                instance.SetActive(false);
                items.Add(item);
                if (parent)
                    instance.transform.SetParent(parent, false);
            }
        }

        public T Get()
        {
            if (items.Count == 0)
            {
                var instance = (GameObject)Object.Instantiate(prefab);
                return instance.GetComponent<T>();
            }
            T item = items[items.Count - 1];
            items.RemoveAt(items.Count - 1);
            if (item)
                item.gameObject.SetActive(true);
            return item;
        }

        public T Get(bool active)
        {
            T item = Get();
            if (item)
                item.gameObject.SetActive(active);
            return item;
        }

        public void Release(T instance)
        {
            if (!instance)
                return;
            instance.transform.SetParent(parent, false);
            instance.gameObject.SetActive(false);
            items.Add(instance);
        }
    }
}

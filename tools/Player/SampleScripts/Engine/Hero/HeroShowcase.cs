// Runs the hero scene on a fixed clock (frame N is N/60 s in) and reports the hero's optimised
// hierarchy: whether its Animator still has its bone transforms, and the transforms left below it with
// how deep they go.
using System;
using NorvoEngine;

public class HeroShowcase : MonoBehaviour
{
    const int kCaptureFramerate = 60;

    public Animator hero;

    void Start()
    {
        Time.captureFramerate = kCaptureFramerate;
        if (!hero)
        {
            Console.WriteLine("Hero showcase: no hero");
            return;
        }
        Transform root = hero.transform;
        string names = "";
        int depth = 0;
        for (int i = 0; i < root.childCount; i++)
        {
            Transform child = root.GetChild(i);
            names += (i == 0 ? "" : ", ") + child.name;
            depth = Math.Max(depth, 1 + Depth(child));
        }
        Console.WriteLine("Hero showcase: human " + hero.isHuman + ", bone transforms " + hero.hasTransformHierarchy);
        Console.WriteLine("Hero showcase: " + root.childCount + " transforms below " + root.name + ", " + depth +
                          " level deep: " + names);
    }

    static int Depth(Transform transform)
    {
        int depth = 0;
        for (int i = 0; i < transform.childCount; i++)
            depth = Math.Max(depth, 1 + Depth(transform.GetChild(i)));
        return depth;
    }
}

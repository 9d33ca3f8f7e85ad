// The title samples' pager: the camera swipes between three pages side by side, each `pageSize` units
// across, from where the camera stands; says each page it settles on.
using System;
using Battle;
using NorvoEngine;

public static class SampleTitle
{
    // Set while the camera is switched off, so the pager wakes with its pages in place.
    public static SwipePager MakePager(Camera view, float pageSize)
    {
        view.gameObject.SetActive(false);
        SwipePager pager = view.gameObject.AddComponent<SwipePager>();
        pager.pageCount = 3;
        pager.pageSize = pageSize;
        pager.origin = view.transform.position;
        pager.PageSettled += page => Console.WriteLine("Title: page " + page + " settled");
        view.gameObject.SetActive(true);
        return pager;
    }
}

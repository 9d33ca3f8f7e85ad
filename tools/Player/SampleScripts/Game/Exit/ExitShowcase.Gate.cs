// The exit scene's gate, its level-complete panel and the chapter popup, both held by the camera in
// front of the rooms: the panel (teal) with its gold star, and the chapter's page (parchment) with this
// level's node (its completion mark gold) joined by three dots to the next level's node (white).
using System;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

public partial class ExitShowcase
{
    static readonly Color kPanelColour = new Color(0.1f, 0.45f, 0.45f, 1f);
    static readonly Color kPageColour = new Color(0.9f, 0.82f, 0.6f, 1f);
    static readonly Color kNodeColour = new Color(0.35f, 0.25f, 0.15f, 1f);
    static readonly Color kGold = new Color(0.9843137f, 0.7254902f, 0.0901961f, 1f);

    void MakeGate(Room room, Level next, Transform view)
    {
        var holder = new GameObject("Exit gate");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = new Vector3(150f, -40f, -5f);
        RoomArrivalTrigger trigger = holder.AddComponent<RoomArrivalTrigger>();
        trigger.room = room;
        trigger.drivesTarget = false;
        LevelExitGate gate = holder.AddComponent<LevelExitGate>();
        gate.gateMode = LevelExitGate.kExitMode;
        gate.nextLevel = next;
        gate.gateSprite = MakeSquare("Gate sprite", holder.transform, new Vector3(0f, 60f, 1f), new Vector2(120f, 160f),
                                     new Color(0.55f, 0.3f, 0.8f, 1f));
        gate.idleObject = MakeSquare("Gate glow", holder.transform, new Vector3(0f, 60f, 0.5f), new Vector2(60f, 100f),
                                     new Color(0.85f, 0.75f, 1f, 1f)).transform;
        gate.memberDelay = 0.25f;
        gate.cameraTime = 1f;
        gate.fadeTime = 0.5f;

        var panelObject = new GameObject("Level complete");
        panelObject.transform.SetParent(view, false);
        panelObject.transform.localPosition = new Vector3(0f, 0f, 6f);
        MakeSquare("Panel backing", panelObject.transform, new Vector3(0f, 0f, 0.5f), new Vector2(640f, 420f), kPanelColour);
        MakeSquare("Star", panelObject.transform, new Vector3(0f, 170f, 0f), new Vector2(50f, 50f), kGold);
        LevelCompletePanel panel = panelObject.AddComponent<LevelCompletePanel>();
        panel.gate = gate;
        panel.popup = MakePopup(view, next);
        gate.completePanel = panel;
        holder.SetActive(true);
        gate.completePanel.popup.ResultChosen += level =>
            Say("Exit: level chosen " + (level ? level.levelKey + " (scene " + level.sceneName + ")" : "none"));
    }

    PopupPanel MakePopup(Transform view, Level next)
    {
        var popupObject = new GameObject("Chapters");
        popupObject.SetActive(false);
        popupObject.transform.SetParent(view, false);
        popupObject.transform.localPosition = new Vector3(0f, -20f, 5f);
        PopupPanel popup = popupObject.AddComponent<PopupPanel>();
        var close = new GameObject("Close");
        close.transform.SetParent(popupObject.transform, false);
        close.transform.localPosition = new Vector3(260f, 150f, 0f);
        MakeSquare("Close backing", close.transform, Vector3.zero, new Vector2(40f, 40f), new Color(0.8f, 0.2f, 0.2f, 1f));
        popup.closeButton = Tappable(close, new Vector2(40f, 40f));

        var pageObject = new GameObject("Chapter 2 page");
        pageObject.SetActive(false);
        pageObject.transform.SetParent(popupObject.transform, false);
        MakeSquare("Page backing", pageObject.transform, new Vector3(0f, 0f, 0.5f), new Vector2(560f, 300f), kPageColour);
        ChapterPage page = pageObject.AddComponent<ChapterPage>();
        page.percentText = MakeText("Percent", pageObject.transform, new Vector3(0f, 110f, 0f), sp2dTextAnchor.MiddleCenter);
        Level current = GameProgress.GetInstance().GetCurrentLevel();
        MapLevelNode here = MakeNode(pageObject.transform, current, new Vector3(-180f, -20f, 0f));
        MapLevelNode there = MakeNode(pageObject.transform, next, new Vector3(180f, -20f, 0f));
        page.nodes.Add(here);
        page.nodes.Add(there);
        var pathObject = new GameObject("Path");
        pathObject.SetActive(false);
        pathObject.transform.SetParent(pageObject.transform, false);
        MapPath path = pathObject.AddComponent<MapPath>();
        path.fromNode = here;
        path.toNode = there;
        for (int i = -1; i <= 1; i++)
            path.dots.Add(MakeSquare("Dot", pathObject.transform, new Vector3(i * 80f, -20f, 0f), new Vector2(20f, 20f),
                                     kNodeColour));
        pathObject.SetActive(true);

        var chapterObject = new GameObject("Chapter 2");
        chapterObject.SetActive(false);
        chapterObject.transform.SetParent(popupObject.transform, false);
        ChapterButton chapter = chapterObject.AddComponent<ChapterButton>();
        chapter.page = page;
        chapter.chapterNumber = (int)next.chapter;
        chapter.button = Tappable(chapterObject, new Vector2(100f, 60f));
        chapter.frameSprite = MakeSquare("Chapter frame", chapterObject.transform, new Vector3(0f, 0f, 1f),
                                         new Vector2(100f, 60f), Color.white);
        chapterObject.SetActive(true);
        popup.chapterButtons.Add(chapter);
        return popup;
    }

    // A level's node: a brown frame with a white face, its completion mark a gold square above it.
    MapLevelNode MakeNode(Transform page, Level level, Vector3 at)
    {
        var holder = new GameObject("Node " + level.levelKey);
        holder.SetActive(false);
        holder.transform.SetParent(page, false);
        holder.transform.localPosition = at;
        MapLevelNode node = holder.AddComponent<MapLevelNode>();
        node.level = level;
        node.button = Tappable(holder, new Vector2(110f, 110f));
        node.frameSprite = MakeSquare("Frame", holder.transform, new Vector3(0f, 0f, 0.2f), new Vector2(110f, 110f), kNodeColour);
        node.iconSprite = MakeSquare("Face", holder.transform, Vector3.zero, new Vector2(80f, 80f), Color.white);
        node.completeMark = MakeSquare("Done", holder.transform, new Vector3(0f, 80f, 0f), new Vector2(40f, 40f), kGold)
                                .transform;
        holder.SetActive(true);
        return node;
    }
}

// The skirmish's battle HUD and command menu, built as their prefabs are: the screen layers with the HUD
// bar (the point counter at the top left, the end-turn button at the top right), and in the pool the
// command menu, its action buttons, the selection marker and the info panel. Everything is drawn with
// the sample's white square: the menu's centre dark, its buttons white, its health gauge's hand green,
// the gauge's end yellow, the info panel purple, the marker orange.
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public static class SkirmishHud
{
    public static readonly Color kCentreColour = new Color(0.25f, 0.25f, 0.3f, 1f);
    public static readonly Color kGaugeColour = new Color(0.2f, 0.8f, 0.3f, 1f);
    public static readonly Color kGaugeEndColour = new Color(1f, 0.9f, 0.2f, 1f);
    public static readonly Color kPanelColour = new Color(0.5f, 0.2f, 0.6f, 1f);
    public static readonly Color kMarkerColour = new Color(1f, 0.5f, 0.1f, 1f);
    const float kButtonUnits = 36f;

    // The HUD bar under the screen layers, on the scene's one camera; its counter shows the battle's points.
    public static BattleHud MakeHud(sp2dSpriteCollectionData collection, GameObject textSource)
    {
        var layers = new GameObject("Screen Layers");
        layers.SetActive(false);
        ScreenLayers holder = layers.AddComponent<ScreenLayers>();
        holder.hudCamera = Camera.main;
        var bar = new GameObject("Battle Hud");
        bar.transform.SetParent(layers.transform, false);
        BattleHud hud = bar.AddComponent<BattleHud>();
        holder.battleHud = hud;
        var counterObject = new GameObject("Point Counter");
        counterObject.transform.SetParent(bar.transform, false);
        counterObject.transform.localPosition = new Vector3(-400f, 270f, 0f);
        PointCounter counter = counterObject.AddComponent<PointCounter>();
        counter.countText = Text(textSource, "Points", counterObject.transform, Vector3.zero);
        counter.colourText = counter.countText;
        counter.popupText = Text(textSource, "Gain", counterObject.transform, new Vector3(60f, 0f, 0f));
        counter.popupText.gameObject.SetActive(false);
        hud.pointCounter = counter;
        hud.endTurnButton = Square("End Turn", collection, bar.transform, new Vector3(420f, 270f, 0f), 3f,
                                   new Color(0.8f, 0.2f, 0.2f, 1f)).gameObject;
        hud.endTurnButton.AddComponent<BoxCollider2D>().size = new Vector2(48f, 48f);
        hud.endTurnButton.AddComponent<sp2dUIItem>();
        hud.endTurnButton.SetActive(false);
        layers.SetActive(true);
        return hud;
    }

    // The menu, its buttons, the marker and the info panel, as the pool's prefabs.
    public static void PreloadMenu(ObjectPool pool, sp2dSpriteCollectionData collection, GameObject textSource)
    {
        pool.Preload(MakeButton(collection, textSource), 4);
        pool.Preload(MakeMenu(collection), 1);
        var marker = new GameObject(PlayerCommandState.kMarkerPrefab);
        marker.SetActive(false);
        sp2dBaseSprite look = Square("Look", collection, marker.transform, new Vector3(0f, 90f, 0f), 1.5f, kMarkerColour);
        marker.AddComponent<SelectionMarker>().sprite = look;
        pool.Preload(marker, 2);
    }

    static GameObject MakeMenu(sp2dSpriteCollectionData collection)
    {
        var root = new GameObject(BattleMenuTrigger.kMenuPrefab);
        root.SetActive(false);
        BattleMenu menu = root.AddComponent<BattleMenu>();
        menu.backgroundSprite = Square("Centre", collection, root.transform, Vector3.zero, 3f, kCentreColour);
        var gauge = new GameObject("Health Gauge");
        gauge.transform.SetParent(root.transform, false);
        menu.healthRing = gauge.AddComponent<RadialFill>();
        menu.healthRing.firstHalf = Hand("First Half", collection, gauge.transform);
        menu.healthRing.secondHalf = Hand("Second Half", collection, gauge.transform);
        // In front of the info panel, which may cover the ring's upper half.
        menu.healthMarker = Square("Gauge End", collection, root.transform, new Vector3(0f, 0f, -50f), 0.75f,
                                   kGaugeEndColour).gameObject.AddComponent<OrbitPlacer>();
        var panel = new GameObject("Info Panel");
        panel.SetActive(false);
        ActionInfoPanel info = panel.AddComponent<ActionInfoPanel>();
        info.background = Square("Panel", collection, panel.transform, Vector3.zero, 4f, kPanelColour);
        menu.infoPanelPrefab = panel;
        return root;
    }

    // A hand from the centre to the gauge's radius, turned by the gauge.
    static Transform Hand(string name, sp2dSpriteCollectionData collection, Transform gauge)
    {
        var pivot = new GameObject(name);
        pivot.transform.SetParent(gauge, false);
        pivot.transform.localPosition = new Vector3(0f, 0f, -1f); // in front of the centre
        sp2dBaseSprite hand = Square(name + " Hand", collection, pivot.transform, new Vector3(0f, 30f, 0f), 1f, kGaugeColour);
        hand.SetScale(new Vector3(0.5f, 2.5f, 1f));
        return pivot.transform;
    }

    static GameObject MakeButton(sp2dSpriteCollectionData collection, GameObject textSource)
    {
        var root = new GameObject(BattleMenu.kButtonPrefab);
        root.SetActive(false);
        root.AddComponent<BoxCollider2D>().size = new Vector2(kButtonUnits, kButtonUnits);
        root.AddComponent<sp2dUIItem>();
        root.AddComponent<OrbitPlacer>();
        ActionButton button = root.AddComponent<ActionButton>();
        button.background = Square("Background", collection, root.transform, Vector3.zero, kButtonUnits / 16f, Color.white);
        button.abilityIcon = Square("Ability Icon", collection, root.transform, new Vector3(0f, 0f, -1f), 1f, Color.white);
        button.itemIcon = Square("Item Icon", collection, root.transform, new Vector3(0f, 0f, -1f), 1f, Color.white);
        var badge = new GameObject("Badge");
        badge.transform.SetParent(root.transform, false);
        badge.transform.localPosition = new Vector3(22f, 40f, -2f);
        button.badge = badge.AddComponent<CountBadge>();
        button.badge.frame = new GameObject("Frame");
        button.badge.frame.transform.SetParent(badge.transform, false);
        button.badge.text = Text(textSource, "Cost", badge.transform, Vector3.zero);
        button.badge.text.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        return root;
    }

    static sp2dBaseSprite Square(string name, sp2dSpriteCollectionData collection, Transform parent, Vector3 place,
                                 float scale, Color colour)
    {
        var look = new GameObject(name);
        look.transform.SetParent(parent, false);
        look.transform.localPosition = place;
        look.AddComponent<MeshFilter>();
        look.AddComponent("MeshRenderer");
        sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, collection, 0);
        sprite.SetScale(new Vector3(scale, scale, 1f));
        sprite.SetColor(colour);
        return sprite;
    }

    static sp2dTextMesh Text(GameObject source, string name, Transform parent, Vector3 place)
    {
        var copy = (GameObject)Object.Instantiate(source);
        copy.name = name;
        copy.transform.SetParent(parent, false);
        copy.transform.localPosition = place;
        copy.SetActive(true);
        return copy.GetComponent<sp2dTextMesh>();
    }
}

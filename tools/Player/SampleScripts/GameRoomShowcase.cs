// Shows the game room's line from the current language's table (in the Arabic font when the language is
// Arabic) and says what the generated content holds: the line shown, the data tables, a timeline and a
// clip library, so a run's log tells whether the content compiled.
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public class GameRoomShowcase : MonoBehaviour
{
    public sp2dTextMesh line;
    public string lineKey = "";
    public sp2dBitmapFont arabicFont;
    public sp2dSpriteAnimationLibrary heroClips;

    void Start()
    {
        if (Language.GetCurrentLanguage() == LanguageCode.AR)
            line.SetFont(arabicFont);
        line.SetText(Language.GetText(lineKey));
        Debug.Log("Game room: the line says '" + line.GetText() + "'");
        var items = Resources.Load("Battle/ItemTable", typeof(ItemTable)) as ItemTable;
        var registry = Resources.Load("Battle/LevelRegistry", typeof(LevelRegistry)) as LevelRegistry;
        var heroLevels = Resources.Load("Battle/HeroLevels", typeof(LevelTable)) as LevelTable;
        var settings = Resources.Load("Battle/BattleSettings", typeof(BattleSettings)) as BattleSettings;
        var idle = Resources.Load("Timelines/HeroIdle", typeof(TextAsset)) as TextAsset;
        var music = Resources.Load("Sounds/RoomMusic", typeof(AudioClip)) as AudioClip;
        Debug.Log("Game room: " + (items != null ? items.items.Count : -1) + " items, " +
                  (registry != null ? registry.levels.Count : -1) + " levels, the hero's table " +
                  (heroLevels != null ? heroLevels.levels.Count : -1) + " levels, poison " +
                  (settings != null ? settings.poisonDamage : -1) + "%, timeline HeroIdle " +
                  (idle != null ? CompTimelineReader.LoadDocument(idle.text).frameCount : -1) + " frames, clip " +
                  heroClips.GetClipByName("hero_attack").frames.Length + " frames, music " +
                  (music != null ? music.name : "none"));
    }
}

using System.Runtime.CompilerServices;

// The save tests start each case as a new installation (SaveUtility.ResetForTests, NimbexManager.ResetForTests).
[assembly: InternalsVisibleTo("SaveTests")]
// The social tests replace the platform behind SocialSystem (SocialSystem.ResetForTests).
[assembly: InternalsVisibleTo("SocialTests")]
// The world's tests start from an empty save (SaveUtility.ResetForTests).
[assembly: InternalsVisibleTo("WorldTests")]
// The bridge tests replace the ads plug-in's natives (Lumaro.ReplaceNativesForTests).
[assembly: InternalsVisibleTo("BridgeTests")]
// The battle-run tests start from an empty save and count defeats afresh (SaveUtility.ResetForTests,
// DefeatedEnemyCounter.ResetForTests, GameProgress.ResetForTests).
[assembly: InternalsVisibleTo("BattleRunTests")]
[assembly: InternalsVisibleTo("ExplorationTests")]
[assembly: InternalsVisibleTo("KindTests")]
// The presentation tests start from an empty save for the tap-sequence flags (SaveUtility.ResetForTests,
// GameProgress.ResetForTests).
[assembly: InternalsVisibleTo("PresentationTests")]
// The title and scene-component tests replace the platform behind the bridges, the splash's scene load
// and start from an empty save (SocialSystem.ResetForTests, Lumaro.ReplaceNativesForTests,
// SplashScreen.startLoad, SceneLoader.ResetForTests, SaveUtility.ResetForTests).
[assembly: InternalsVisibleTo("TitleTests")]
// The action tests start from an empty save and read the shown texts (SaveUtility.ResetForTests,
// GameProgress.ResetForTests, EffectsPresenter.GetShownText).
[assembly: InternalsVisibleTo("ActionTests")]
// The skill tests start from an empty save (SaveUtility.ResetForTests, GameProgress.ResetForTests).
[assembly: InternalsVisibleTo("SkillTests")]
// The fuzz harness reads language tables as a language switch does (Language.ReadTable).
[assembly: InternalsVisibleTo("GameReaderFuzz")]

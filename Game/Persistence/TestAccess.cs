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

// The platforms pass these values through unchanged: GameKit reads user and time scopes as its own.
namespace NorvoEngine.SocialPlatforms
{
    public enum UserState { Online, OnlineAndAway, OnlineAndBusy, Offline, Playing }

    public enum UserScope { Global, FriendsOnly }

    public enum TimeScope { Today, Week, AllTime }
}

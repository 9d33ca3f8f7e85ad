using World;

namespace Persistence
{
    // Fits the camera to the room the party is in. For now it keeps which room the camera is fitted to;
    // the follow-up for the room that was left lets go of it.
    public static class RoomFitter
    {
        static Room fitted;

        public static Room GetFittedRoom() { return fitted; }

        public static void Fit(Room room)
        {
            if (room)
                fitted = room;
        }

        public static void Left(Room room)
        {
            if (room && fitted == room)
                fitted = null;
        }
    }
}

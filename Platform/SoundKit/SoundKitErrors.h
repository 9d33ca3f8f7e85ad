#pragma once
// The text of each kit result code: 96 entries, "Unknown error." past the last.
namespace SoundKit
{
const char* ErrorString(int result);
}

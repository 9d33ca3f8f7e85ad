#pragma once
// Turns a text table source into the XML text table the game's localisation service reads:
//
//   # the English texts of the room
//   room_sign = The door wants a key.
//   hud_title = Sunken Keep\nChapter 1       # not a comment: '#' starts one only at a line's start
//
// One "key = text" a line; the key has no spaces; the text runs to the end of the line with its outer
// spaces trimmed, "\n" a line break and "\\" a backslash. A key given twice is an error. Texts are
// written in reading order. The service reverses an Arabic text before it shapes it for display, so an
// Arabic table is compiled `reversed`: each line of a text stored with its characters (code points) in
// reverse, the lines in reading order, so that a wrapped Arabic text mesh shows its first line on top.
#include <string>

// False with "<origin>:<line>: <reason>" in error.
bool CompileTextTable(const std::string& source, const std::string& origin, bool reversed, std::string& xml,
                      std::string& error);

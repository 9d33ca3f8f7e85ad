#pragma once
// The key of the face maps: a family name and style bits (bit 0 bold, bit 1 italic), ordered by
// name, then style.
#include <map>
#include <string>

struct FT_FaceRec_;

struct FontFaceKey
{
    std::string family;
    int style = 0;

    bool operator<(const FontFaceKey& o) const { return family != o.family ? family < o.family : style < o.style; }
    bool operator==(const FontFaceKey& o) const { return family == o.family && style == o.style; }
};

// A font's opened faces; an entry may hold no face (it failed to open and is not retried). The
// font closes every face when it goes.
typedef std::map<FontFaceKey, FT_FaceRec_*> FontFaceMap;

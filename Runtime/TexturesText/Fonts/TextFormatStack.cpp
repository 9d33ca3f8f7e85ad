/*
 * Tracks nested text formats as a stack: an opening change pushes a modified copy of the top entry
 * and a closing one pops it, so enclosed text inherits every attribute its change leaves alone.
 */
#include "Runtime/TexturesText/Fonts/TextFormatChange.h"

void TextFormatStack::Apply(const TextFormatChange& change)
{
    if (change.closing)
    {
        // Unbalanced input keeps the base entry, so the request goes on in the request's format.
        if (entries.size() > 1)
            entries.pop_back();
        return;
    }
    TextFormat format = entries.back();
    if (change.attributes & TextFormatChange::kBold)
        format.style |= 1;
    if (change.attributes & TextFormatChange::kItalic)
        format.style |= 2;
    if (change.attributes & TextFormatChange::kColor)
        format.color = change.color;
    if (change.attributes & TextFormatChange::kSize)
        format.size = change.size;
    if (change.attributes & TextFormatChange::kMaterial)
        format.materialIndex = change.materialIndex;
    // Pushed even when no attribute bit is set, so that the matching closing change has its own
    // entry to pop.
    entries.push_back(format);
}

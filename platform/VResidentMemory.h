#pragma once

// Resident memory the program holds for nothing once a window has settled.
namespace VResidentMemory {
// FreeType maps each font file whole and reads a glyph's outline where it
// lies; for every page it touches the kernel maps up to 64 KiB of the cached
// file around it, so a few hundred CJK glyphs keep megabytes of a font file
// resident. A glyph once drawn is kept in the glyph cache, and the file's
// pages are read again only for new glyphs: this reclaims the read-only font
// file mappings' pages (read back from the file as touched).
void releaseFontPages();
// releaseFontPages and the heap's free pages back to the system.
void releaseAfterSettling();
}  // namespace VResidentMemory

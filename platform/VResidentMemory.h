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
// Much of the program's own code and constant data runs or is read only
// while it starts and signs in, and faulting around keeps its neighbours
// resident too: this reclaims the read-only pages of the program and of the
// libraries beside it (read back from the files as touched). Writable and
// relocated pages are never touched.
void releaseProgramPages();
// releaseFontPages, releaseProgramPages and the heap's free pages back to the
// system.
void releaseAfterSettling();
}  // namespace VResidentMemory

// The game's fonts in the UI atlas: one family at readable sizes, with the CJK glyphs the string tables use.
#pragma once

struct ImFont;

namespace engine {

struct UiFonts {
    ImFont* Regular = nullptr;  // body text
    ImFont* Bold = nullptr;     // buttons and headings
    ImFont* Title = nullptr;    // big titles
    static UiFonts& Get();
};

}  // namespace engine

// The game's fonts in the UI atlas: one family at readable sizes, with the CJK glyphs the string tables use.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

struct UiFonts {
    ImFont* Regular = nullptr;  // body text
    ImFont* Bold = nullptr;     // buttons and headings
    ImFont* Title = nullptr;    // big titles
    static UiFonts& Get();
};

// Adds the game's fonts to an atlas. Each font file is read once, however many sizes use it (the CJK file is
// 5 MB and serves every size), and the loader keeps the bytes: it must outlive the atlas.
class UiFontLoader {
public:
    struct Files {
        std::string Regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string Bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::string Cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";  // merged into every size
    };
    // False when the file cannot be read; `out` then holds nothing.
    using ReadFile = std::function<bool(const std::string& path, std::vector<char>& out)>;

    UiFontLoader();  // reads from the file system
    explicit UiFontLoader(ReadFile read);
    UiFontLoader(const UiFontLoader&) = delete;
    UiFontLoader& operator=(const UiFontLoader&) = delete;

    // `characters` (UTF-8) are the glyphs beyond the Latin ones the texts need. A missing regular font falls
    // back to ImGui's built-in one; missing bold or title sizes fall back to the next font up.
    UiFonts Load(ImFontAtlas& atlas, const std::string& characters, const Files& files);
    UiFonts Load(ImFontAtlas& atlas, const std::string& characters) { return Load(atlas, characters, Files{}); }

private:
    const std::vector<char>* Bytes(const std::string& path);
    ReadFile _read;
    std::map<std::string, std::vector<char>> _bytes;  // by path; empty when unreadable
    std::vector<unsigned short> _ranges;              // glyph ranges, read by the atlas when it builds
};

}  // namespace engine

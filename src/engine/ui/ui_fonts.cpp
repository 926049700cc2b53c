/*
 * Fills an ImGui font atlas with the body, bold and title fonts. Load gathers the needed glyphs
 * into _ranges, gets each file's contents through Bytes, and adds every size with the CJK glyphs
 * merged in. The atlas reads both buffers only when it builds, so they live in the loader and not
 * in Load.
 */
#include "engine/ui/ui_fonts.hpp"

#include <imgui.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"

namespace engine {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "glyph ranges are kept as 16-bit code points");

// Load does not fill this shared instance; it returns its fonts by value.
UiFonts& UiFonts::Get() {
    static UiFonts f;
    return f;
}

namespace {
bool ReadWholeFile(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

UiFontLoader::UiFontLoader() : UiFontLoader(ReadWholeFile) {}

UiFontLoader::UiFontLoader(ReadFile read) : _read(std::move(read)) {}

// A failed read is stored as an empty entry, so a missing file is tried once. Map entries do not
// move when others are added, so the pointer stays valid across later calls.
const std::vector<char>* UiFontLoader::Bytes(const std::string& path) {
    auto it = _bytes.find(path);
    if (it == _bytes.end()) {
        std::vector<char> data;
        if (!_read(path, data)) data.clear();
        it = _bytes.emplace(path, std::move(data)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

UiFonts UiFontLoader::Load(ImFontAtlas& atlas, const std::string& characters, const Files& files) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    builder.AddText(characters.c_str());
    builder.AddText("…—–·×→←↑↓✓✗");
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // The atlas keeps a pointer to the ranges, and the local vector ends with this call. Another
    // Load replaces them, so build the first atlas before that.
    _ranges.assign(ranges.begin(), ranges.end());
    const ImWchar* glyphs = reinterpret_cast<const ImWchar*>(_ranges.data());

    // The atlas reads the bytes when it builds and must not free them: this loader owns them.
    auto add = [&](const std::vector<char>& data, float size, bool merge) {
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false;
        cfg.MergeMode = merge;
        cfg.OversampleH = merge ? 1 : 2;
        return atlas.AddFontFromMemoryTTF(const_cast<char*>(data.data()), int(data.size()), size, &cfg, glyphs);
    };
    const std::vector<char>* cjk = Bytes(files.Cjk);
    auto load = [&](const std::string& file, float size) -> ImFont* {
        const std::vector<char>* data = Bytes(file);
        if (!data) return nullptr;
        ImFont* f = add(*data, size, false);
        // ImGui merges into the font added last, so the CJK glyphs have to follow each size
        // immediately.
        if (f && cjk) add(*cjk, size, true);
        return f;
    };
    UiFonts fonts;
    fonts.Regular = load(files.Regular, 22.f);
    fonts.Bold = load(files.Bold, 24.f);
    fonts.Title = load(files.Bold, 44.f);
    if (!fonts.Regular) {
        Log::Warning("The UI font {} is missing; using the built-in font", files.Regular);
        fonts.Regular = atlas.AddFontDefault();
    }
    if (!cjk) Log::Warning("The CJK font {} is missing; Chinese texts show boxes", files.Cjk);
    // Bold is settled before Title, so a missing title can fall through to the regular font.
    if (!fonts.Bold) fonts.Bold = fonts.Regular;
    if (!fonts.Title) fonts.Title = fonts.Bold;
    return fonts;
}

}  // namespace engine

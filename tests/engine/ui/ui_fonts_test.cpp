// The UI fonts: every size carries the CJK glyphs, and each font file is read once however many sizes use it.
#include "engine/ui/ui_fonts.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Reads real files and counts the attempts per path. The reader it hands out captures this, so the
// object must outlive any loader using it.
struct CountingReads {
    std::map<std::string, int> Reads;
    UiFontLoader::ReadFile Reader() {
        return [this](const std::string& path, std::vector<char>& out) {
            // Counted before the file is opened, so a failed attempt counts too.
            ++Reads[path];
            std::ifstream in(path, std::ios::binary);
            if (!in) return false;
            out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return true;
        };
    }
};

TEST(UiFontLoader, ReadsEachFileOnceAndMergesTheCjkGlyphsIntoEverySize) {
    CountingReads files;
    UiFontLoader loader(files.Reader());
    ImFontAtlas atlas;
    const UiFontLoader::Files paths;
    // These three characters are U+8D77, U+91CD and U+673A, the code points looked up below.
    const UiFonts fonts = loader.Load(atlas, "起重机");
    // Glyphs can be looked up only after the atlas is built, so this has to succeed first.
    ASSERT_TRUE(atlas.Build());
    EXPECT_EQ(files.Reads[paths.Cjk], 1);
    EXPECT_EQ(files.Reads[paths.Bold], 1) << "bold and title share the file";
    EXPECT_EQ(files.Reads[paths.Regular], 1);
    for (ImFont* f : {fonts.Regular, fonts.Bold, fonts.Title}) {
        ASSERT_NE(f, nullptr);
        // The lookup without fallback returns null for an absent glyph instead of a substitute,
        // which would hide a failed merge. The W checks that merging kept the Latin glyphs.
        for (ImWchar c : {ImWchar(0x8D77), ImWchar(0x91CD), ImWchar(0x673A), ImWchar('W')})
            EXPECT_NE(f->FindGlyphNoFallback(c), nullptr) << f->FontSize << " " << std::hex << int(c);
    }
    EXPECT_LT(fonts.Regular->FontSize, fonts.Bold->FontSize);
    EXPECT_LT(fonts.Bold->FontSize, fonts.Title->FontSize);
}

TEST(UiFontLoader, MissingFilesFallBackInsteadOfFailing) {
    struct Case {
        const char* Name;
        bool RegularMissing, BoldMissing, CjkMissing;
    };
    for (const Case& c : {Case{"no CJK font", false, false, true}, Case{"no bold font", false, true, false},
                          Case{"no fonts at all", true, true, true}}) {
        CountingReads files;
        UiFontLoader loader(files.Reader());
        UiFontLoader::Files paths;
        // Files starts with its default paths, so a case replaces only the ones it wants to be
        // missing.
        if (c.RegularMissing) paths.Regular = "/nonexistent/regular.ttf";
        if (c.BoldMissing) paths.Bold = "/nonexistent/bold.ttf";
        if (c.CjkMissing) paths.Cjk = "/nonexistent/cjk.ttc";
        ImFontAtlas atlas;
        const UiFonts fonts = loader.Load(atlas, "起", paths);
        ASSERT_TRUE(atlas.Build()) << c.Name;
        ASSERT_NE(fonts.Regular, nullptr) << c.Name;
        // Without a bold file, Bold is the very same font object as Regular; with one, the two
        // must differ.
        EXPECT_EQ(fonts.Bold == fonts.Regular, c.BoldMissing) << c.Name;
        EXPECT_NE(fonts.Title, nullptr) << c.Name;
        // Latin text has to work even when no font file could be read.
        EXPECT_NE(fonts.Regular->FindGlyphNoFallback('A'), nullptr) << c.Name;
        // The CJK glyph is expected only when both the CJK and the regular file can be read, which
        // here is just the case without a bold font.
        EXPECT_EQ(fonts.Regular->FindGlyphNoFallback(0x8D77) != nullptr, !c.CjkMissing && !c.RegularMissing) << c.Name;
    }
}

}  // namespace
}  // namespace engine

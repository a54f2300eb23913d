// Checks the shipped media against what the game asks for: every clip it plays by name,
// every text it shows, and a glyph for every character of those texts in each font.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The macro must be defined by the build as the path of the asset folder; the tests below build
// their paths from it.
const fs::path kAssets{INKBRAWL_SOURCE_ASSETS};

// Reads the whole file unchanged: binary mode and stream buffer iterators keep line ends and white
// space. A file that cannot be opened throws, which fails the calling test, while an empty file
// gives an empty vector that callers must check before indexing.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Malformed JSON makes parse throw, so a broken file fails the test instead of yielding an empty
// document.
nlohmann::json ReadJson(const fs::path& path) {
    const Bytes bytes = ReadFile(path);
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

// Strict decoding: a malformed sequence must not quietly turn into characters we then
// "find" in a font.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast matters where char is signed: 0xE4 would otherwise be negative, pass the test
        // for values below 0x80 and be taken for a plain character.
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        // The high bits of the lead byte tell how many bytes follow, and the masks keep its
        // payload. For E4 B8 AD the lead gives 4, the next byte makes 0x138 and the last 0x4E2D,
        // the character 中. A lone continuation byte such as 0x80 matches no branch and is refused.
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            throw std::invalid_argument("bad UTF-8 lead byte at " + std::to_string(i));
        }
        // i + extra is the index of the last byte of the sequence, so it must lie inside the text
        // before the loop below reads it. E4 B8 alone needs index 2 in a text of size 2 and is
        // refused.
        if (i + extra >= text.size()) {
            throw std::invalid_argument("truncated UTF-8 at " + std::to_string(i));
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                throw std::invalid_argument("bad UTF-8 continuation at " + std::to_string(i + k));
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Smallest value that needs each length, indexed by the number of extra bytes. It refuses
        // overlong forms: C0 AF decodes to 0x2F, which fits in one byte. Surrogates and values
        // beyond U+10FFFF are refused by the same test.
        const char32_t min_for_length[] = {0, 0x80, 0x800, 0x10000};
        if (cp < min_for_length[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            throw std::invalid_argument("invalid code point at " + std::to_string(i));
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Big-endian reads that refuse to run past the end, so a truncated font fails loudly.
class Reader {
  public:
    // Keeps a reference, not a copy, so the bytes must outlive the reader; a temporary must not be
    // passed in and used later.
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}
    std::uint32_t U16(std::size_t at) const { return (Byte(at) << 8) | Byte(at + 1); }
    std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }

  private:
    // Each wider read is built from this one, so a single bounds check covers them all. Returning
    // 32 bits lets the callers shift without losing the high byte.
    std::uint32_t Byte(std::size_t at) const {
        if (at >= bytes_.size()) {
            throw std::out_of_range("font read past end at " + std::to_string(at));
        }
        return bytes_[at];
    }
    const Bytes& bytes_;
};

// Format 4 stores its segments as four parallel arrays of 16-bit values: ends, starts, deltas and
// range offsets. The positions of all four follow from the segment count, so an error in one
// shifts those after it. Characters are added to out, which may already hold those of another
// subtable.
void AddFormat4(const Reader& r, std::size_t sub, std::set<char32_t>& out) {
    // The field holds twice the number of segments.
    const std::size_t seg_count = r.U16(sub + 6) / 2;
    const std::size_t ends = sub + 14;
    // The extra 2 skips the padding word between the end and start arrays.
    const std::size_t starts = ends + 2 * seg_count + 2;
    const std::size_t deltas = starts + 2 * seg_count;
    const std::size_t range_offsets = deltas + 2 * seg_count;
    for (std::size_t s = 0; s < seg_count; ++s) {
        const std::uint32_t start = r.U16(starts + 2 * s);
        const std::uint32_t end = r.U16(ends + 2 * s);
        const std::uint32_t delta = r.U16(deltas + 2 * s);
        const std::size_t offset_at = range_offsets + 2 * s;
        const std::uint32_t range_offset = r.U16(offset_at);
        // 0xFFFF belongs to the segment that closes the table and is no character. The counter has
        // 32 bits, so it cannot wrap at the 16-bit limit.
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint32_t glyph = 0;
            if (range_offset == 0) {
                // The sum is taken modulo 65536, which lets a delta act as a negative number: 0x41
                // plus 0xFFFF gives glyph 0x40.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The range offset counts bytes from the place where it is itself stored, so
                // offset_at is part of the address. In TinyFont an offset of 4 and 'B', one past
                // the start, lead 6 bytes on to the value 8.
                glyph = r.U16(offset_at + range_offset + 2 * (c - start));
                // Zero in the glyph array means no glyph, and the delta must not be added to it:
                // with a delta of 5 an unmapped character would seem to have glyph 5.
                if (glyph != 0) {
                    glyph = (glyph + delta) & 0xFFFF;
                }
            }
            if (glyph != 0) {
                out.insert(static_cast<char32_t>(c));
            }
        }
    }
}

// Format 12 lists groups of consecutive characters with consecutive glyphs, in 32-bit values, and
// so reaches beyond U+FFFF. The groups start after a 16-byte header and take 12 bytes each.
void AddFormat12(const Reader& r, std::size_t sub, std::set<char32_t>& out) {
    const std::uint32_t groups = r.U32(sub + 12);
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t at = sub + 16 + 12 * std::size_t{g};
        const std::uint32_t first = r.U32(at);
        const std::uint32_t last = r.U32(at + 4);
        const std::uint32_t glyph = r.U32(at + 8);
        // The second bound keeps a damaged group from running on: with last at 0xFFFFFFFF, c <=
        // last alone would never become false.
        for (std::uint32_t c = first; c <= last && c <= 0x10FFFF; ++c) {
            // The sum is the glyph of c, so a group starting at glyph 0 loses its first character
            // only.
            if (glyph + (c - first) != 0) {
                out.insert(static_cast<char32_t>(c));
            }
        }
    }
}

// Every code point that some Unicode cmap subtable (format 4 or 12) maps to a real glyph.
std::set<char32_t> CmapCodePoints(const Bytes& font) {
    const Reader r(font);
    // The table directory starts after a 12-byte header, with 16-byte records holding the tag
    // first and the table's offset at byte 8.
    const std::uint32_t num_tables = r.U16(4);
    std::size_t cmap = 0;
    for (std::uint32_t t = 0; t < num_tables; ++t) {
        const std::size_t record = 12 + 16 * std::size_t{t};
        if (r.U32(record) == 0x636D6170) {  // 'cmap'
            cmap = r.U32(record + 8);
        }
    }
    // Zero can stand for \"not found\" because the font's own header lies at offset 0.
    if (cmap == 0) {
        throw std::runtime_error("font has no cmap table");
    }
    // One set collects from all accepted subtables, so a character counts as covered if at least
    // one of them maps it.
    std::set<char32_t> out;
    const std::uint32_t subtables = r.U16(cmap + 2);
    for (std::uint32_t k = 0; k < subtables; ++k) {
        const std::size_t record = cmap + 4 + 8 * std::size_t{k};
        const std::uint32_t platform = r.U16(record);
        const std::uint32_t encoding = r.U16(record + 2);
        // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the BMP and 10 the
        // full range. Other subtables may use different character codes and would put false code
        // points in the set.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) {
            continue;
        }
        // Subtable offsets count from the start of the cmap table, not from the start of the file.
        const std::size_t sub = cmap + r.U32(record + 4);
        const std::uint32_t format = r.U16(sub);
        // Other formats add nothing. A character mapped only there is reported as absent, so the
        // gap shows as a failing test and not as a false pass.
        if (format == 4) {
            AddFormat4(r, sub, out);
        } else if (format == 12) {
            AddFormat12(r, sub, out);
        }
    }
    return out;
}

std::string Describe(char32_t cp) {
    // The longest valid result, U+10FFFF, takes nine bytes with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// The languages in their listed order, and the terms as an object from key to an object from
// language to text.
struct TermsTable {
    std::vector<std::string> languages;
    nlohmann::json terms;
};

// A missing member makes at() throw, so a table without languages cannot pass as an empty one.
TermsTable LoadTerms() {
    const nlohmann::json doc = ReadJson(kAssets / "Localization" / "terms.json");
    return {doc.at("languages").get<std::vector<std::string>>(), doc.at("terms")};
}

// --- audio ---------------------------------------------------------------------------------

TEST(AssetsAudio, EveryClipTheGamePlaysIsAnOggVorbisFile) {
    std::vector<std::string> clips = {"绘画背景bgm", "擂台对战背景bgm", "召唤生物音效", "胜利",
                                      "失败",        "Click",           "earn_coin"};
    // Idle sounds named on the creature templates.
    for (const char* idle :
         {"idle_grunt", "idle_chirp", "idle_growl", "idle_squeak", "idle_snort"}) {
        clips.emplace_back(idle);
    }
    for (int k = 0; k <= 7; ++k) {
        clips.push_back("击打" + std::to_string(k));
    }
    for (const auto& name : clips) {
        SCOPED_TRACE(name);
        const fs::path path = kAssets / "Audio" / (name + ".ogg");
        // ASSERT leaves the whole test, so after a missing clip the remaining names are not
        // checked in that run.
        ASSERT_TRUE(fs::is_regular_file(path));
        const Bytes bytes = ReadFile(path);
        // The checks below read up to byte 34; this makes sure those bytes exist before iterators
        // are formed to them.
        ASSERT_GT(bytes.size(), 64u);
        // An Ogg page starts with this mark. Its header has 27 fixed bytes and a segment table,
        // here of one entry, so the first packet begins at byte 28: the type byte 1 and then the
        // word vorbis, seven bytes in all.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
        // The first packet of the first page is the Vorbis identification header.
        EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 35), "\x01vorbis");
    }
}

// --- texts ---------------------------------------------------------------------------------

TEST(AssetsTerms, EveryTermHasEveryLanguage) {
    const TermsTable table = LoadTerms();
    EXPECT_EQ(table.languages,
              (std::vector<std::string>{"English", "Chinese(Simplified)", "Chinese(Traditional)"}));
    ASSERT_TRUE(table.terms.contains("PleasePaint"));
    for (const auto& [key, term] : table.terms.items()) {
        SCOPED_TRACE(key);
        ASSERT_FALSE(key.empty());
        EXPECT_TRUE(key[0] >= 'A' && key[0] <= 'Z') << "keys are UpperCamelCase";
        for (const auto& language : table.languages) {
            // Stops here if the language is missing, since at() on the next line would throw.
            ASSERT_TRUE(term.contains(language)) << language;
            EXPECT_FALSE(term.at(language).get<std::string>().empty()) << language;
        }
        // With each listed language already found, an equal count leaves no room for an extra one.
        EXPECT_EQ(term.size(), table.languages.size()) << "a language the table does not list";
    }
}

TEST(AssetsTerms, LanguageNamesAreFixedLabels) {
    const TermsTable table = LoadTerms();
    for (const std::string label : {"English", "简体中文", "繁體中文"}) {
        SCOPED_TRACE(label);
        bool found = false;
        for (const auto& [key, term] : table.terms.items()) {
            // Starts true and is cleared by the first language whose text differs, so one term
            // must carry the label in all languages; matches spread over several terms do not
            // count.
            bool everywhere = true;
            for (const auto& language : table.languages) {
                everywhere = everywhere && term.at(language).get<std::string>() == label;
            }
            found = found || everywhere;
        }
        EXPECT_TRUE(found) << "the label must read the same in every language";
    }
}

// --- fonts ---------------------------------------------------------------------------------

TEST(AssetsFonts, Utf8DecodingIsStrict) {
    EXPECT_EQ(DecodeUtf8("A中"), (std::vector<char32_t>{U'A', U'中'}));
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::vector<char32_t>{0x1F600}));
    // In order: a sequence cut short, an overlong slash, a continuation byte without a lead, a
    // lead followed by plain letters, and the surrogate U+D800. Each one reaches a refusal in the
    // decoder.
    for (const std::string bad : {"\xE4\xB8", "\xC0\xAF", "\x80", "\xE4\x41\x41", "\xED\xA0\x80"}) {
        EXPECT_THROW(DecodeUtf8(bad), std::invalid_argument) << bad.size();
    }
}

// A hand-built font with one format 4 segment ('A'..'C', the 'C' mapped to glyph 0 through
// the glyph array) and one format 12 group beyond the BMP.
Bytes TinyFont() {
    Bytes b;
    // Font files are big-endian, so the high byte goes first whatever the machine's own order. u32
    // is built on this and keeps the same order.
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    };
    // The font header: version, one table, and three search fields that the reader skips. These 12
    // bytes and the 16-byte record below put the cmap table at offset 28.
    u32(0x00010000);
    u16(1);
    u16(0);
    u16(0);
    u16(0);
    u32(0x636D6170);  // table record: 'cmap' at offset 28
    u32(0);
    u32(28);
    u32(0);
    // cmap header with two subtables
    u16(0);
    u16(2);
    u16(3);
    u16(1);
    // The 4-byte cmap header and two 8-byte records take 20 bytes, so the first subtable follows
    // them directly.
    u32(20);  // format 4 at cmap + 20
    u16(3);
    u16(10);
    u32(20 + 40);  // format 12 after it
    // format 4: segments ['A','C'] by glyph array, and the closing 0xFFFF segment
    u16(4);
    // The stated length: 16 bytes of header and padding, 16 for four arrays of two segments, and 8
    // for the glyph array and its own padding make 40. The offset of the second subtable depends
    // on it.
    u16(40);
    u16(0);
    u16(4);  // segCountX2
    u16(4);
    u16(1);
    u16(0);
    u16('C');
    u16(0xFFFF);  // endCode
    u16(0);       // reservedPad
    u16('A');
    u16(0xFFFF);  // startCode
    u16(0);
    // The first segment has delta 0, so its array values are the final glyphs. The closing
    // segment's delta of 1 turns 0xFFFF into glyph 0.
    u16(1);  // idDelta
    u16(4);
    u16(0);  // idRangeOffset: first segment points 4 bytes on, at the glyph array
    u16(7);
    u16(8);
    u16(0);  // glyphs for 'A', 'B', and 0 for 'C'
    u16(0);  // padding up to the stated length
    // format 12: U+1F600..U+1F602 -> glyphs 9..11
    u16(12);
    u16(0);
    // The length of 28 is the 16-byte header and one 12-byte group.
    u32(28);
    u32(0);
    u32(1);
    u32(0x1F600);
    u32(0x1F602);
    u32(9);
    return b;
}

TEST(AssetsFonts, CmapReaderFindsMappedCharactersOnly) {
    const std::set<char32_t> got = CmapCodePoints(TinyFont());
    // 'C' lies inside its segment but has glyph 0, so it must be absent; a reader that trusted the
    // segment bounds alone would include it.
    EXPECT_EQ(got, (std::set<char32_t>{U'A', U'B', 0x1F600, 0x1F601, 0x1F602}));
    Bytes truncated = TinyFont();
    // The whole font has 116 bytes and its last group starts at 104. Cutting 6 leaves 110, so
    // reading the group's last character, at 108 to 111, runs past the end and must throw.
    truncated.resize(truncated.size() - 6);
    EXPECT_THROW(CmapCodePoints(truncated), std::out_of_range);
}

TEST(AssetsFonts, EveryCharacterOfEveryTermIsInBothFonts) {
    const TermsTable table = LoadTerms();
    for (const char* file : {"InkbrawlSC-Bold.otf", "InkbrawlTC-Bold.otf"}) {
        SCOPED_TRACE(file);
        const std::set<char32_t> cmap = CmapCodePoints(ReadFile(kAssets / "Fonts" / file));
        // A character the game never shows: the subset must not simply hold everything.
        EXPECT_FALSE(cmap.contains(U'龘'));
        // Checks the printable Latin range whether or not a term uses it, leaving out the control
        // characters 0x7F to 0x9F.
        for (char32_t cp = 0x20; cp <= 0xFF; ++cp) {
            if (cp < 0x7F || cp >= 0xA0) {
                EXPECT_TRUE(cmap.contains(cp)) << Describe(cp);
            }
        }
        for (const auto& [key, term] : table.terms.items()) {
            for (const auto& language : table.languages) {
                // Malformed text in a term makes the decoder throw and fails the test, so damaged
                // bytes are not searched for as characters.
                for (const char32_t cp : DecodeUtf8(term.at(language).get<std::string>())) {
                    EXPECT_TRUE(cmap.contains(cp))
                        << key << " / " << language << ": " << Describe(cp);
                }
            }
        }
    }
}

// The policy pages read in the game's own fonts (relative paths, so they work from the asset
// folder and from the web page alike), with every character they show in both faces; each
// language's copy shows that language first.
TEST(AssetsPages, ThePoliciesUseTheGamesFontsAndEachCopyLeadsWithItsLanguage) {
    // Both character sets are built once, since the six pages below are all checked against them.
    std::vector<std::set<char32_t>> fonts;
    for (const char* file : {"InkbrawlSC-Bold.otf", "InkbrawlTC-Bold.otf"})
        fonts.push_back(CmapCodePoints(ReadFile(kAssets / "Fonts" / file)));
    struct Copy {
        const char* suffix;
        const char* first;
    };
    for (const char* page : {"privacy_policy", "user_agreement"}) {
        for (const Copy c :
             {Copy{"", "en"}, Copy{".zh-Hans", "zh-Hans"}, Copy{".zh-Hant", "zh-Hant"}}) {
            const fs::path path = kAssets / "Pages" / (std::string(page) + c.suffix + ".html");
            SCOPED_TRACE(path.string());
            const Bytes bytes = ReadFile(path);
            const std::string html(bytes.begin(), bytes.end());
            EXPECT_NE(html.find(R"(url("../Fonts/InkbrawlSC-Bold.otf"))"), std::string::npos);
            EXPECT_NE(html.find(R"(url("../Fonts/InkbrawlTC-Bold.otf"))"), std::string::npos);
            const std::size_t first = html.find("<section lang=\"");
            // The comparison below starts at this position, and compare throws when it lies beyond
            // the string.
            ASSERT_NE(first, std::string::npos);
            // The 16 counts the 15 characters up to and including the opening quote, plus the
            // closing quote. Including that last quote makes the language match whole and not as a
            // prefix.
            EXPECT_EQ(html.compare(first, 16 + std::strlen(c.first),
                                   std::string("<section lang=\"") + c.first + "\""),
                      0);
            for (const char* lang : {"en", "zh-Hans", "zh-Hant"})
                EXPECT_NE(html.find(std::string("<section lang=\"") + lang + "\""),
                          std::string::npos)
                    << "every copy holds " << lang;
            // The text between the tags, in both faces.
            std::string text;
            // A plain toggle on angle brackets. It keeps everything outside tags, including the
            // contents of elements such as a title or style sheet, and leaves entities as written.
            bool inTag = false;
            for (const char ch : html) {
                if (ch == '<')
                    inTag = true;
                else if (ch == '>')
                    inTag = false;
                else if (!inTag)
                    text += ch;
            }
            for (const char32_t cp : DecodeUtf8(text)) {
                // Line breaks and tabs are layout and need no glyph.
                if (cp < 0x20)
                    continue;
                for (const auto& cmap : fonts)
                    EXPECT_TRUE(cmap.contains(cp)) << Describe(cp);
            }
        }
    }
}

// Every file the game keeps in its data folder is named in every language of every copy of
// the privacy page, and the desktop's own files only in a paragraph that says so.
TEST(AssetsPages, ThePrivacyPageNamesEveryFileTheGameKeepsInEachLanguage) {
    struct Kept {
        const char* file;
        bool desktopOnly;
    };
    const Kept kept[] = {{"prefs.json", false},
                         {"sketchbook.json", false},
                         {"window.json", true},  // the desktop window's place
                         {"inkbrawl.log", true}};
    // Pairs a section's language with the words that must open a desktop-only paragraph in it.
    struct Language {
        const char* lang;
        const char* desktopOnly;
    };
    const Language languages[] = {
        {"en", "Desktop only:"}, {"zh-Hans", "只在 PC 版上："}, {"zh-Hant", "只在 PC 版上："}};
    for (const char* suffix : {"", ".zh-Hans", ".zh-Hant"}) {
        const fs::path path =
            kAssets / "Pages" / (std::string("privacy_policy") + suffix + ".html");
        const Bytes bytes = ReadFile(path);
        const std::string html(bytes.begin(), bytes.end());
        for (const Language& l : languages) {
            SCOPED_TRACE(path.string() + " / " + l.lang);
            const std::size_t start = html.find(std::string("<section lang=\"") + l.lang + "\"");
            ASSERT_NE(start, std::string::npos);
            // Searching the section alone keeps a name found in one language from standing in for
            // a missing one in another. The cut falls at the first closing tag after the start, so
            // a nested section would shorten it.
            const std::string section = html.substr(start, html.find("</section>", start) - start);
            for (const Kept& k : kept) {
                // Only the first mention of the file in the section is judged, and it must be
                // written in a code element.
                const std::size_t at = section.find(std::string("<code>") + k.file + "</code>");
                ASSERT_NE(at, std::string::npos) << k.file;
                // The nearest opening tag before the name is taken as its paragraph. The search is
                // for a bare <p>, so a paragraph with attributes would be passed over in favour of
                // an earlier one.
                const std::size_t paragraph = section.rfind("<p>", at);
                ASSERT_NE(paragraph, std::string::npos) << k.file;
                // The marker must come first: <p> takes 3 characters and <strong> 8, so its words
                // have to start at paragraph + 11. The same words later in the text do not count.
                const bool marked = section.compare(paragraph + 3, 8, "<strong>") == 0 &&
                                    section.find(l.desktopOnly, paragraph) == paragraph + 11;
                // Equality works both ways: a desktop file without the marker fails, and so does a
                // file kept on all platforms that stands in a marked paragraph.
                EXPECT_EQ(marked, k.desktopOnly) << k.file;
            }
        }
    }
}

// --- UI art --------------------------------------------------------------------------------

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads just the header: 8 bytes of signature, 4 of chunk length, the type IHDR at 12, then width
// at 16 and height at 20. That is why 24 bytes are required. The picture data is not decoded, so
// damage further on goes unnoticed.
PngSize ReadPngSize(const fs::path& path) {
    const Bytes bytes = ReadFile(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || std::string(bytes.begin(), bytes.begin() + 8) != signature ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
        throw std::runtime_error("not a PNG: " + path.string());
    }
    // PNG stores its numbers big-endian, as fonts do, so the font reader serves here too.
    const Reader r(bytes);
    return {r.U32(16), r.U32(20)};
}

TEST(AssetsUi, ManifestDescribesEveryPictureAsDrawn) {
    const nlohmann::json doc = ReadJson(kAssets / "UI" / "slices.json");
    for (const char* group : {"pictures", "backgrounds"}) {
        for (const auto& [name, entry] : doc.at(group).items()) {
            if (!entry.is_object()) {
                continue;  // the group's own description
            }
            SCOPED_TRACE(name);
            const PngSize size = ReadPngSize(kAssets / "UI" / entry.at("file").get<std::string>());
            const auto listed = entry.at("size").get<std::vector<std::uint32_t>>();
            // Compares the manifest with the file's real size, so a redrawn picture needs its
            // entry updated too. The border and point checks below rely on this size.
            ASSERT_EQ(listed, (std::vector<std::uint32_t>{size.width, size.height}));
            if (entry.contains("border")) {
                const auto b = entry.at("border").get<std::vector<std::uint32_t>>();
                ASSERT_EQ(b.size(), 4u);
                // Borders are listed as left, top, right, bottom. Two sides that add up to the
                // full width would leave no column to stretch, so the sum must be strictly less.
                EXPECT_LT(b[0] + b[2], size.width) << "left + right leave no middle";
                EXPECT_LT(b[1] + b[3], size.height) << "top + bottom leave no middle";
            }
            for (const char* point : {"pivot", "hotspot"}) {
                if (entry.contains(point)) {
                    const auto p = entry.at(point).get<std::vector<std::uint32_t>>();
                    // Points are pixel positions counted from 0, so a coordinate equal to the
                    // width or height already lies outside.
                    EXPECT_LT(p.at(0), size.width) << point;
                    EXPECT_LT(p.at(1), size.height) << point;
                }
            }
        }
    }
}

TEST(AssetsUi, EveryPictureTheScreensUseExists) {
    const std::vector<std::string> needed = {
        "btn_fight",       "btn_redraw",   "btn_settings", "btn_remove_ads", "btn_left",
        "btn_right",       "btn_attack",   "btn_get",      "btn_close",      "btn_base_green",
        "panel",           "panel_title",  "dim",          "dial",           "needle",
        "icon_coin",       "icon_video",   "level_normal", "level_current",  "level_boss",
        "check",           "hand",         "boss_warning", "loading_frame",  "loading_fill",
        "fx_summon_smoke", "fx_hit_flash", "fx_coin",      "env_0",          "env_1",
        "arena_0",         "arena_1",      "arena_2",      "envgroup_0",     "envgroup_1",
        "envgroup_2",      "envgroup_3",   "envgroup_4",   "envgroup_5"};
    for (const auto& name : needed) {
        SCOPED_TRACE(name);
        // A missing file and one that is not a PNG both throw in the reader. EXPECT keeps the loop
        // going, so one run lists each bad picture.
        EXPECT_NO_THROW(ReadPngSize(kAssets / "UI" / (name + ".png")));
    }
}

// The dial's sectors must be where the win dialog reads its multipliers.
TEST(AssetsUi, DialSectorsFollowTheNeedleTable) {
    const nlohmann::json dial = ReadJson(kAssets / "UI" / "slices.json").at("pictures").at("dial");
    // Six bounds enclose five sectors: sector i runs from bounds[i] to bounds[i + 1], so
    // neighbours share an edge and leave no gap. The middle one, i = 2, spans -22 to 22 and pays
    // 5. A change to these numbers has to be made in the dial's manifest entry too.
    const std::vector<double> bounds = {-90, -64, -22, 22, 64, 90};
    const std::vector<double> mults = {2, 3, 5, 3, 2};
    const auto& sectors = dial.at("sectors");
    // Must stop the test on a mismatch, because the loop indexes sectors by the length of mults.
    ASSERT_EQ(sectors.size(), mults.size());
    for (std::size_t i = 0; i < mults.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sectors[i].at("from").get<double>(), bounds[i]);
        EXPECT_EQ(sectors[i].at("to").get<double>(), bounds[i + 1]);
        EXPECT_EQ(sectors[i].at("mult").get<double>(), mults[i]);
    }
}

// --- size ----------------------------------------------------------------------------------

TEST(AssetsSize, WholeAssetFolderStaysUnderEightMegabytes) {
    std::uintmax_t total = 0;
    // Walks subfolders too, so each regular file counts, including ones that no other test names.
    // A missing folder makes the iterator throw.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    // An empty folder would otherwise meet the size limit and pass.
    EXPECT_GT(total, 0u);
    // The limit is 8,388,608 bytes, and a total of exactly that already fails.
    EXPECT_LT(total, 8u * 1024u * 1024u);
}

}  // namespace

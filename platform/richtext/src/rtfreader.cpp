/*
 * Reads RTF in one pass into a StyledDocument. Reader keeps a stack of State, one per open group,
 * so each '}' restores the formatting and destination in force before its '{'. step() routes bytes
 * to groups, control sequences and characters, and the current destination decides whether a byte
 * becomes text, part of a font name, a colour-table delimiter or nothing. Character formats are
 * interned as TextStyle entries keyed by StyleKey, and each State caches its style number until a
 * formatting word clears it. Paragraphs open at their first text, close at \par or a like word,
 * and reading stops when the outermost group closes.
 */
#include "kaveltor/richtext/rtfreader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "kaveltor/richtext/charmap.hpp"

namespace kv::richtext {

namespace {

// Groups nested deeper than this push no State. They are only counted in overflow_, so their
// formatting changes land on the deepest tracked state and are not undone at their '}'.
constexpr std::size_t kMaxDepth = 256;
constexpr long kNumberLimit = 1000000000L; // numbers are clamped to +-this
constexpr int kDefaultHalfPoints = 24;     // 12 pt, RTF's default size

// Text is document text and Skip drops content, including nested groups, which inherit it.
// FontTable and ColorTable feed fontName_ and the colour components.
enum class Dest : std::uint8_t { Text, Skip, FontTable, ColorTable };

// Paragraph properties as written: lengths in twips, \sl as it stands.
struct ParagraphProperties {
    Alignment alignment = Alignment::Left;
    long leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0;
    // The \sl value, which counts only when lineMultiple is set by \slmult.
    long lineSpacing = 0;
    bool lineMultiple = false;
    int fill = 0; // colour-table entry; 0: none
};

// A group's formatting; openGroup copies the current one, so each group starts with its parent's
// settings.
struct State {
    Dest dest = Dest::Text;
    int font = -1; // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    // Colour-table entry of the text; 0 (auto) and numbers past the table read as black in
    // lookUpStyle.
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int backColor = 0;   // colour-table entry behind the text; 0: none
    bool hidden = false; // \v: hidden text, not read
    int uc = 1; // fallback characters after \uN
    int style = -1; // text style of this format in the result; -1 = not looked up yet
    ParagraphProperties para;
};

using StyleKey = std::tuple<std::string, int, std::uint32_t, bool, bool, bool, bool, std::int64_t>;

// Destinations whose content is not document text.
bool isSkippedDestination(std::string_view w)
{
    // Matched exactly and case-sensitively by linear search; a hit makes the group's destination
    // Skip.
    static constexpr std::string_view kWords[] = {
        "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "buptim", "comment",
        "creatim", "datastore", "docvar", "doccomm", "falt", "field-inst", "fldinst", "filetbl",
        "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc",
        "aftncn", "aftnsep", "aftnsepc", "generator", "header", "headerf", "headerl", "headerr",
        "info", "keywords", "latentstyles", "listoverridetable", "listtable", "listtext",
        "mmathPr", "nonshppict", "object", "objdata", "operator", "panose", "pgdsctbl", "pict",
        "pntext", "pntxta", "pntxtb", "printim", "private", "revtbl", "revtim", "rsidtbl", "shp",
        "shpinst", "shppict", "stylesheet", "subject", "template", "themedata",
        "colorschememapping", "title", "tc", "txe", "userprops", "xe", "xmlnstbl", "wgrffmtfilter",
        "fchars", "lchars", "ud"};
    return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

// Holds the input position, the group stack, the document being built and the font and colour
// tables read so far; run() is meant to be called once.
class Reader {
public:
    // The base State keeps stack_ non-empty, so st() is always valid; closeGroup never pops it.
    explicit Reader(std::string_view in) : in_(in) { stack_.push_back(State{}); }

    StyledDocument run()
    {
        // done_ stops reading at the end of the outermost group, so bytes after its closing brace
        // are ignored.
        while (pos_ < in_.size() && !done_)
            step();
        // A last paragraph without \par: the format at its last text.
        if (paragraphOpen_)
            doc_.setParagraphFormat(doc_.paragraphs().size() - 1, paragraphFormat(openParagraph_));
        return std::move(doc_);
    }

private:
    State &st() { return stack_.back(); }

    void step()
    {
        const char c = in_[pos_++];
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': control(); break;
        // Raw CR and LF are line breaks of the file, not text. Only a backslash before them, \par
        // or a like word ends a paragraph.
        case '\r':
        case '\n': break;
        default: character(static_cast<std::uint8_t>(c)); break;
        }
    }

    void openGroup()
    {
        skipChars_ = 0;
        // started_ makes done_ wait for a group that was really opened, so a stray '}' before any
        // '{' cannot end reading.
        started_ = true;
        // Past the limit the group is only counted, and closeGroup uses up that count before
        // popping anything.
        if (stack_.size() > kMaxDepth) {
            ++overflow_;
            return;
        }
        State copy = st();
        stack_.push_back(copy);
    }

    void closeGroup()
    {
        skipChars_ = 0;
        // Closing braces first pay off the uncounted groups, which keeps the stack in step with
        // the nesting.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 1) // a stray closing brace
            return;
        // A font entry whose name has no ';' is still recorded when its group closes.
        if (st().dest == Dest::FontTable)
            commitFontName();
        stack_.pop_back();
        // Example: in "{\rtf1 {\b x}}" the inner '}' leaves two states; the outer one leaves one
        // and sets done_.
        if (stack_.size() == 1 && started_)
            done_ = true; // the document's group has ended
    }

    // A text byte in the current destination.
    void character(std::uint8_t b)
    {
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        switch (st().dest) {
        case Dest::Text: text(b); break;
        case Dest::FontTable:
            // In the font table, bytes build the name until ';'.
            if (b == ';')
                commitFontName();
            else
                fontName_ += static_cast<char>(b);
            break;
        case Dest::ColorTable:
            // In the colour table, every byte but ';' is ignored, such as blanks between entries.
            if (b == ';')
                commitColor();
            break;
        case Dest::Skip: break;
        }
    }

    void control()
    {
        // A lone backslash at the end of the input is dropped.
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // A backslash before a non-letter is a control symbol of exactly one character.
        if (!isLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        // Only the first 32 letters are compared, but all letters are consumed, so an over-long
        // word matches none of the words known here.
        const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, 32));
        bool hasNum = false;
        long num = 0;
        bool negative = false;
        // A '-' is a sign only when a digit follows; otherwise it stays in the input and is read
        // as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasNum = true;
            // Once num reaches the limit, further digits are consumed but not added; the result is
            // then clamped to the limit.
            if (num < kNumberLimit)
                num = num * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        num = std::min(num, kNumberLimit);
        if (negative)
            num = -num;
        // Only one blank after a control word belongs to it; a second blank is text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        controlWord(word, hasNum, num);
    }

    void symbol(char c)
    {
        switch (c) {
        case '\'': {
            int value = 0;
            int digits = 0;
            // Reads at most two hex digits: "\'e9" gives 0xE9, a single digit still gives a byte,
            // and no digit gives nothing. The byte goes through character(), so it can be a
            // fallback character or part of a font name like any plain byte.
            while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
                value = value * 16 + hexValue(in_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits > 0)
                character(static_cast<std::uint8_t>(value));
            return;
        }
        case '\\':
        case '{':
        // Escaped braces and backslash are literal bytes handled like plain text.
        case '}': character(static_cast<std::uint8_t>(c)); return;
        case '*':
            // \* makes the whole group Skip, known word or not, because a destination word that
            // follows cannot lift Skip. While fallback characters are pending, it only uses up one
            // of them.
            if (!consumeSkip())
                st().dest = Dest::Skip;
            return;
        case '~': special(0xA0); return;
        case '_': special('-'); return;
        case '-': special(0xAD); return; // optional hyphen: the soft hyphen
        case '\r':
        // A backslash before a raw line end counts as \par.
        case '\n': paragraphEnd(); return;
        default: consumeSkip(); return; // \- \| \: and the like
        }
    }

    void controlWord(std::string_view w, bool hasNum, long n)
    {
        // Handled first, so its raw bytes, which may hold braces or backslashes, are never parsed.
        // The count is limited to what is left of the input.
        if (w == "bin") {
            // Binary data: n raw bytes, never text. Counts as one character.
            const std::size_t len = hasNum && n > 0 ? static_cast<std::size_t>(n) : 0;
            pos_ += std::min(len, in_.size() - pos_);
            consumeSkip();
            return;
        }
        // While fallback characters are pending, each other control word uses one up and has no
        // further effect.
        if (consumeSkip())
            return;
        State &s = st();
        // Destinations
        if (w == "fonttbl") {
            // A font or colour table inside a skipped group stays skipped.
            s.dest = s.dest == Dest::Skip ? Dest::Skip : Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.dest = s.dest == Dest::Skip ? Dest::Skip : Dest::ColorTable;
            return;
        }
        // Checked before the table branches, so such a word hides the current group even inside a
        // table.
        if (isSkippedDestination(w)) {
            s.dest = Dest::Skip;
            return;
        }
        if (s.dest == Dest::FontTable) {
            // \fN starts a new font entry, so a name still being built for the previous number is
            // committed first. \fnil, \fcharset and other words in the table are ignored.
            if (w == "f" && hasNum) {
                commitFontName();
                fontNumber_ = static_cast<int>(n);
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // Components are clamped to 0..255. colorSet_ tells a real entry from an empty one
            // such as the leading ";".
            const int v = static_cast<int>(std::clamp<long>(n, 0, 255));
            if (w == "red")
                red_ = v, colorSet_ = true;
            else if (w == "green")
                green_ = v, colorSet_ = true;
            else if (w == "blue")
                blue_ = v, colorSet_ = true;
            return;
        }
        if (s.dest == Dest::Skip)
            return;
        const auto clampInt = [](long v, long lo, long hi) { return static_cast<int>(std::clamp(v, lo, hi)); };
        // A toggle with no number or a nonzero one switches on: \b turns bold on and \b0 turns it
        // off.
        const bool on = !hasNum || n != 0;
        // \line, \sect and \cell end the paragraph too, so a manual line break becomes a new
        // paragraph.
        if (w == "par" || w == "line" || w == "sect" || w == "cell") {
            paragraphEnd();
            return;
        }
        // Paragraph words return before s.style is cleared, so they leave the cached character
        // style intact.
        if (paragraphWord(s.para, w, hasNum, n))
            return;
        // Every other word, known or not, clears the cache, and the next text byte looks the style
        // up again.
        s.style = -1;
        if (w == "plain")
            resetCharacterFormat(s);
        else if (w == "f")
            s.font = hasNum ? clampInt(n, 0, kNumberLimit) : -1;
        else if (w == "fs")
            s.halfPoints = hasNum ? clampInt(n, 1, 3276) : kDefaultHalfPoints;
        else if (w == "cf")
            s.color = hasNum ? clampInt(n, 0, kNumberLimit) : 0;
        else if (w == "b")
            s.bold = on;
        else if (w == "i")
            s.italic = on;
        else if (w == "ul")
            s.underline = on;
        else if (w == "ulnone")
            s.underline = false;
        else if (w == "strike" || w == "striked")
            s.strikeout = on;
        else if (w == "highlight" || w == "cb" || w == "chcbpat")
            s.backColor = hasNum ? clampInt(n, 0, kNumberLimit) : 0;
        else if (w == "v")
            s.hidden = on;
        else if (w == "deff")
            defaultFont_ = hasNum ? clampInt(n, 0, kNumberLimit) : 0;
        else if (w == "uc")
            s.uc = hasNum ? clampInt(n, 0, 16) : 1;
        else if (w == "u" && hasNum)
            unicodeChar(n);
        else if (const int b = characterWord(w); b >= 0)
            special(static_cast<std::uint8_t>(b));
    }

    // The paragraph properties; false for any other word.
    static bool paragraphWord(ParagraphProperties &s, std::string_view w, bool hasNum, long n)
    {
        // Works on the current State's properties, so paragraph settings made inside a group
        // revert at its '}'.
        static constexpr std::pair<std::string_view, Alignment> kAlign[] = {
            {"ql", Alignment::Left}, {"qc", Alignment::Center}, {"qr", Alignment::Right}, {"qj", Alignment::Justify}};
        for (const auto &[word, a] : kAlign) {
            if (w == word) {
                s.alignment = a;
                return true;
            }
        }
        // \pard resets every property, alignment and fill included.
        if (w == "pard") {
            s = ParagraphProperties{};
            return true;
        }
        static constexpr std::pair<std::string_view, long ParagraphProperties::*> kNumbers[] = {
            {"li", &ParagraphProperties::leftIndent},   {"ri", &ParagraphProperties::rightIndent},
            {"fi", &ParagraphProperties::firstIndent},  {"sb", &ParagraphProperties::spaceBefore},
            {"sa", &ParagraphProperties::spaceAfter},   {"sl", &ParagraphProperties::lineSpacing},
        };
        for (const auto &[word, member] : kNumbers) {
            if (w == word) {
                // Values stay in twips, or in \sl's own units, until paragraphFormat; a word
                // without a number sets 0.
                s.*member = hasNum ? n : 0;
                return true;
            }
        }
        if (w == "slmult") {
            s.lineMultiple = !hasNum || n != 0;
            return true;
        }
        if (w == "cbpat") {
            s.fill = hasNum ? static_cast<int>(std::clamp<long>(n, 0, kNumberLimit)) : 0;
            return true;
        }
        return false;
    }

    std::optional<std::uint32_t> colourEntry(int index) const
    {
        // Entry 0 is the auto entry and means none, as does a number past the table.
        if (index > 0 && static_cast<std::size_t>(index) < colors_.size())
            return colors_[static_cast<std::size_t>(index)];
        return std::nullopt;
    }

    // The paragraph format of the properties in force.
    ParagraphFormat paragraphFormat(const ParagraphProperties &s) const
    {
        const auto pixels = [](long twips) {
            // Twips to pixels is a division by 15, rounded, so \li720 gives 48. The clamp just
            // past ±kMaxParagraphLength keeps the conversion to int defined; clamped() sets the
            // final range.
            return static_cast<int>(std::clamp<double>(std::nearbyint(twips / 15.0), -kMaxParagraphLength - 1.0,
                                                       kMaxParagraphLength + 1.0));
        };
        ParagraphFormat f;
        f.alignment = s.alignment;
        f.leftIndent = pixels(s.leftIndent);
        f.rightIndent = pixels(s.rightIndent);
        f.firstIndent = pixels(s.firstIndent);
        f.spaceBefore = pixels(s.spaceBefore);
        f.spaceAfter = pixels(s.spaceAfter);
        // Only a multiple of single spacing (240ths) is kept; a height in
        // twips ("at least", "exactly") reads as single spacing.
        if (s.lineMultiple && s.lineSpacing > 0)
            f.lineSpacing = static_cast<int>(
                std::clamp<double>(std::nearbyint(s.lineSpacing / 2.4), kMinLineSpacing, kMaxLineSpacing));
        // Example: \sl360\slmult1 gives 360 / 2.4 = 150.
        f.fill = colourEntry(s.fill);
        return f.clamped();
    }

    // Control words that stand for one character: its Windows-1252 byte.
    static int characterWord(std::string_view w)
    {
        static constexpr std::pair<std::string_view, std::uint8_t> kWords[] = {
            {"tab", 0x09},    {"lquote", 0x91}, {"rquote", 0x92}, {"ldblquote", 0x93},
            {"rdblquote", 0x94}, {"bullet", 0x95}, {"endash", 0x96}, {"emdash", 0x97},
        };
        for (const auto &[word, byte] : kWords)
            if (word == w)
                return byte;
        return -1;
    }

    // \uN: a signed 16-bit value (negative numbers stand for 32768-65535).
    // A character with no byte is read through the writer's fallback
    // characters that follow it (as a reader without Unicode would read
    // it), or as '?' when there are none (\uc0).
    void unicodeChar(long n)
    {
        long v = n < 0 ? n + 65536 : n;
        const int b = v >= 0 && v <= 0x10FFFF ? byteFromChar(static_cast<char32_t>(v)) : -1;
        // With no byte and a fallback count above 0, nothing is written and skipChars_ stays 0, so
        // the fallback characters that follow become the text.
        if (b < 0 && st().uc > 0)
            return;
        special(static_cast<std::uint8_t>(b < 0 ? '?' : b));
        skipChars_ = st().uc;
    }

    // A character given by a control word: text, not subject to skipping.
    void special(std::uint8_t b)
    {
        // Outside Text, for example in a font table, these characters are dropped rather than
        // added to a name.
        if (st().dest == Dest::Text)
            text(b);
    }

    // One pending fallback character is used up by a control word or symbol.
    bool consumeSkip()
    {
        if (skipChars_ == 0)
            return false;
        --skipChars_;
        return true;
    }

    void resetCharacterFormat(State &s)
    {
        // Only character formatting is reset: uc, the paragraph properties and the destination are
        // kept.
        s.style = -1;
        s.font = -1;
        s.halfPoints = kDefaultHalfPoints;
        s.color = 0;
        s.bold = s.italic = s.underline = s.strikeout = s.hidden = false;
        s.backColor = 0;
    }

    int styleOf(State &s)
    {
        // A state copied by openGroup keeps its parent's cached number, which stays right because
        // the format is the same.
        if (s.style < 0)
            s.style = lookUpStyle(s);
        return s.style;
    }

    int lookUpStyle(const State &s)
    {
        // Font -1 falls back to \deff; a number missing from the font table gives an empty font
        // name.
        const int fontNo = s.font >= 0 ? s.font : defaultFont_;
        auto f = fonts_.find(fontNo);
        std::uint32_t rgb = 0;
        if (s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size())
            rgb = colors_[static_cast<std::size_t>(s.color)];
        // Half-points to points, rounded to nearest with ties to even under the default rounding
        // mode: \fs21 gives 10 and \fs23 gives 12.
        const int size = static_cast<int>(std::nearbyint(s.halfPoints / 2.0));
        const std::optional<std::uint32_t> back = colourEntry(s.backColor);
        StyleKey key{f != fonts_.end() ? f->second : std::string(), size, rgb, s.bold, s.italic, s.underline,
                     s.strikeout, back ? static_cast<std::int64_t>(*back) : -1};
        // A format seen before returns its index; a new one takes doc_.styles.size() from before
        // the push, which is the index it gets there.
        auto [it, added] = styleIndex_.try_emplace(key, static_cast<int>(doc_.styles.size()));
        if (added) {
            TextStyle t;
            t.fontName = std::get<0>(key);
            t.size = size;
            t.color = rgb;
            t.bold = s.bold;
            t.italic = s.italic;
            t.underline = s.underline;
            t.strikeout = s.strikeout;
            t.backColor = back;
            doc_.styles.push_back(std::move(t));
        }
        return it->second;
    }

    void text(std::uint8_t b)
    {
        if (st().hidden)
            return;
        // Line-end bytes that arrive here come from \'0d or \'0a.
        if (b == '\r' || b == '\n') // line ends inside a paragraph are not text
            return;
        const int style = styleOf(st());
        // A paragraph is created by its first text, with that text's style.
        if (!paragraphOpen_) {
            doc_.addParagraph(style);
            paragraphOpen_ = true;
        }
        // Copied at every byte, so run() can format a last paragraph without \par by the
        // properties at its last text.
        openParagraph_ = st().para;
        const char ch = static_cast<char>(b);
        doc_.appendInline(std::string_view(&ch, 1), style);
    }

    // A paragraph is opened by its first text and closed by \par; so a
    // document's final \par opens no empty paragraph, and a last paragraph
    // without \par still counts.
    void paragraphEnd()
    {
        // Paragraph ends inside a font table, colour table or skipped group are ignored.
        if (st().dest != Dest::Text)
            return;
        // A \par with no text since the previous one yields an empty paragraph in the current
        // style.
        if (!paragraphOpen_)
            doc_.addParagraph(styleOf(st())); // an empty paragraph
        paragraphOpen_ = false;
        // The format is taken at the \par, so properties changed after the last text still apply.
        doc_.setParagraphFormat(doc_.paragraphs().size() - 1, paragraphFormat(st().para));
    }

    void commitFontName()
    {
        // A name read before any \fN, or an empty one, is dropped. Blanks are trimmed at both
        // ends, and a later entry with the same number replaces the earlier one.
        if (fontNumber_ >= 0 && !fontName_.empty()) {
            std::string name = fontName_;
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            while (!name.empty() && name.front() == ' ')
                name.erase(name.begin());
            fonts_[fontNumber_] = name;
        }
        fontName_.clear();
    }

    void commitColor()
    {
        // Each ';' appends one entry, so table positions match \cf numbers. An entry without
        // components, like the usual leading ";", is 0.
        colors_.push_back(colorSet_ ? (static_cast<std::uint32_t>(red_) << 16) |
                                          (static_cast<std::uint32_t>(green_) << 8) |
                                          static_cast<std::uint32_t>(blue_)
                                    : 0);
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A view only: the input must outlive the Reader.
    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<State> stack_;
    // Open groups past kMaxDepth that have no State.
    std::size_t overflow_ = 0;
    bool started_ = false;
    bool done_ = false;
    int skipChars_ = 0;

    StyledDocument doc_;
    bool paragraphOpen_ = false; // the last paragraph of doc_ is still open
    ParagraphProperties openParagraph_; // in force at its last text
    // Each interned format to its index in doc_.styles.
    std::map<StyleKey, int> styleIndex_;

    // Font numbers to trimmed names from the font table.
    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    // Number of the font entry being read; -1 until the first \fN.
    int fontNumber_ = -1;
    std::string fontName_;

    // Colour-table entries by \cf number, entry 0 included.
    std::vector<std::uint32_t> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
};

} // namespace

// A fresh Reader per call, so no state carries over between documents.
StyledDocument readRtf(std::string_view rtf) { return Reader(rtf).run(); }

} // namespace kv::richtext

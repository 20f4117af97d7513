// Cutting ITRANS text into ITRANS segments and English segments.
//
// A converter first prepares its text (comments cut, "{\m+}" rewritten) and
// then cuts the prepared text from the front, one segment at a time. Every
// segment is a view into the prepared text: cutting allocates nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv::conversion {

enum class SegmentKind : unsigned char { Itrans, English };

struct Segment {
    SegmentKind kind = SegmentKind::Itrans;
    std::string_view text;

    friend bool operator==(const Segment &, const Segment &) = default;
};

// A blank or a control character: what trimming removes and what an empty
// line may hold.
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The text without blanks and control characters at both ends.
std::string_view TrimText(std::string_view text);

// True when the text holds nothing but blanks and control characters.
bool IsBlankText(std::string_view text);

// One of the 25 punctuation characters that a backslash turns into a literal
// English segment.
bool IsEnglishEscape(char c);

// Prepares one line: cut before its first "%", then every "{\m+}" (any
// letter case) becomes "{|m+}". The result replaces the contents of out.
void PrepareLine(std::string_view line, std::string &out);

// Prepares a paragraph of lines joined by CR LF: each line is cut before its
// own first "%" and keeps the CR LF that ends it; then the rewrite as above.
void PrepareParagraph(std::string_view paragraph, std::string &out);

// Cuts a prepared text, front to back. EnglishMode is the passage state: true
// when a "##" passage is open. After the last segment, EnglishMode() is the
// state the next text starts with.
class SegmentCutter {
public:
    SegmentCutter(std::string_view prepared, bool englishMode)
        : rest_(prepared), passageOpen_(englishMode), stateAfter_(englishMode)
    {
    }

    // Takes the next segment from the front of the rest; false when the rest
    // is empty. A segment may be empty (it then converts to nothing).
    bool Next(Segment &segment);

    // The passage state after the segments cut so far; final once Next has
    // returned false.
    bool EnglishMode() const { return stateAfter_; }

private:
    std::string_view rest_;
    // An escaped character waiting to be handed out as an English segment.
    std::string_view escaped_;
    bool passageOpen_;
    bool stateAfter_;
};

// All segments of a prepared text, with the passage state after it.
std::vector<Segment> CutSegments(std::string_view prepared, bool englishModeIn,
                                 bool *englishModeOut = nullptr);

// True when a prepared, trimmed paragraph is one English segment as a whole:
// with no passage open it starts with "##" and the rest holds no "##" or ends
// with its first "##"; with a passage open the text holds no "##" or ends
// with its first "##".
bool IsWholeEnglish(std::string_view trimmed, bool englishMode);

// True when the first "##" of text takes up its last two characters.
bool FirstHashPairEndsText(std::string_view text);

} // namespace kv::conversion

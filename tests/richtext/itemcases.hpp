// Item-model cases shared by the document model and RichPane: the same
// operations must give the same items in both.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "kaveltor/richtext/document.hpp"

namespace kv::richtext {
// Google Test finds this PrintTo through the namespace of Run and uses it in failure messages.
// Printable ASCII is shown as is and other bytes as \xHH, so 0x9F prints as \x9f.
inline void PrintTo(const Run &r, std::ostream *os)
{
    *os << "{\"";
    for (char c : r.text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            *os << c;
        else
            *os << "\\x" << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
    }
    *os << "\", " << r.style << "}";
}
} // namespace kv::richtext

// One step applied to a document in the same way as to a pane. bytes and style matter only for
// Append.
struct ItemOp {
    enum Kind { Append, Break, Clear } kind;
    std::string bytes;
    int style = 0;
};

struct ItemCase {
    const char *name;
    std::vector<ItemOp> ops;
    // hasText is false exactly in the cases whose expected list is empty. A lone break already
    // counts as text.
    std::vector<kv::richtext::Run> expected; // the items, in order
    bool hasText;
};

// CR LF, LF and CR each end a paragraph. An empty paragraph still yields one item with empty text
// and style 0. Adjacent pieces of the same style join into one item.
inline std::vector<ItemCase> itemCases()
{
    using R = kv::richtext::Run;
    // A line break takes no bytes, and its style is 0 in every case here.
    const ItemOp brk{ItemOp::Break, "", 0};
    return {
        {"new document has no items", {}, {}, false},
        {"cleared document has no items", {{ItemOp::Append, "abc", 0}, {ItemOp::Clear, "", 0}}, {}, false},
        {"empty bytes add nothing", {{ItemOp::Append, "", 1}}, {}, false},
        {"one run", {{ItemOp::Append, "abc", 0}}, {R{"abc", 0}}, true},
        {"line break on empty document gives two empty items", {brk}, {R{"", 0}, R{"", 0}}, true},
        {"empty paragraph is one item", {{ItemOp::Append, "a", 0}, brk}, {R{"a", 0}, R{"", 0}}, true},
        {"same style joins", {{ItemOp::Append, "ab", 2}, {ItemOp::Append, "cd", 2}}, {R{"abcd", 2}}, true},
        {"styles per run",
         {{ItemOp::Append, "ab", 0}, {ItemOp::Append, "cd", 1}, {ItemOp::Append, "ef", 0}},
         {R{"ab", 0}, R{"cd", 1}, R{"ef", 0}},
         true},
        {"CR LF inside a piece starts a new paragraph",
         {{ItemOp::Append, "x", 1}, {ItemOp::Append, "ab\r\ncd", 0}},
         {R{"x", 1}, R{"ab", 0}, R{"cd", 0}},
         true},
        {"trailing CR LF leaves an empty item", {{ItemOp::Append, "ab\r\n", 0}}, {R{"ab", 0}, R{"", 0}}, true},
        {"text after a break fills the empty paragraph",
         {{ItemOp::Append, "a", 0}, brk, {ItemOp::Append, "b", 1}},
         {R{"a", 0}, R{"b", 1}},
         true},
        {"LF and CR end lines too", {{ItemOp::Append, "a\nb\rc", 0}}, {R{"a", 0}, R{"b", 0}, R{"c", 0}}, true},
        {"high bytes kept", {{ItemOp::Append, "\x80\x81\x9f\xff", 0}}, {R{"\x80\x81\x9f\xff", 0}}, true},
    };
}

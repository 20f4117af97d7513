// The style sheets and the item list of a rich-text pane, shared by the
// pane's tests.
#pragma once

#include "kaveltor/richtext/RichPane.hpp"
#include "kaveltor/richtext/document.hpp"

#include <memory>
#include <vector>

struct Panes {
    std::unique_ptr<kv::richtext::StyleSheet> combo{kv::richtext::StyleSheet::makeComboMemoStyle()};
    std::unique_ptr<kv::richtext::StyleSheet> itrans{kv::richtext::StyleSheet::makeItransMemoStyle()};
};

inline std::vector<kv::richtext::Run> items(const kv::richtext::RichPane &pane)
{
    std::vector<kv::richtext::Run> out;
    for (int i = 0; i < pane.itemCount(); ++i)
        out.push_back({pane.itemText(i), pane.itemStyle(i)});
    return out;
}

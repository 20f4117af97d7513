// A small reader of the HTML our exporter writes: the span.rvtsN classes of
// the style block, and paragraphs of spans. Enough to check the export.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "kaveltor/richtext/document.hpp"

inline std::string cssValue(std::string_view block, std::string_view key)
{
    const std::size_t k = block.find(key);
    if (k == std::string_view::npos)
        return {};
    std::size_t v = k + key.size();
    const std::size_t end = block.find(';', v);
    std::string s(block.substr(v, end - v));
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    return s;
}

inline kv::richtext::StyledDocument parseOurHtml(std::string_view html)
{
    using namespace kv::richtext;
    StyledDocument doc;
    std::map<int, int> classToStyle;
    for (std::size_t at = html.find("span.rvts"); at != std::string_view::npos; at = html.find("span.rvts", at + 1)) {
        const int cls = std::atoi(std::string(html.substr(at + 9, 6)).c_str());
        const std::size_t open = html.find('{', at), close = html.find('}', at);
        const std::string_view block = html.substr(open, close - open);
        TextStyle st;
        st.size = std::atoi(cssValue(block, "font-size:").c_str());
        std::string family = cssValue(block, "font-family:");
        st.fontName = family.substr(1, family.size() - 2); // 'quoted'
        st.italic = cssValue(block, "font-style:") == "italic";
        st.bold = cssValue(block, "font-weight:") == "bold";
        st.color = static_cast<std::uint32_t>(std::strtoul(cssValue(block, "color:").c_str() + 1, nullptr, 16));
        st.underline = block.find("text-decoration: underline") != std::string_view::npos;
        classToStyle[cls] = static_cast<int>(doc.styles.size());
        doc.styles.push_back(st);
    }
    const std::size_t body = html.find("<body>");
    std::size_t i = body + 6;
    int style = 0;
    while (i < html.size()) {
        if (html.compare(i, 3, "<p>") == 0) {
            doc.addParagraph(0);
            i += 3;
        } else if (html.compare(i, 4, "<br>") == 0) {
            i += 4;
        } else if (html.compare(i, 16, "<span class=rvts") == 0) {
            const std::size_t gt = html.find('>', i);
            style = classToStyle[std::atoi(std::string(html.substr(i + 16, gt - i - 16)).c_str())];
            i = gt + 1;
        } else if (html[i] == '<') {
            i = html.find('>', i) + 1; // closing tags
        } else if (html[i] == '\r' || html[i] == '\n') {
            ++i;
        } else if (html[i] == '&') {
            const std::size_t semi = html.find(';', i);
            const std::string_view ent = html.substr(i, semi - i + 1);
            const char ch = ent == "&amp;" ? '&' : ent == "&lt;" ? '<' : ent == "&gt;" ? '>' : ' ';
            doc.appendInline(std::string_view(&ch, 1), style);
            i = semi + 1;
        } else {
            doc.appendInline(html.substr(i, 1), style);
            ++i;
        }
    }
    return doc;
}

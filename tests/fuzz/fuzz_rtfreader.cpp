#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kaveltor/richtext/export.hpp"
#include "kaveltor/richtext/rtfreader.hpp"

// Any bytes read as RTF give a well-formed document, and that document's own
// RTF export reads back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kv::richtext;
    const StyledDocument doc = readRtf(std::string_view(reinterpret_cast<const char *>(data), size));
    std::size_t items = 0;
    for (const Paragraph &p : doc.paragraphs()) {
        if (p.runs.empty())
            std::abort();
        for (const Run &r : p.runs) {
            if (r.style < 0 || static_cast<std::size_t>(r.style) >= doc.styles.size())
                std::abort();
            if (r.text.find_first_of("\r\n") != std::string::npos)
                std::abort();
        }
        items += p.runs.size();
    }
    if (items != doc.itemCount())
        std::abort();
    const StyledDocument again = readRtf(exportRtf(doc));
    if (again.plainText() != doc.plainText())
        std::abort();
    return 0;
}

// Reading the real ITRANS texts that the benchmarks convert.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kvbench {

// The whole file KV_CORPUS_DIR/name as bytes; empty when it is absent.
inline std::string corpusFile(const std::string &name)
{
    std::ifstream in(std::string(KV_CORPUS_DIR) + "/" + name, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a corpus file without their line ends (CR LF or LF).
inline std::vector<std::string> corpusLines(const std::string &name)
{
    std::vector<std::string> lines;
    const std::string text = corpusFile(name);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

} // namespace kvbench

// Builds the help pages: copies the help folder and, in every .html page,
// fills in what the conversion libraries write, so that each example shows
// exactly what the program gives for it:
//
//   [[dev:ITRANS]]         the Devanagari (drawn in the "Vedika One" font)
//   [[tr:ITRANS]]          the transliteration (as Unicode letters)
//   [[dev ksh hy:ITRANS]]  the same with options on: ld, ksh, hy (Halanta-Ya)
//   [[dev hy differs:ITRANS]]  the same, and the build fails when the
//                          options change nothing in it
//   [[halanta-ya]]         the consonants "Use Halanta-Ya" writes otherwise
//   [[back:ITRANS]]        the ITRANS that the reverse conversion reads from
//                          the Devanagari of ITRANS
//   [[ligatures]]          the tables of every conjunct the libraries form
//
// The ligature tables are made from the code set: every conjunct glyph of
// the Devanagari font is looked up by its letters, and the build fails when
// the libraries do not form it.
#include "kaveltor/codeset.hpp"
#include "kaveltor/conversion/chains.hpp"
#include "kaveltor/kv.hpp"
#include "kaveltor/richtext/charmap.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kv::conversion::Chains;
using kv::conversion::ConversionOptions;

namespace {

// Replaces the four HTML special characters with entities, so converter output and ITRANS can sit
// in element text or a quoted attribute; every other byte, UTF-8 included, is copied as it is.
std::string escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Turns the entities a page may write inside a placeholder back into characters before the ITRANS
// is converted.
std::string unescape(std::string text)
{
    const std::pair<const char *, const char *> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto &[from, to] : entities) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::char_traits<char>::length(from), to);
    }
    return text;
}

// Devanagari font text as characters of the font.
std::string devanagariHtml(std::string_view bytes)
{
    std::string out = "<span class=\"dev\">";
    // %04X pads to at least four hex digits; sixteen bytes hold "&#x", up to eight digits, ";" and
    // the terminator.
    char buf[16];
    for (unsigned char b : bytes) {
        // Spaces stay literal; every other byte becomes a numeric character reference to the
        // character charFromByte gives for it.
        if (b == ' ') {
            out += ' ';
            continue;
        }
        std::snprintf(buf, sizeof buf, "&#x%04X;", unsigned(kv::richtext::charFromByte(b)));
        out += buf;
    }
    return out + "</span>";
}

// Unlike devanagariHtml, the bytes are turned into UTF-8 letters first and then escaped, rather
// than written as references.
std::string translitHtml(std::string_view bytes)
{
    return "<span class=\"tr\">" + escape(kv::richtext::translitToUtf8(bytes)) + "</span>";
}

// Chains reads its options through the callback, which returns the options member; each method
// stores its options before converting, so one Chains serves calls with differing options.
struct Converter {
    ConversionOptions options;
    Chains chains{[this] { return options; }};

    std::string devanagari(std::string_view itrans, ConversionOptions o)
    {
        options = o;
        return std::string(chains.Devanagari(itrans));
    }
    std::string transliteration(std::string_view itrans, ConversionOptions o)
    {
        options = o;
        return std::string(chains.Transliteration(itrans));
    }
};

// Reads space-separated option words into ConversionOptions, and no words give the defaults.
// "differs" is taken only when the caller passes a flag to set; otherwise it is an unknown word
// like any other and throws.
ConversionOptions parseOptions(const std::string &words, bool *differs = nullptr)
{
    ConversionOptions o;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        if (w == "differs" && differs)
            *differs = true;
        else if (w == "ld")
            o.UseLdCode = true;
        else if (w == "ksh")
            o.UseKshCode = true;
        else if (w == "hy")
            o.UseHalantaYa = true;
        else
            throw std::runtime_error("unknown option \"" + w + "\"");
    }
    return o;
}

// --- The ligature tables --------------------------------------------------

using kv::codeset::DevClass;

// The consonants of the font in the order of the alphabet, with the ITRANS
// that writes each.
struct Consonant {
    std::string itrans; // as the code set reads it
    std::string typed;  // as a user types it
};

std::vector<Consonant> consonants()
{
    // Every FullConsonant entry in table order; ksh keeps its table spelling for matching but is
    // typed as kSh, the spelling the examples show.
    std::vector<Consonant> out;
    for (const auto &e : kv::codeset::detail::kDevEntries) {
        if (e.cls != DevClass::FullConsonant)
            continue;
        const std::string itrans = e.itrans;
        out.push_back({itrans, itrans == "ksh" ? "kSh" : itrans});
    }
    return out;
}

// Sort key of a cluster: its consonants' places in the alphabet.
std::vector<int> alphabetKey(std::string_view cluster, const std::vector<Consonant> &alphabet)
{
    std::vector<int> key;
    // Splits the cluster by the longest matching table spelling and keys each part by its alphabet
    // position. A byte no consonant starts with gets 1000 plus its value, which sorts after every
    // position while the alphabet has fewer than 1000 entries. With k at 0 and t at 15, say, "kt"
    // keys as {0, 15} and sorts after {0} but before {1}.
    while (!cluster.empty()) {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < alphabet.size(); ++i) {
            const std::string &t = alphabet[i].itrans;
            if (t.size() > bestLength && cluster.substr(0, t.size()) == t) {
                best = int(i);
                bestLength = t.size();
            }
        }
        if (best < 0) {
            key.push_back(1000 + static_cast<unsigned char>(cluster.front()));
            cluster.remove_prefix(1);
        } else {
            key.push_back(best);
            cluster.remove_prefix(bestLength);
        }
    }
    return key;
}

const char *optionNote(ConversionOptions o)
{
    // Options are checked in a fixed order and only the first one set is named; the quotes are
    // entities because the note goes into a cell without escaping.
    if (o.UseKshCode)
        return "with &quot;Use ksh Code&quot;";
    if (o.UseHalantaYa)
        return "with &quot;Use Halanta-Ya&quot;";
    if (o.UseLdCode)
        return "with &quot;Use ld Code&quot;";
    return "";
}

struct Row {
    std::vector<int> key;
    std::string html;
};

std::string tableOf(std::vector<Row> rows, const std::string &head)
{
    // Keys compare element by element; the sort is stable, so rows with equal keys, such as the
    // empty keys of the letter and sign rows, keep the order they were built in.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.key < b.key; });
    std::string out = "<table class=\"list\">\n<tr>" + head + "</tr>\n";
    for (const Row &r : rows)
        out += r.html;
    return out + "</table>\n";
}

std::string cell(const std::string &html) { return "<td>" + html + "</td>"; }

// Every glyph of a class that `ligatures` writes, found through the letters
// it joins (with `suffix` after them); throws when the libraries never form
// it.
std::vector<Row> glyphRows(Converter &convert, DevClass cls, const std::string &suffix,
                           const std::vector<Consonant> &alphabet)
{
    // The option sets tried in turn: none first, then three sets with one option each; the first
    // whose output holds the glyph's byte is the one the row shows and names.
    const ConversionOptions tries[] = {{}, {false, true, false}, {false, false, true}, {true, false, false}};
    std::vector<Row> rows;
    for (const auto &e : kv::codeset::detail::kDevEntries) {
        // Only entries of the wanted class that the ligature writer produces are looked for.
        if (e.cls != cls || !(e.writers & kv::codeset::ByLigatures))
            continue;
        std::string letters = e.itrans;
        if (letters == "ksh")
            letters = "kSh";
        const std::string word = letters + suffix;
        std::string dev;
        ConversionOptions used;
        bool formed = false;
        for (const ConversionOptions &o : tries) {
            dev = convert.devanagari(word, o);
            // The glyph counts as formed when its byte appears anywhere in the output, whatever
            // else the word produces.
            if (dev.find(static_cast<char>(e.code)) != std::string::npos) {
                used = o;
                formed = true;
                break;
            }
        }
        if (!formed)
            throw std::runtime_error("the libraries do not form the glyph for \"" + word + "\"");
        // The key uses the table spelling, so alphabetKey matches ksh as one letter, not as the
        // typed kSh.
        rows.push_back({alphabetKey(e.itrans, alphabet),
                        "<tr>" + cell("<code>" + escape(word) + "</code>") + cell(devanagariHtml(dev)) +
                            cell(translitHtml(convert.transliteration(word, used))) + cell(optionNote(used)) +
                            "</tr>\n"});
    }
    return rows;
}

// The consonants (as typed) that "Use Halanta-Ya" writes otherwise before y.
std::vector<std::string> halantaYaConsonants(Converter &convert)
{
    std::vector<std::string> out;
    for (const Consonant &c : consonants()) {
        const std::string ya = c.typed + "ya";
        // A consonant is listed when the default output and the Halanta-Ya output differ for that
        // consonant plus ya; an empty list throws, so the page never shows an empty sentence.
        if (convert.devanagari(ya, {}) != convert.devanagari(ya, {false, false, true}))
            out.push_back(c.typed);
    }
    if (out.empty())
        throw std::runtime_error("\"Use Halanta-Ya\" changes no consonant before y");
    return out;
}

std::string ligatureTables(Converter &convert)
{
    const std::vector<Consonant> alphabet = consonants();
    const std::string head = "<th>ITRANS</th><th>Devanagari</th><th>Transliteration</th><th>Option</th>";
    std::string out;

    // Conjuncts are shown with the vowel a, and half forms below before ya, because a half form
    // appears only when another consonant follows.
    std::vector<Row> conjuncts = glyphRows(convert, DevClass::Conjunct, "a", alphabet);
    out += "<h2><a name=\"conjuncts\"></a>Conjunct letters</h2>\n<p>The " + std::to_string(conjuncts.size()) +
           " consonant clusters that are drawn as one letter of their own, each with the vowel a.</p>\n";
    out += tableOf(conjuncts, head);

    // Two clusters are letters of the alphabet in their own right.
    const struct {
        const char *word;
        std::uint8_t code;
        ConversionOptions options;
    } letters[] = {{"kSha", 0x5D, {}}, {"xa", 0x5D, {}}, {"kshha", 0x5D, {}}, {"ksha", 0x5D, {false, true, false}},
                   {"j~na", 0x7D, {}}, {"GYa", 0x7D, {}}, {"dnya", 0x7D, {}}};
    std::vector<Row> letterRows;
    for (const auto &l : letters) {
        const std::string dev = convert.devanagari(l.word, l.options);
        if (dev.find(static_cast<char>(l.code)) == std::string::npos)
            throw std::runtime_error(std::string("the libraries do not form the letter for \"") + l.word + "\"");
        letterRows.push_back({{}, "<tr>" + cell("<code>" + escape(l.word) + "</code>") + cell(devanagariHtml(dev)) +
                                      cell(translitHtml(convert.transliteration(l.word, l.options))) +
                                      cell(optionNote(l.options)) + "</tr>\n"});
    }
    out += "<h2><a name=\"letters\"></a>ksha and jna</h2>\n<p>The clusters k + Sh and j + ~n are letters of "
           "their own, with several spellings each.</p>\n";
    out += tableOf(letterRows, head);

    std::vector<Row> halves = glyphRows(convert, DevClass::HalfForm, "ya", alphabet);
    out += "<h2><a name=\"halfconjuncts\"></a>Half forms of clusters</h2>\n<p>Clusters that have a half form "
           "of their own, used when another consonant follows (shown before ya).</p>\n";
    out += tableOf(halves, head);

    std::vector<Row> rRows, yRows;
    // One pass over the alphabet: every consonant gets an r row, but a y row only when Halanta-Ya
    // changes its output, and both are keyed by position so the tables follow the alphabet.
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const std::string &c = alphabet[i].typed;
        const std::string ra = c + "ra";
        rRows.push_back({{int(i)}, "<tr>" + cell("<code>" + escape(ra) + "</code>") +
                                       cell(devanagariHtml(convert.devanagari(ra, {}))) +
                                       cell(translitHtml(convert.transliteration(ra, {}))) + "</tr>\n"});
        // Only the consonants the option writes otherwise.
        const std::string ya = c + "ya";
        const std::string halfYa = convert.devanagari(ya, {}), halantaYa = convert.devanagari(ya, {false, false, true});
        if (halfYa == halantaYa)
            continue;
        yRows.push_back({{int(i)}, "<tr>" + cell("<code>" + escape(ya) + "</code>") + cell(devanagariHtml(halfYa)) +
                                       cell(devanagariHtml(halantaYa)) +
                                       cell(translitHtml(convert.transliteration(ya, {}))) + "</tr>\n"});
    }
    out += "<h2><a name=\"ra\"></a>Consonants before r</h2>\n<p>An r after a consonant joins it: as a "
           "conjunct letter where the font has one, otherwise as the r stroke under the consonant.</p>\n";
    out += tableOf(rRows, "<th>ITRANS</th><th>Devanagari</th><th>Transliteration</th>");
    // The counts come from the rows just built, so the sentence stays in step with what the
    // libraries write.
    out += "<h2><a name=\"ya\"></a>Consonants before y</h2>\n<p>A y after a consonant is written as the "
           "half ya (the ya stroke) joined to the consonant. &quot;Use Halanta-Ya&quot; changes that for " +
           std::to_string(yRows.size()) + " of the " + std::to_string(alphabet.size()) +
           " consonants only, listed here: they are written with a halant followed by the full ya. Every "
           "other consonant is written the same way with either setting.</p>\n";
    out += tableOf(yRows, "<th>ITRANS</th><th>Devanagari</th><th>with &quot;Use Halanta-Ya&quot;</th>"
                          "<th>Transliteration</th>");

    // Fixed examples in the order given; their rows have empty keys, so the table keeps this
    // order.
    const char *const joined[][2] = {{"dharmaM", "the r before a syllable (reph) with anusvara"},
                                     {"kIM", "the long ii sign with anusvara"},
                                     {"rRRi", "vocalic R^i with the reph"},
                                     {"rR^I", "vocalic R^I with the reph"}};
    std::vector<Row> signs;
    for (const auto &[word, what] : joined)
        signs.push_back({{}, "<tr>" + cell("<code>" + escape(word) + "</code>") +
                                 cell(devanagariHtml(convert.devanagari(word, {}))) +
                                 cell(translitHtml(convert.transliteration(word, {}))) + cell(what) + "</tr>\n"});
    out += "<h2><a name=\"signs\"></a>Signs joined with a letter</h2>\n";
    out += tableOf(signs, "<th>ITRANS</th><th>Devanagari</th><th>Transliteration</th><th>What joins</th>");
    return out;
}

// --- Pages ----------------------------------------------------------------

std::string expand(const std::string &page, Converter &convert, const std::string &name)
{
    std::string out;
    std::size_t at = 0;
    for (;;) {
        // Text between placeholders is copied unchanged; each [[...]] is replaced and scanning
        // resumes after its "]]". An unclosed "[[" throws, and so does "[[]]", whose empty inner
        // text has no colon.
        const std::size_t open = page.find("[[", at);
        if (open == std::string::npos)
            break;
        const std::size_t close = page.find("]]", open + 2);
        if (close == std::string::npos)
            throw std::runtime_error(name + ": \"[[\" without \"]]\"");
        out.append(page, at, open - at);
        const std::string inner = page.substr(open + 2, close - open - 2);
        if (inner == "ligatures") {
            out += ligatureTables(convert);
        } else if (inner == "halanta-ya") {
            const std::vector<std::string> list = halantaYaConsonants(convert);
            for (std::size_t i = 0; i < list.size(); ++i)
                out += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + ("<code>" + escape(list[i]) + "</code>");
        } else {
            const std::size_t colon = inner.find(':');
            if (colon == std::string::npos)
                throw std::runtime_error(name + ": unknown placeholder [[" + inner + "]]");
            // The part before the colon is the kind followed by option words: in "dev hy differs"
            // the kind is dev and rest is " hy differs", so Halanta-Ya is on and differs is set.
            std::istringstream head(inner.substr(0, colon));
            std::string kind, rest;
            head >> kind;
            std::getline(head, rest);
            bool differs = false;
            const ConversionOptions o = parseOptions(rest, &differs);
            // The ITRANS is unescaped because the page is HTML and may write quotes or ampersands
            // as entities.
            const std::string itrans = unescape(inner.substr(colon + 1));
            // differs is accepted only with dev, and only when its output differs from the output
            // with default options; otherwise the build stops.
            if (differs && (kind != "dev" || convert.devanagari(itrans, o) == convert.devanagari(itrans, {})))
                throw std::runtime_error(name + ": the options change nothing in [[" + inner + "]]");
            if (kind == "dev")
                out += devanagariHtml(convert.devanagari(itrans, o));
            else if (kind == "tr")
                out += translitHtml(convert.transliteration(itrans, o));
            else if (kind == "back")
                out += "<code>" + escape(kv::DevToItransString(convert.devanagari(itrans, o))) + "</code>";
            else
                throw std::runtime_error(name + ": unknown placeholder [[" + inner + "]]");
        }
        at = close + 2;
    }
    out.append(page, at, std::string::npos);
    return out;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // Reads the whole file in binary mode, so the bytes reach expand or the copy unchanged.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    // Writes to a ".part" file beside the target and renames it over the target after the stream
    // state is checked, so the target is replaced by a complete file; the inner block closes the
    // stream before the rename.
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

} // namespace

int main(int argc, char **argv)
{
    // Exit code 2 for wrong arguments, 1 for any error thrown while building, 0 otherwise.
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv_help_pages SOURCE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    try {
        const fs::path source = argv[1], target = argv[2];
        fs::create_directories(target);
        Converter convert;
        std::vector<fs::path> files;
        // Only regular files at the top level of the source folder are taken; subfolders are not
        // entered.
        for (const auto &entry : fs::directory_iterator(source)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        // Files are handled in sorted order, so each run processes them the same way and stops at
        // the same page on a failure.
        std::sort(files.begin(), files.end());
        for (const fs::path &file : files) {
            std::string bytes = readFile(file);
            // Only .html pages are expanded; any other file is copied byte for byte.
            if (file.extension() == ".html")
                bytes = expand(bytes, convert, file.filename().string());
            writeFile(target / file.filename(), bytes);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv_help_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}

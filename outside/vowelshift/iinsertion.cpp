// iinsertion: the short-i sign in front of the consonants drawn with it.
//
// charidentification writes the short-i sign 69 directly before the consonant
// that carries it. In Devanagari the sign is drawn in front of the glyph
// group that ends in that consonant, and ligatures joins only consonants that
// stand next to each other, so this step moves every 69 back over the
// cluster that leads up to its consonant:
//   - nukta prefixes (88, 96),
//   - half forms (every code of the half-form class, half conjuncts included),
//   - full consonants followed by a halant (21 or 9C), for consonants that
//     have no half form,
// but not past a halant that stays visible: where ligatures leaves the front
// of the cluster ending in a halant glyph that joins nothing after it, the
// sign stays behind that halant, in front of the rest. Which halants stay is
// asked of the ligature pass itself (kv::ligature::lastHalantBreak, read with
// its options off), so the two steps cannot disagree.
// Everything else is copied unchanged; an empty input gives an empty result.
//   54 69 72 -> 69 54 72 (tri)        53 54 69 72 -> 69 53 54 72 (stri)
//   64 9C 69 76 -> 69 64 9C 76 (dvi)  88 69 6B -> 69 88 6B (qi)
//   66 9C 69 C9 -> 66 9C 69 C9 (Dbhi: D keeps its halant)
//   64 9C 64 9C 69 76 -> 64 9C 69 64 9C 76 (ddvi: d halant, then dvi)
//
// The result has the input's length: the bytes are copied straight into it
// and each sign is put in front of its part of the cluster that ends the text
// copied so far, moving that part one place on. Clusters are short in real
// text; should one grow long (only in made-up input), the whole text is done
// by the second method instead, which notes the place of each sign and merges
// the signs in at the end, so no input takes more than linear time. Clusters
// longer than the ligature query reads keep the sign in front.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "kaveltor/codeset.hpp"
#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"
#include "kaveltor/ligature_pass.hpp"

namespace {

using kv::codeset::DevClass;

constexpr unsigned char kShortI = 0x69;

enum Kind : unsigned char { Other, ClusterFront, Halant, FullConsonant };

constexpr std::array<unsigned char, 256> buildKinds()
{
    std::array<unsigned char, 256> k{};
    for (int c = 0; c < 256; ++c) {
        const DevClass cls = kv::codeset::kDevanagari[static_cast<std::size_t>(c)].cls;
        if (cls == DevClass::HalfForm || cls == DevClass::Nukta)
            k[static_cast<std::size_t>(c)] = ClusterFront;
        else if (cls == DevClass::FullConsonant)
            k[static_cast<std::size_t>(c)] = FullConsonant;
    }
    k[0x21] = Halant;
    k[0x9C] = Halant;
    return k;
}

constexpr std::array<unsigned char, 256> kKind = buildKinds();

// Tracks where the cluster that ends the copied text begins.
struct ClusterTracker {
    std::size_t cluster = 0;           // start of that cluster (== end when there is none)
    std::size_t clusterBeforeLast = 0; // its start before the last code was copied
    bool lastWasSign = false;
    unsigned char lastKind = Other;

    // Called for every code other than the sign, before it is copied to `end`.
    void copy(unsigned char c, std::size_t end)
    {
        const unsigned char kind = kKind[c];
        const std::size_t before = cluster;
        if (kind == ClusterFront) {
            // the cluster goes on, or begins with this code
        } else if (kind == Halant && !lastWasSign && lastKind == FullConsonant && end > 0) {
            cluster = clusterBeforeLast; // a full consonant with its halant joins the cluster
        } else {
            cluster = end + 1;
        }
        clusterBeforeLast = before;
        lastWasSign = false;
        lastKind = kind;
    }
};

constexpr std::size_t kLongCluster = 64;

// Codes after the sign that the ligature query also reads: a rule that starts
// in the cluster reads at most five codes past the cluster's end (four of its
// pattern and the one that its follow map takes).
constexpr std::size_t kAfterCluster = 6;
constexpr std::size_t kMaxAskedCluster = kv::ligature::kMaxBreakText - kAfterCluster;

// Where, counted from the start of the cluster, the sign goes: after the last
// halant that ligatures leaves visible in front of the sign's consonant, or 0
// (in front of the whole cluster). after: the input after the sign.
std::size_t placeInCluster(const char *cluster, std::size_t len, std::string_view after)
{
    if (len < 2 || len > kMaxAskedCluster || after.empty() || static_cast<unsigned char>(after[0]) == kShortI)
        return 0;
    std::uint8_t codes[kv::ligature::kMaxBreakText];
    std::memcpy(codes, cluster, len);
    std::size_t n = len;
    for (std::size_t k = 0; k < after.size() && k < kAfterCluster; ++k) {
        if (static_cast<unsigned char>(after[k]) == kShortI)
            break;
        codes[n++] = static_cast<std::uint8_t>(after[k]);
    }
    return kv::ligature::lastHalantBreak(codes, n, len);
}

// Moves the signs in `in` into `out` (which has in.size() bytes); false when
// a cluster longer than kLongCluster had to be moved over.
bool shiftInPlace(std::string_view in, char *out)
{
    ClusterTracker t;
    std::size_t w = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char ch = in[i];
        const auto c = static_cast<unsigned char>(ch);
        if (c == kShortI) {
            const std::size_t len = w - t.cluster;
            if (len > kLongCluster)
                return false;
            const std::size_t at = t.cluster + placeInCluster(out + t.cluster, len, in.substr(i + 1));
            std::memmove(out + at + 1, out + at, w - at);
            out[at] = ch;
            t.cluster = at + 1;
            ++w;
            t.lastWasSign = true;
            continue;
        }
        t.copy(c, w);
        out[w++] = ch;
    }
    return true;
}

// The same result for any input: the places of the signs are noted in the
// text without them and merged in at the end.
void shiftByMerge(std::string_view in, char *out)
{
    std::vector<char> copied;
    std::vector<std::size_t> signs;
    copied.reserve(in.size());
    ClusterTracker t;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char ch = in[i];
        const auto c = static_cast<unsigned char>(ch);
        if (c == kShortI) {
            const std::size_t len = copied.size() - t.cluster;
            t.cluster += placeInCluster(copied.data() + t.cluster, len, in.substr(i + 1));
            signs.push_back(t.cluster);
            t.lastWasSign = true;
            continue;
        }
        t.copy(c, copied.size());
        copied.push_back(ch);
    }
    std::size_t from = 0, w = 0;
    for (const std::size_t at : signs) {
        std::memcpy(out + w, copied.data() + from, at - from);
        w += at - from;
        out[w++] = static_cast<char>(kShortI);
        from = at;
    }
    std::memcpy(out + w, copied.data() + from, copied.size() - from);
}

} // namespace

extern "C" KV_EXPORT void iinsertion(KvString *result, const char *text, size_t length)
{
    if (!result)
        return;
    const std::string_view in = (text && length) ? std::string_view(text, length) : std::string_view();
    if (in.find(static_cast<char>(kShortI)) == std::string_view::npos) {
        kv::storeResult(result, in);
        return;
    }
    std::free(result->data);
    result->length = 0;
    result->data = static_cast<char *>(std::malloc(in.size()));
    if (!result->data)
        return;
    if (!shiftInPlace(in, result->data))
        shiftByMerge(in, result->data);
    result->length = in.size();
}

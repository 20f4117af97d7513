// iinsertion: the short-i sign in front of its whole consonant cluster.
//
// charidentification writes the short-i sign 69 directly before the consonant
// that carries it. In Devanagari the sign is drawn in front of the whole
// cluster, and ligatures joins only consonants that stand next to each
// other, so this step moves every 69 back over the cluster that leads up to
// its consonant:
//   - nukta prefixes (88, 96),
//   - half forms (every code of the half-form class, half conjuncts included),
//   - full consonants followed by a halant (21 or 9C), for consonants that
//     have no half form.
// Everything else is copied unchanged; an empty input gives an empty result.
//   54 69 72 -> 69 54 72 (tri)        53 54 69 72 -> 69 53 54 72 (stri)
//   64 9C 69 76 -> 69 64 9C 76 (dvi)  88 69 6B -> 69 88 6B (qi)
//
// Linear time: the other codes are copied once; for each 69 only its place
// (the start of the cluster that ends the text copied so far) is noted, and
// the signs are merged in at the end.
#include <string>
#include <string_view>
#include <vector>

#include "kaveltor/codeset.hpp"
#include "kaveltor/exports.h"
#include "kaveltor/kvresult.hpp"

namespace {

using kv::codeset::DevClass;
using kv::codeset::dev;

constexpr char kShortI = 0x69;

bool isClusterFront(unsigned char c)
{
    const DevClass cls = dev(c).cls;
    return cls == DevClass::HalfForm || cls == DevClass::Nukta;
}

bool isHalant(unsigned char c) { return c == 0x21 || c == 0x9C; }

} // namespace

extern "C" KV_EXPORT void iinsertion(KvString *result, const char *text, size_t length)
{
    const std::string_view in = (text && length) ? std::string_view(text, length) : std::string_view();

    std::string copied;             // the input without its short-i signs
    std::vector<std::size_t> signs; // for each sign, where it goes in `copied`
    copied.reserve(in.size());

    // copied[cluster, end) is the cluster that ends the text copied so far;
    // clusterBeforeLast is where it began before the last code was copied,
    // which a halant after a full consonant falls back to.
    std::size_t cluster = 0;
    std::size_t clusterBeforeLast = 0;
    bool lastWasSign = false;
    for (const char ch : in) {
        if (ch == kShortI) {
            signs.push_back(cluster);
            lastWasSign = true;
            continue;
        }
        const auto c = static_cast<unsigned char>(ch);
        const std::size_t before = cluster;
        if (isClusterFront(c)) {
            // the cluster goes on (or begins with this code)
        } else if (isHalant(c) && !lastWasSign && !copied.empty() &&
                   dev(static_cast<unsigned char>(copied.back())).cls == DevClass::FullConsonant) {
            cluster = clusterBeforeLast; // full consonant + halant joins the cluster before it
        } else {
            cluster = copied.size() + 1;
        }
        clusterBeforeLast = before;
        lastWasSign = false;
        copied.push_back(ch);
    }

    std::string out;
    out.reserve(in.size());
    std::size_t from = 0;
    for (const std::size_t at : signs) {
        out.append(copied, from, at - from);
        out.push_back(kShortI);
        from = at;
    }
    out.append(copied, from, std::string::npos);
    kv::storeResult(result, out);
}

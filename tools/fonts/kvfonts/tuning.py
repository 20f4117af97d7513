"""Per-code corrections of the generated placement, in thousandths of an em:
dx, dy move the glyph, advance widens it (the glyph keeps its place)."""

DEVANAGARI = {
    # the halant under stacked conjuncts: the median placement sits low and
    # left of the stack's foot, most of all under ddh
    0x89: {"dx": 80, "dy": 60},
    # the ya-form is cut from Tya; after the wider foot of D and Dh it ran
    # into the consonant, so it moves right and widens by the same amount
    0x28: {"dx": 45, "advance": 45},
}

"""Per-code corrections of the generated placement, in thousandths of an em:
dx, dy move the glyph, advance widens it."""

DEVANAGARI = {
}

"""Source fonts, outline pieces, contour differences and TrueType assembly."""
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.areaPen import AreaPen
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.pointPen import PointToSegmentPen, SegmentToPointPen
from fontTools.pens.recordingPen import (DecomposingRecordingPen, RecordingPen,
                                         RecordingPointPen)
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._g_l_y_f import flagOverlapSimple

from .hbshape import shape_many


def split_contours(recording):
    """a RecordingPen value list cut into one list per contour"""
    out, cur = [], []
    for op, args in recording:
        cur.append((op, args))
        if op in ("closePath", "endPath"):
            out.append(cur)
            cur = []
    return out


def contour_bounds(contour):
    bp = BoundsPen(None)
    for op, args in contour:
        getattr(bp, op)(*args)
    return bp.bounds


def union_bounds(boxes):
    boxes = [b for b in boxes if b]
    if not boxes:
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def moved_contours(contours, dx, dy):
    return [[(op, [(x + dx, y + dy) for x, y in args]) for op, args in c] for c in contours]


class Source:
    """one source font: its glyphs, shaping results and decomposed contours"""

    def __init__(self, name, path, script="deva"):
        self.name, self.path, self.script = name, path, script
        self.font = TTFont(path)
        self.glyphset = self.font.getGlyphSet()
        self.order = self.font.getGlyphOrder()
        self.upem = self.font["head"].unitsPerEm
        self.cmap = self.font.getBestCmap()
        self._shape = {}
        self._contours = {}

    def prefetch(self, texts):
        todo = sorted(set(t for t in texts if t not in self._shape))
        if todo:
            for t, r in zip(todo, shape_many(self.path, todo, self.script)):
                self._shape[t] = r

    def placed(self, text):
        """([(gid, x, y, advance)], total advance) with absolute pen positions"""
        if text not in self._shape:
            self.prefetch([text])
        out, pen = [], 0
        for g in self._shape[text]:
            out.append((g["g"], pen + g["dx"], g["dy"], g["ax"]))
            pen += g["ax"]
        return out, pen

    def contours(self, gid):
        if gid not in self._contours:
            rp = DecomposingRecordingPen(self.glyphset)
            self.glyphset[self.order[gid]].draw(rp)
            self._contours[gid] = split_contours(rp.value)
        return self._contours[gid]

    def advance(self, gid):
        return self.font["hmtx"][self.order[gid]][0]

    def gid_of(self, char):
        name = self.cmap.get(ord(char))
        return self.font.getGlyphID(name) if name else None


class Item:
    """a piece of outline placed in source units: a whole source glyph, or
    some contours of it (or contours of our own when gid is None)"""

    def __init__(self, src, gid, x, y, contours=None):
        self.src, self.gid, self.x, self.y, self.contours = src, gid, x, y, contours

    def shifted(self, dx, dy):
        return Item(self.src, self.gid, self.x + dx, self.y + dy, self.contours)

    def own_contours(self):
        return self.contours if self.contours is not None else self.src.contours(self.gid)

    def bounds(self):
        b = union_bounds(contour_bounds(c) for c in self.own_contours())
        return b and (b[0] + self.x, b[1] + self.y, b[2] + self.x, b[3] + self.y)

    def draw(self, pen, upem):
        s = upem / self.src.upem
        tp = TransformPen(pen, (s, 0, 0, s, self.x * s, self.y * s))
        for c in self.own_contours():
            for op, args in c:
                getattr(tp, op)(*args)


def items_bounds(items):
    return union_bounds(it.bounds() for it in items)


def contour_key(contour, dx=0, dy=0, q=4):
    return tuple((round((x + dx) / q), round((y + dy) / q))
                 for _, args in contour for (x, y) in args)


def contour_difference(src, lig_gid, base_items):
    """the contours of glyph lig_gid that none of the base glyphs (placed at
    [(gid, x, y)] in the ligature's coordinates) has; None when a base
    contour is not found in the ligature or nothing is left"""
    keys = {}
    for i, c in enumerate(src.contours(lig_gid)):
        keys.setdefault(contour_key(c), []).append(i)
    used = set()
    for gid, x, y in base_items:
        for c in src.contours(gid):
            cand = [i for i in keys.get(contour_key(c, x, y), []) if i not in used]
            if not cand:
                return None
            used.add(cand[0])
    rest = [c for i, c in enumerate(src.contours(lig_gid)) if i not in used]
    return rest or None


# ---- boolean operations (python3-booleanoperations works on cubic point pens)

class _QuadToCubicPen(BasePen):
    """exact degree elevation of quadratic segments"""

    def __init__(self, out):
        super().__init__(None)
        self.out = out

    def _moveTo(self, p):
        self.out.moveTo(p)

    def _lineTo(self, p):
        self.out.lineTo(p)

    def _curveToOne(self, a, b, c):
        self.out.curveTo(a, b, c)

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        c1 = (p0[0] + 2 / 3 * (p1[0] - p0[0]), p0[1] + 2 / 3 * (p1[1] - p0[1]))
        c2 = (p2[0] + 2 / 3 * (p1[0] - p2[0]), p2[1] + 2 / 3 * (p1[1] - p2[1]))
        self.out.curveTo(c1, c2, p2)

    def _closePath(self):
        self.out.closePath()

    def _endPath(self):
        self.out.endPath()


class _PointContour:
    def __init__(self, contour, dx=0, dy=0):
        rp = RecordingPointPen()
        tp = TransformPen(_QuadToCubicPen(SegmentToPointPen(rp)), (1, 0, 0, 1, dx, dy))
        for op, args in contour:
            getattr(tp, op)(*args)
        self.value = rp.value
        self.n = sum(1 for v in rp.value if v[0] == "addPoint")

    def __len__(self):
        return self.n

    def drawPoints(self, pen):
        for method, args, kwargs in self.value:
            getattr(pen, method)(*args, **kwargs)


def boolean(op, subject, clip=(), min_size=0):
    """subject, clip: [(contour, dx, dy)]; op: union, difference, intersection.
    Returns the resulting contours larger than min_size both ways."""
    from booleanOperations import BooleanOperationManager as BOM
    rp = RecordingPointPen()
    s = [_PointContour(c, dx, dy) for c, dx, dy in subject]
    k = [_PointContour(c, dx, dy) for c, dx, dy in clip]
    if op == "union":
        BOM.union(s, rp)
    else:
        getattr(BOM, op)(s, k, rp)
    seg = RecordingPen()
    pp = PointToSegmentPen(seg)
    for method, args, kwargs in rp.value:
        getattr(pp, method)(*args, **kwargs)
    out = []
    for c in split_contours(seg.value):
        b = contour_bounds(c)
        if b and b[2] - b[0] >= min_size and b[3] - b[1] >= min_size:
            out.append(c)
    return out


def boolean_difference_piece(src, lig_gid, base_items, tol_frac=0.01):
    """glyph lig_gid minus the base glyphs, keeping only the pieces that reach
    outside the bases' bounding box (the rest are residues of small design
    differences between a base alone and inside the ligature)"""
    subject = [(c, 0, 0) for c in src.contours(lig_gid)]
    clip, boxes = [], []
    for gid, x, y in base_items:
        for c in src.contours(gid):
            clip.append((c, x, y))
            b = contour_bounds(c)
            boxes.append((b[0] + x, b[1] + y, b[2] + x, b[3] + y))
    bb = union_bounds(boxes)
    tol = tol_frac * src.upem
    keep = []
    for c in boolean("difference", subject, clip, min_size=0.02 * src.upem):
        b = contour_bounds(c)
        inside = (b[0] >= bb[0] - tol and b[1] >= bb[1] - tol and
                  b[2] <= bb[2] + tol and b[3] <= bb[3] + tol)
        if not inside:
            keep.append(c)
    return keep or None


# ---- assembly ----------------------------------------------------------------

def _notdef(upem):
    pen = TTGlyphPen(None)
    w, h = int(upem * 0.5), int(upem * 0.7)
    for x0, y0, x1, y1, outer in ((50, 0, w - 50, h, True), (100, 50, w - 100, h - 50, False)):
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not outer:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph(), w


def _glyph(items, upem):
    ttpen = TTGlyphPen(None)
    for it in items:
        rec = RecordingPen()
        it.draw(rec, upem)
        ap = AreaPen()
        rec.replay(ap)
        pen = ttpen
        if any(op == "curveTo" for op, _ in rec.value):
            pen = Cu2QuPen(pen, max_err=1.0)
        if ap.value > 0:  # counter-clockwise outer contours: TrueType wants clockwise
            pen = ReverseContourPen(pen)
        rec.replay(pen)
    g = ttpen.glyph()
    if len(items) > 1 and g.numberOfContours > 0:
        g.flags[0] |= flagOverlapSimple
    return g


def build_ttf(path, upem, glyphs, cmap, names, vmetrics, weight=400, fs_selection=0x40,
              mac_style=0, italic_angle=0):
    """glyphs: ordered {name: (items, advance)}; cmap: {code point: name};
    vmetrics: (ascent, descent, line gap) as in the source font.
    Timestamps come from SOURCE_DATE_EPOCH (set by the caller)."""
    fb = FontBuilder(upem, isTTF=True)
    order = [".notdef"] + [n for n in glyphs if n != ".notdef"]
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    ttglyphs, advances = {}, {}
    ttglyphs[".notdef"], advances[".notdef"] = _notdef(upem)
    for name in order[1:]:
        items, adv = glyphs[name]
        ttglyphs[name] = _glyph(items, upem)
        advances[name] = max(0, int(round(adv)))
    fb.setupGlyf(ttglyphs)
    glyf = fb.font["glyf"]
    metrics, ymin, ymax = {}, 0, 0
    for name in order:
        g = glyf[name]
        lsb = 0
        if g.numberOfContours:
            g.recalcBounds(glyf)
            lsb = g.xMin
            ymin, ymax = min(ymin, g.yMin), max(ymax, g.yMax)
        metrics[name] = (advances[name], lsb)
    fb.setupHorizontalMetrics(metrics)
    asc, desc, gap = vmetrics
    fb.setupHorizontalHeader(ascent=asc, descent=desc, lineGap=gap)
    fb.setupNameTable(names)
    fb.setupOS2(sTypoAscender=asc, sTypoDescender=desc, sTypoLineGap=gap,
                usWinAscent=max(asc, ymax), usWinDescent=max(-desc, -ymin),
                fsType=0, achVendID="NONE", usWeightClass=weight,
                ulCodePageRange1=1, ulCodePageRange2=0, fsSelection=fs_selection)
    fb.setupPost(keepGlyphNames=True, italicAngle=italic_angle)
    fb.font["head"].macStyle = mac_style
    fb.font["head"].flags |= 0x0008  # integer ppem scaling
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    gasp = newTable("gasp")
    gasp.gaspRange = {0xFFFF: 0x000F}
    fb.font["gasp"] = gasp
    fb.save(path)
    return fb.font

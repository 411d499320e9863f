"""Plane geometry the board generator needs: a Delaunay triangulation, forcing an
edge into it by flips, and polygon and segment tests. Pure python, deterministic."""

import math


def orient(a, b, c):
    """Twice the signed area of a, b, c: > 0 when they turn counter-clockwise (y up)."""
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def _circumcircle(a, b, c):
    d = 2.0 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    if abs(d) < 1e-12:
        return (0.0, 0.0, float("inf"))
    ux = ((a[0] ** 2 + a[1] ** 2) * (b[1] - c[1]) + (b[0] ** 2 + b[1] ** 2) * (c[1] - a[1])
          + (c[0] ** 2 + c[1] ** 2) * (a[1] - b[1])) / d
    uy = ((a[0] ** 2 + a[1] ** 2) * (c[0] - b[0]) + (b[0] ** 2 + b[1] ** 2) * (a[0] - c[0])
          + (c[0] ** 2 + c[1] ** 2) * (b[0] - a[0])) / d
    return (ux, uy, (ux - a[0]) ** 2 + (uy - a[1]) ** 2)


def delaunay(points):
    """Bowyer-Watson. Returns triangles as index triples with orient() > 0."""
    n = len(points)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 20.0
    cx, cy = (max(xs) + min(xs)) / 2.0, (max(ys) + min(ys)) / 2.0
    pts = list(points) + [(cx - span, cy - span), (cx + span, cy - span), (cx, cy + span)]
    tris = {(n, n + 1, n + 2): _circumcircle(pts[n], pts[n + 1], pts[n + 2])}
    for i in range(n):
        p = pts[i]
        bad = [t for t, (ux, uy, r2) in tris.items() if (p[0] - ux) ** 2 + (p[1] - uy) ** 2 < r2]
        edges = {}
        for t in bad:
            for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
                key = tuple(sorted(e))
                edges[key] = edges.get(key, 0) + 1
            del tris[t]
        for (a, b), count in sorted(edges.items()):
            if count != 1:
                continue
            t = (a, b, i) if orient(pts[a], pts[b], p) > 0 else (b, a, i)
            tris[t] = _circumcircle(pts[t[0]], pts[t[1]], pts[t[2]])
    return sorted(_canonical(t) for t in tris if max(t) < n)


def _canonical(t):
    k = t.index(min(t))
    return t[k:] + t[:k]


def edge_map(tris):
    """{(a, b) with a < b: [triangle indices]}"""
    out = {}
    for ti, t in enumerate(tris):
        for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            out.setdefault((min(a, b), max(a, b)), []).append(ti)
    return out


def segments_cross(p1, p2, q1, q2):
    """True when the two segments cross at a point inside both (shared ends do not count)."""
    d1 = orient(q1, q2, p1)
    d2 = orient(q1, q2, p2)
    d3 = orient(p1, p2, q1)
    d4 = orient(p1, p2, q2)
    return ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)) and d1 * d2 != 0 and d3 * d4 != 0


def force_edge(points, tris, a, b):
    """Flips edges until (a, b) is an edge of the triangulation. Returns the new list."""
    tris = list(tris)
    for _ in range(400):
        em = edge_map(tris)
        if (min(a, b), max(a, b)) in em:
            return tris
        flipped = False
        for (u, v), owners in sorted(em.items()):
            if len(owners) != 2 or a in (u, v) or b in (u, v):
                continue
            if not segments_cross(points[a], points[b], points[u], points[v]):
                continue
            t1, t2 = tris[owners[0]], tris[owners[1]]
            w1 = [x for x in t1 if x not in (u, v)][0]
            w2 = [x for x in t2 if x not in (u, v)][0]
            # The quad w1-u-w2-v must be convex for the flip to stay planar.
            if segments_cross(points[w1], points[w2], points[u], points[v]):
                new1 = (w1, w2, u) if orient(points[w1], points[w2], points[u]) > 0 else (w2, w1, u)
                new2 = (w1, w2, v) if orient(points[w1], points[w2], points[v]) > 0 else (w2, w1, v)
                for t in sorted((owners[0], owners[1]), reverse=True):
                    del tris[t]
                tris += [_canonical(new1), _canonical(new2)]
                flipped = True
                break
        if not flipped:
            break
    raise ValueError("cannot force edge %d-%d" % (a, b))


def point_in_polygon(p, poly):
    inside = False
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if x > p[0]:
                inside = not inside
    return inside


def polygon_area(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2.0


def polygon_centroid(poly):
    a = polygon_area(poly)
    if abs(a) < 1e-9:
        return (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))
    cx = cy = 0.0
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        f = p[0] * q[1] - q[0] * p[1]
        cx += (p[0] + q[0]) * f
        cy += (p[1] + q[1]) * f
    return (cx / (6 * a), cy / (6 * a))


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def point_segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    if length2 == 0:
        return dist(p, a)
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return dist(p, (a[0] + t * dx, a[1] + t * dy))


def angle_at(p, a, b):
    """The angle a-p-b in degrees."""
    v1 = (a[0] - p[0], a[1] - p[1])
    v2 = (b[0] - p[0], b[1] - p[1])
    n = math.hypot(*v1) * math.hypot(*v2)
    if n == 0:
        return 0.0
    c = max(-1.0, min(1.0, (v1[0] * v2[0] + v1[1] * v2[1]) / n))
    return math.degrees(math.acos(c))

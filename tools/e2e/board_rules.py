"""The board's movement rules, for planning scripted games against data/mapPoints.json.

A small restatement of the game's rules in Python, used only by the tools that
write end-to-end scripts; the app's own rules live in src/game.
"""
import json
from collections import deque


class Board:
    def __init__(self, path):
        d = json.load(open(path))
        self.jack = {j["spot"]: j for j in d["jack"]}
        self.det = {c["id"]: c for c in d["detective"]}
        self.proxies = d["proxyPoints"]
        self.neighbours = {i + 1: lst for i, lst in enumerate(d["neighbourPoints"])}
        self.links = {s: [] for s in self.jack}
        for c in d["detective"]:
            for s in c["jacks"]:
                if c["id"] not in self.links[s]:
                    self.links[s].append(c["id"])
        self.proxy = {}
        for p in self.proxies:
            for s in p["jacks"]:
                self.proxy[s] = p

    def jack_route(self, a, b, blocked=(), carriage=False):
        """The crossings of a shortest usable chain from a to b, [] for a proxy, None if none."""
        if a not in self.jack[b]["connected"]:
            return None
        p = self.proxy.get(a)
        if p and b in p["jacks"]:
            return ["proxy"]
        usable = lambda c: carriage or c not in blocked
        start = [c for c in self.links[a] if usable(c)]
        prev = {c: None for c in start}
        q = deque(start)
        while q:
            c = q.popleft()
            if b in self.det[c]["jacks"]:
                chain = []
                while c is not None:
                    chain.append(c)
                    c = prev[c]
                return chain[::-1]
            for n in self.det[c]["links"]:
                if n not in prev and usable(n):
                    prev[n] = c
                    q.append(n)
        return None

    def reach(self, c):
        out = list(self.det[c]["links"])
        for s in self.det[c]["jacks"]:
            for n in self.links[s]:
                if n not in out:
                    out.append(n)
        return [n for n in out if n != c]

    def detective_steps(self, s, t, limit=3):
        """Fewest steps from crossing s to t within `limit`, or None."""
        dist = {s: 0}
        q = deque([s])
        while q:
            c = q.popleft()
            if c == t:
                return dist[c]
            if dist[c] >= limit:
                continue
            for n in self.reach(c):
                if n not in dist:
                    dist[n] = dist[c] + 1
                    q.append(n)
        return None

#!/bin/sh
# Remakes the seed corpora from our own data: saved games written by the app
# itself (a whole game's history file, a half-played game's resume file) and
# the board data, each with a few small variants that stop short of valid.
# Usage: fuzz/seed_corpus.sh APP   (APP: a built nighttrail binary)
set -eu
APP=${1:?usage: fuzz/seed_corpus.sh path/to/nighttrail}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Saved games, as the app writes them.
mkdir -p "$work/full" "$work/half"
(cd "$work/full" && mkdir -p out && "$APP" --headless --documents docs --script "$OLDPWD/tests/e2e/full_game.txt" >/dev/null)
(cd "$work/half" && mkdir -p out && "$APP" --headless --documents docs --script "$OLDPWD/tests/e2e/resume_part1.txt" >/dev/null)
games=fuzz/corpus/game_history
rm -rf "$games"
mkdir -p "$games"
cp "$work/full/docs/history_1.3.0.json" "$games/history_full_game.json"
cp "$work/half/docs/resume_1.3.0.json" "$games/resume_half_night.json"

/usr/bin/python3 - "$games" <<'EOF'
import json, sys, os
out = sys.argv[1]
def save(name, value, raw=None):
    with open(os.path.join(out, name), "w") as f:
        f.write(raw if raw is not None else json.dumps(value, separators=(",", ":")))
full = json.load(open(os.path.join(out, "history_full_game.json")))
half = json.load(open(os.path.join(out, "resume_half_night.json")))
empty = [[[] for _ in range(20)] for _ in range(4)]
save("begun_no_records.json", empty + [60])
save("replay_without_hideout.json", full[:4])
one = [[[] for _ in range(20)] for _ in range(4)] + [12]
one[0][4] = [half[0][h] for h in range(20) if half[0][h]][0][:1]
save("one_record.json", one)
# Near misses: each is one small step from a valid file.
text = open(os.path.join(out, "resume_half_night.json")).read()
save("truncated.json", None, text[: len(text) // 2])
save("four_nights_only.json", half[:4])
save("nineteen_slots.json", [n[:19] for n in half[:4]] + [half[4]])
bad = json.loads(json.dumps(half)); bad[4] = "sixty"
save("hideout_text.json", bad)
bad = json.loads(json.dumps(half))
first = next(s for s in bad[0] if s)
first[0]["action"]["spot"] = 400
save("spot_out_of_range.json", bad)
bad = json.loads(json.dumps(half)); first = next(s for s in bad[0] if s)
del first[0]["action"]
save("record_without_action.json", bad)
bad = json.loads(json.dumps(half)); first = next(s for s in bad[0] if s)
first[0]["action"]["move_count"] = str(first[0]["action"]["move_count"])
save("number_as_text.json", bad)
# Hidden Jack: the set-up after the hideout, and the answers only it records.
hidden = json.loads(json.dumps(half)) + [{"mode": "hidden"}]
slot = next(s for s in hidden[0] if any(r["action"]["current_player"] == "detective" for r in s))
asker = next(r for r in slot if r["action"]["current_player"] == "detective")
common = {k: asker["action"][k] for k in ("current_player", "active_detective", "night_count", "move_count")}
slot.append({"target": "mark_searched", "action": dict(common, spot=40)})
slot.append({"target": "failed_arrest", "action": dict(common, spot=41)})
slot.append({"target": "endgame", "action": dict(common, how="arrested")})
save("hidden_answers.json", hidden)
bad = json.loads(json.dumps(hidden)); bad[5] = {"mode": "secret"}
save("mode_unknown.json", bad)
bad = json.loads(json.dumps(hidden)); next(s for s in bad[0] if s)[-1]["action"]["how"] = "hideout"
save("end_in_the_hideout.json", bad)
EOF

# The board data, and variants trimmed to a few entries.
board=fuzz/corpus/board_data
rm -rf "$board"
mkdir -p "$board"
cp data/mapPoints.json "$board/mapPoints.json"
/usr/bin/python3 - "$board" <<'EOF'
import json, sys, os
out = sys.argv[1]
d = json.load(open("data/mapPoints.json"))
def save(name, value):
    with open(os.path.join(out, name), "w") as f:
        json.dump(value, f, separators=(",", ":"))
# Few crossings: links and passages kept only between the ones left.
few = dict(d)
few["detective"] = [dict(c, links=[l for l in c["links"] if l <= 12]) for c in d["detective"][:12]]
save("twelve_crossings.json", few)
# Few JackSpots: refused (the board has 195), but every entry is well formed.
small = {"jack": [dict(j, connected=[c for c in j["connected"] if c <= 6]) for j in d["jack"][:6]],
         "detective": [dict(c, jacks=[j for j in c["jacks"] if j <= 6], links=[l for l in c["links"] if l <= 4])
                       for c in d["detective"][:4]],
         "proxyPoints": [], "neighbourPoints": [[n for n in p if n <= 6] for p in d["neighbourPoints"][:6]]}
save("six_spots.json", small)
EOF
echo "seed corpora: $(ls fuzz/corpus/game_history | wc -l) saved games, $(ls fuzz/corpus/board_data | wc -l) board files"

#!/usr/bin/env bash
# The difficulty curve of the shipped levels as a Markdown table (docs/levels.md holds its output):
# per level, the customers, the solver's plan length and search size, the shares of plays won by
# random patient tap orders (docs/solver.md) and by players who look 1, 2 or 3 taps ahead, and the
# traps along the plan (`mealtide author rate`). With --plot, the curve is drawn into FILE too, a
# PNG (scripts/difficulty-plot.py).
#
#   scripts/difficulty-table.sh [--plot FILE] [LEVELS_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
plot=""
if [ "${1:-}" = "--plot" ]; then
    plot=${2:?"--plot needs a file"}
    shift 2
fi
dir=${1:-assets/levels}
mealtide=build/release/mealtide
jobs=${JOBS:-$(nproc)}

ratings=$(mktemp)
trap 'rm -f "$ratings"' EXIT
"$mealtide" author rate "$dir"/ChessData_*.json --jobs "$jobs" --json >"$ratings"

echo "| Level | Customers | Plan taps | States searched | Random patient wins | Looking 1 tap ahead | 2 taps | 3 taps | Traps (undecided) |"
echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
python3 -c '
import json, sys
rows = sorted((json.loads(line) for line in open(sys.argv[1])), key=lambda r: r["level_number"])
percent = lambda share: "%d%%" % round(100 * share)
for r in rows:
    customers = json.load(open(r["file"]))["humanCount"]
    undecided = " (%d)" % r["traps_undecided"] if r["traps_undecided"] else ""
    print("| %d | %d | %d | %d | %s | %s | %s | %s | %d%s |" % (r["level_number"] + 1, customers, r["taps"], r["states"],
          percent(r["random_win_share"]), percent(r["win_share_1"]), percent(r["win_share_2"]),
          percent(r["win_share_3"]), r["traps"], undecided))
' "$ratings"
[ -z "$plot" ] || python3 scripts/difficulty-plot.py "$ratings" >"$plot"

#!/usr/bin/env bash
# The difficulty curve of the shipped levels as a Markdown table (docs/levels.md holds its output):
# per level, the customers, the solver's plan length and search size, and the two figures of random
# patient tap orders (see docs/solver.md).
#
#   scripts/difficulty-table.sh [LEVELS_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-assets/levels}
mealtide=build/release/mealtide
jobs=${JOBS:-$(nproc)}

echo "| Level | Customers | Plan taps | States searched | Random plays lost | Customers left unserved |"
echo "|---:|---:|---:|---:|---:|---:|"
ls "$dir"/ChessData_*.json | xargs -P "$jobs" -I{} "$mealtide" author solve {} --json 2>/dev/null |
    python3 -c '
import json, sys
rows = sorted((json.loads(line) for line in sys.stdin), key=lambda r: r["level_number"])
for r in rows:
    customers = json.load(open(r["file"]))["humanCount"]
    print("| %d | %d | %d | %d | %d%% | %d%% |" % (r["level_number"] + 1, customers, r["taps"], r["states"],
          round(100 * r["random_loss_share"]), round(100 * r["random_unserved_share"])))
'

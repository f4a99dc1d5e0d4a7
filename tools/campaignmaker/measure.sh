#!/bin/bash
# Prints the difficulty table of docs/campaigns.md: for every scenario of the
# shipped campaigns, how often a computer player of intelligence 4, 7 and 10
# in the human's seat wins, over GAMES seeded games each (seeds 1..GAMES).
#
#   tools/campaignmaker/measure.sh [BUILD_DIR] [GAMES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
games=${2:-200}
sim=$build/tools/sim/orvantis-sim

echo "| campaign | scenario | title | intelligence 4 | intelligence 7 | intelligence 10 |"
echo "|---|---|---|---|---|---|"
for campaign in orvantis australia; do
  file=$root/resources/campaigns/$campaign.CMP
  count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['scenarios']))" "$here/scripts/$campaign.json")
  for ((n = 1; n <= count; n++)); do
    title=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['scenarios'][int(sys.argv[2])]['title'])" \
      "$here/scripts/$campaign.json" $((n - 1)))
    row="| $campaign | $n | $title |"
    for intelligence in 4 7 10; do
      won=$("$sim" --campaign "$file" --scenario $n --seat-intelligence $intelligence --games "$games" --jobs 6 |
        sed -n 's/^seat .*: won \([0-9]*\) of .*/\1/p')
      row="$row $((won * 100 / games)) % ($won) |"
    done
    echo "$row"
  done
done

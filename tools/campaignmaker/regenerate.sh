#!/bin/bash
# Makes resources/campaigns/*.CMP again from the scripts in scripts/. With
# --check, makes them into a scratch folder instead and fails unless every
# file comes out byte for byte as committed.
#
#   tools/campaignmaker/regenerate.sh MAKER [--check]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
maker=${1:?usage: regenerate.sh MAKER [--check]}
check=${2:-}
out=$root/resources/campaigns
if [[ $check == --check ]]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
status=0
for script in "$here"/scripts/*.json; do
  name=$(basename "$script" .json)
  "$maker" "$script" "$out/$name.CMP" >/dev/null
  if [[ $check == --check ]] && ! cmp -s "$out/$name.CMP" "$root/resources/campaigns/$name.CMP"; then
    echo "resources/campaigns/$name.CMP differs from what $script makes" >&2
    status=1
  fi
done
exit $status

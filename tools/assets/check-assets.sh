#!/usr/bin/env bash
# Regenerates every asset into a scratch folder and compares it byte for byte
# with the committed files; also fails on committed files that no generator
# makes, or generated files that are not committed.
#
#   tools/assets/check-assets.sh SCRATCH-FOLDER
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
scratch=${1:?usage: check-assets.sh SCRATCH-FOLDER}
# the scratch folder is wiped: never let that be the tree itself or a root
case "$(realpath -m -- "$scratch")" in
  / | "$HOME" | "$top" | "$top"/resources* | "$top"/docs* | "$top"/tools*)
    echo "check-assets.sh: refusing to use $scratch as scratch folder" >&2; exit 2 ;;
esac
rm -rf -- "$scratch"
mkdir -p -- "$scratch"
"$here/make-all.sh" "$scratch"

status=0
list() { (cd "$1" && find resources/sounds resources/title docs/title.png -type f 2>/dev/null | LC_ALL=C sort); }
if ! diff <(list "$top") <(list "$scratch") >/dev/null; then
  echo "committed and generated assets differ in their file lists:"
  diff <(list "$top") <(list "$scratch") || true
  status=1
fi
while IFS= read -r f; do
  if [ -f "$top/$f" ] && ! cmp -s -- "$top/$f" "$scratch/$f"; then
    echo "differs from a fresh run: $f"
    status=1
  fi
done < <(list "$scratch")
[ "$status" -eq 0 ] && echo "all $(list "$scratch" | wc -l) assets reproduced byte for byte"
exit "$status"

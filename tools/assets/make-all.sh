#!/usr/bin/env bash
# Makes every shipped picture and sound.
#
#   tools/assets/make-all.sh [TOP]
#
# writes TOP/resources/sounds/*.wav, TOP/resources/title/{title.bmp,notice.txt}
# and TOP/docs/title.png; TOP defaults to the source tree itself.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=${1:-$(cd "$here/../.." && pwd)}
"$here/make-sounds.sh" "$top/resources/sounds"
python3 "$here/make-title.py" "$top/resources/title" "$top/docs/title.png"

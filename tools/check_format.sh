#!/usr/bin/env bash
# Checks that every C++ source git tracks keeps .clang-format's style, as
# clang-format 14 (Debian's) lays it out; names each line it would change.
# Run as: tools/check_format.sh [SOURCE_DIR]; reformat with clang-format -i.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
git ls-files -z -- '*.cc' '*.h' | xargs -0 clang-format --dry-run -Werror

#!/usr/bin/env bash
# Fails when a C++ source differs from the project's .clang-format, naming the files.
# Fix with: clang-format -i $(git ls-files '*.cpp' '*.h')
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find engine samples game content tests bench tools -name '*.cpp' -o -name '*.h')
fi
# One clang-format run over every file; its warnings start with "FILE:LINE:COL".
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' | sort -u)
if [ "${#bad[@]}" -gt 0 ]; then
  echo "format check: ${#bad[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "fix with: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
  exit 1
fi
echo "format check: ${#files[@]} files match .clang-format"

#!/usr/bin/env bash
# Rewrites the command table of README.md from what quorvex-cli declares (its hidden
# readme-table command), so the table says what the commands accept. The cli tests fail
# while the two differ.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/cli/quorvex-cli}
table=$(mktemp)
trap 'rm -f "$table"' EXIT
"$cli" readme-table >"$table"
awk -v table="$table" '
  $0 == "| command | what it does |" { while ((getline line < table) > 0) print line; skipping = 1; next }
  skipping && /^\|/ { next }
  { skipping = 0; print }
' README.md >README.md.new
mv README.md.new README.md

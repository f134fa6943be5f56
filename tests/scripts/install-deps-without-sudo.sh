#!/usr/bin/env bash
# scripts/install-deps.sh run by a user who is not root and has no sudo, with packages missing: it
# must name them and the command to run as root, and stop with status 1 (never "sudo: command not found").
set -uo pipefail
script=$1

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
printf '#!%s\necho 1000\n' "$BASH" > "$stubs/id"                # not root
printf '#!%s\nexit 1\n' "$BASH" > "$stubs/dpkg-query"           # nothing installed
chmod +x "$stubs/id" "$stubs/dpkg-query"
ln -s "$(command -v grep)" "$stubs/grep"

output=$(PATH="$stubs" "$BASH" "$script" 2>&1)
status=$?
fail() { echo "install-deps without sudo: $1"; echo "--- its output:"; echo "$output"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q "not found" <<<"$output" && fail "a command was not found"
grep -q "apt-get update && apt-get install --no-install-recommends build-essential cmake" <<<"$output" ||
  fail "no apt-get command naming the missing packages"
exit 0

#!/usr/bin/env bash
# Runs scripts/setup.sh against stand-ins for id, sudo, dpkg-query and apt-get, as a user and as root,
# and checks that apt-get runs non-interactively either way. The stand-in sudo clears the environment
# as the real one does by default. Usage: setup_test.sh path/to/setup.sh
set -euo pipefail

setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

run_as() {  # uid: runs setup.sh with that user id and every package missing; apt-get's calls land in $calls
  local uid=$1 bin="$work/bin-$1"
  calls="$work/apt-$1.log"
  mkdir -p "$bin"
  printf '#!/bin/sh\n[ "$1" = -u ] && echo %s\n' "$uid" >"$bin/id"
  printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/sh\necho "sudo" >>"%s"\nexec env -i PATH="%s:/usr/bin:/bin" "$@"\n' "$calls" "$bin" >"$bin/sudo"
  printf '#!/bin/sh\necho "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"%s"\n' "$calls" >"$bin/apt-get"
  chmod +x "$bin"/*
  env -u DEBIAN_FRONTEND PATH="$bin:/usr/bin:/bin" bash "$setup" >"$work/out-$uid.log" 2>&1 ||
    fail "setup.sh as uid $uid failed: $(cat "$work/out-$uid.log")"
}

for uid in 1000 0; do
  run_as "$uid"
  update=$(grep -c ' update$' "$calls" || true)
  install=$(grep -c ' install -y --no-install-recommends .*libsdl2-dev' "$calls" || true)
  [ "$update" -eq 1 ] && [ "$install" -eq 1 ] || fail "uid $uid: expected one update and one install, got: $(cat "$calls")"
  if grep -v '^sudo$' "$calls" | grep -qv '^DEBIAN_FRONTEND=noninteractive '; then
    fail "uid $uid: apt-get ran without the non-interactive front end: $(cat "$calls")"
  fi
  sudos=$(grep -c '^sudo$' "$calls" || true)
  if [ "$uid" -eq 0 ]; then want=0; else want=2; fi
  [ "$sudos" -eq "$want" ] || fail "uid $uid: sudo called $sudos times, expected $want"
done
echo "setup_test: ok"

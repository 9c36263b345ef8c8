#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every option that `sumlet-cli --help` lists is described in sumlet-cli's manual page.
set -u
cli=$1
page=$2
options=$("$cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[[ -n "$options" ]] || { echo "FAIL no options found in --help"; exit 1; }
failures=0
for option in $options; do
  if grep -qF -- "*$option*" "$page"; then
    echo "ok   $option"
  else
    echo "FAIL $option is not described in $page"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]]

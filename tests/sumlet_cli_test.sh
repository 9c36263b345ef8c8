#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of the sumlet-cli binary: exit statuses and exact output.
set -u
cli="$1"
failures=0
checks=0

check() {  # name expected actual
  checks=$((checks + 1))
  if [[ "$2" == "$3" ]]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

out=$(printf '{"input":["1","",""],"options":{"precision":7}}' | "$cli" --json); rc=$?
check "json answers one result per line" \
  '{"result":[{"value":"1","error":null},{"value":"?","error":null},{"value":"?","error":null}]}' "$out"
check "json well-formed exits 0" 0 "$rc"

out=$(printf '{"input":' | "$cli" --json 2>/tmp/sumlet_cli_err.$$); rc=$?
check "json malformed exits 1" 1 "$rc"
prefix='{"value":null,"error":"Parse error: '
check "json malformed answers the error object" "$prefix" "${out:0:${#prefix}}"
check "json malformed reports on stderr" "Error: " "$(head -c 7 /tmp/sumlet_cli_err.$$)"
rm -f /tmp/sumlet_cli_err.$$

out=$(printf 'a\nb\n' | "$cli" --results); rc=$?
check "results mode" $'?\n?' "$out"
check "results mode exits 0" 0 "$rc"

"$cli" --precision x >/dev/null 2>&1; rc=$?
check "usage error exits 2" 2 "$rc"
"$cli" /nonexistent/doc.txt >/dev/null 2>&1; rc=$?
check "unreadable document exits 1" 1 "$rc"

rates="$(dirname "$0")/fixtures/rates"
out=$(printf '$9 in Euro\n1 BTC in EUR\n' | "$cli" --results --rates "$rates/ecb-eurofxref-daily.xml" \
  --rates "$rates/coinbase-exchange-rates-usd.json"); rc=$?
check "rates from the ECB's XML and Coinbase's JSON together" $'€ 8.86\n€ 21244.14' "$out"
err=$(printf '1\n' | "$cli" --results --rates "$0" 2>&1 >/dev/null); rc=$?
check "a file without rates is reported, and the document still answered" \
  "sumlet-cli: no exchange rates in $0" "$err"
check "and exits 0" 0 "$rc"
out=$(printf 'today\nnow in Tokyo\n' | "$cli" --results --now 2026-12-16T09:00 --tz Europe/Lisbon); rc=$?
check "a fixed clock and zone" $'Wed, Dec 16, 2026\nWed, Dec 16, 2026 18:00 JST' "$out"
out=$(printf '{"input":["now"]}' | "$cli" --json --now 2026-12-16T09:00Z --tz Asia/Tokyo)
check "a fixed clock in UTC, shown in the local zone" '{"result":[{"value":"Wed, Dec 16, 2026 18:00","error":null}]}' "$out"
"$cli" --now 2026-13-01 </dev/null >/dev/null 2>&1; rc=$?
check "an unreadable clock is a usage error" 2 "$rc"
"$cli" --tz Mars/Olympus </dev/null >/dev/null 2>&1; rc=$?
check "an unknown zone is a usage error" 2 "$rc"

head -c 100000 /dev/urandom | "$cli" --results >/dev/null; rc=${PIPESTATUS[1]}
check "random bytes are answered" 0 "$rc"

echo "$((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]

#!/usr/bin/env bash
# ketrim-cli in the system's own locales, made for this test in a folder of
# its own (LOCPATH) so that the machine's settings stay as they are: the
# system's reason for an unreadable file in the system's Japanese, and a
# Japanese locale whose character set is not UTF-8 answered in English.
#   cli/system_locale_test.sh KETRIM_CLI
set -uo pipefail
cli=$1
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
failures=0
fail() { echo "system_locale_test: $*" >&2; failures=$((failures + 1)); }

# Without the system's locale sources there is nothing to test against.
if ! localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" 2>/dev/null ||
   ! localedef -i ja_JP -f EUC-JP "$locales/ja_JP.EUC-JP" 2>/dev/null ||
   ! localedef -i ja_JP -f EUC-JP "$locales/ja_JP" 2>/dev/null; then
  echo "system_locale_test: skipped: localedef cannot make ja_JP (is the locales package installed?)"
  exit 77
fi
in_locale() { env -u LANGUAGE -u LC_MESSAGES LOCPATH="$locales" LC_ALL="$1" "${@:2}"; }
missing="$locales/no such party"

# The system's own words for the reason, as any program of the system gives
# them: Japanese where the system has the translation (libc-l10n), English
# where it has none.
reason=$(in_locale ja_JP.UTF-8 cat "$missing" 2>&1 | sed 's/.*: //')
english=$(in_locale C cat "$missing" 2>&1 | sed 's/.*: //')
[[ $reason != "$english" ]] || echo "system_locale_test: the system gives its reasons in English only; compared with those"
said=$(in_locale ja_JP.UTF-8 "$cli" plan トール --party "$missing" 2>&1)
[[ $said == "ketrim-cli: 手持ちのファイル「$missing」を読めません: $reason" ]] || fail "in Japanese it said: $said"
said=$(in_locale C.UTF-8 "$cli" plan トール --party "$missing" 2>&1)
[[ $said == "ketrim-cli: cannot read the party file '$missing': $english" ]] || fail "in English it said: $said"
# And for a failed write, at a full disk.
full=$(echo answer | in_locale ja_JP.UTF-8 cat 2>&1 >/dev/full | sed 's/.*: //')
said=$(in_locale ja_JP.UTF-8 "$cli" demons 2>&1 >/dev/full)
[[ $said == "ketrim-cli: 結果を標準出力に出力できません: $full" ]] || fail "at a full disk in Japanese it said: $said"

# EUC-JP cannot carry the UTF-8 of the Japanese messages: English, in ASCII,
# whether the locale's name says so or only the locale itself.
for locale in ja_JP.EUC-JP ja_JP; do
  said=$(in_locale "$locale" "$cli" recipes だれ 2>&1)
  [[ $said =~ ^ketrim-cli:\ no\ demon\ is\ named ]] || fail "in $locale (EUC-JP) it said: $said"
done

if [[ $failures -eq 0 ]]; then echo "system_locale_test: 5 passed, 0 failed"; else echo "system_locale_test: $failures failed"; exit 1; fi

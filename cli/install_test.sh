#!/usr/bin/env bash
# make install's files, as a user gets them: the program, its manual page
# (which man reads without a warning) and the completions, which ask the
# installed program what fits; and the program at a full disk.
#   cli/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "install_test: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/ketrim-cli share/man/man1/ketrim-cli.1 share/bash-completion/completions/ketrim-cli \
            share/zsh/site-functions/_ketrim-cli; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done

page=$prefix/share/man/man1/ketrim-cli.1
warnings=$(preconv "$page" | groff -man -Tutf8 -ww -z 2>&1)
[[ -z $warnings ]] || fail "the manual page has warnings: $warnings"
rendered=$(preconv "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
for heading in NAME SYNOPSIS OPTIONS "EXIT STATUS"; do
  grep -q "$heading" <<<"$rendered" || fail "the manual page has no $heading"
done
grep -q 'ＬＶ５８トール' <<<"$rendered" || fail "the manual page lost its Japanese text"

completed=$(PATH=$prefix/bin:$PATH bash -c '
  source "$1"
  COMP_WORDS=(ketrim-cli recipes とー); COMP_CWORD=2; _ketrim_cli; printf "%s\n" "${COMPREPLY[@]}"
  COMP_WORDS=(ketrim-cli plan --max-f); COMP_CWORD=2; _ketrim_cli; printf "%s\n" "${COMPREPLY[@]}"
' _ "$prefix/share/bash-completion/completions/ketrim-cli")
[[ $completed == $'トール\n--max-fusions' ]] || fail "bash completion gave: $completed"

# A write that fails says so, with the system's reason, and fails the run.
if LC_ALL=C "$prefix/bin/ketrim-cli" demons >/dev/full 2>"$prefix/error"; then
  fail "a failed write exited 0"
fi
grep -q "No space left on device" "$prefix/error" || fail "a failed write said: $(cat "$prefix/error")"

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "install: every file in place, the manual page clean, completion answers"

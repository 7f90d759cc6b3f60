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
lint=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "mandoc finds fault with the manual page: $lint"
[[ -z $lint ]] || fail "mandoc finds fault with the manual page: $lint"
rendered=$(preconv "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
for heading in NAME SYNOPSIS OPTIONS "EXIT STATUS"; do
  grep -q "$heading" <<<"$rendered" || fail "the manual page has no $heading"
done
grep -q 'ＬＶ５８トール' <<<"$rendered" || fail "the manual page lost its Japanese text"

# Where the output cannot show Japanese (man under LC_ALL=C writes ASCII),
# the examples give each name in the shell's $'\u' form: as bash reads them,
# the very examples the UTF-8 page shows.
examples() { sed -n '/^EXAMPLES/,/^[A-Z]/p' | grep 'ketrim-cli ' | sed 's/^ *//'; }
utf8_examples=$(examples <<<"$rendered")
ascii_examples=$(preconv "$page" | groff -man -Tascii -P-cbou 2>/dev/null | examples)
[[ -n $utf8_examples && $ascii_examples == *'\u30'* ]] || fail "the ASCII manual page lost its examples: $ascii_examples"
read_back=$(while IFS= read -r line; do eval "set -- $line"; printf '%s\n' "$*"; done <<<"$ascii_examples")
[[ $read_back == "$utf8_examples" ]] || fail "the ASCII examples read back as
$read_back
not as
$utf8_examples"

# bash: the words as bash splits them (at '=' too), the replies for the last.
bash_completes() {
  PATH=$prefix/bin:$PATH bash -c '
    shopt -s extglob
    source "$1"; shift
    COMP_WORDS=(ketrim-cli "$@"); COMP_CWORD=$#; _ketrim_cli; printf "%s\n" "${COMPREPLY[@]}"
  ' _ "$prefix/share/bash-completion/completions/ketrim-cli" "$@"
}
# What SHELL's completion offers for the words, against what it should.
expect_completion() {
  local shell=$1 expected=$2; shift 2
  local got; got=$("${shell}_completes" "$@" || true)
  [[ $got == "$expected" ]] || fail "$shell completion of '$*' gave '$got', not '$expected'"
}
bash_expect() { expect_completion bash "$@"; }
bash_expect 'トール' recipes とー
bash_expect '--max-fusions' plan --max-f
bash_expect '--color=' --col
bash_expect $'auto\nalways\nnever' --color =
bash_expect 'always' --color = al
bash_expect $'きしん\nきじょ\nきょうちょう' demons き
bash_expect '' recipes トール --limit 1
bash_expect '--json' --js

# zsh: the script run by zsh itself, with compadd and _files standing in for
# the completion system, so that what it would add is seen.
zsh_completes() {
  PATH=$prefix/bin:$PATH zsh -f -c '
    script=$1; shift
    compadd() { local suffix=" "; local -a add; while (( $# )); do case $1 in -S) suffix=$2; shift 2;; -U) shift;; -a) add=("${(@P)2}"); shift 2;; *) shift;; esac; done
                for a in "${add[@]}"; do print -r -- "[$a$suffix]"; done; }
    _files() { print -r -- "[files]"; }
    words=(ketrim-cli "$@"); CURRENT=$(( $# + 1 ))
    source $script
  ' _ "$prefix/share/zsh/site-functions/_ketrim-cli" "$@"
}
zsh_expect() { expect_completion zsh "$@"; }
zsh_expect '[トール ]' recipes とー
zsh_expect '' demons ようx
zsh_expect '' recipes トール --limit 1
zsh_expect '[--color=]' --col
zsh_expect $'[--color=auto ]\n[--color=always ]\n[--color=never ]' --color=
zsh_expect '[files]' plan トール --party ''
zsh_expect $'[ようま ]\n[ようせい ]\n[ようき ]\n[ようちょう ]\n[ようじゅう ]\n[ようじゅ ]' demons よう

# A write that fails says so, with the system's reason, and fails the run.
if LC_ALL=C "$prefix/bin/ketrim-cli" demons >/dev/full 2>"$prefix/error"; then
  fail "a failed write exited 0"
fi
grep -q "No space left on device" "$prefix/error" || fail "a failed write said: $(cat "$prefix/error")"

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "install: every file in place, the manual page clean, completion answers"

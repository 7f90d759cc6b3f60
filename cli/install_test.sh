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
for file in bin/ketrim-cli share/man/man1/ketrim-cli.1 share/man/ja/man1/ketrim-cli.1 \
            share/bash-completion/completions/ketrim-cli share/zsh/site-functions/_ketrim-cli; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done

page=$prefix/share/man/man1/ketrim-cli.1
warnings=$(preconv "$page" | groff -man -Tutf8 -ww -z 2>&1)
[[ -z $warnings ]] || fail "the manual page has warnings: $warnings"
lint=$(mandoc -Tlint -W style "$page" 2>&1) || fail "mandoc finds fault with the manual page: $lint"
[[ -z $lint ]] || fail "mandoc finds fault with the manual page: $lint"
rendered=$(preconv "$page" | groff -man -Tutf8 -P-cbou 2>/dev/null)
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -q "^$heading\$" <<<"$rendered" || fail "the manual page has no $heading"
done
grep -q 'ＬＶ５８トール' <<<"$rendered" || fail "the manual page lost its Japanese text"
# As man shows it at MANWIDTH=80, which is at most 80 columns a line.
widest=$(preconv "$page" | groff -man -Tutf8 -rLL=80n -P-cbou 2>/dev/null | LC_ALL=C.UTF-8 wc -L)
[[ $widest -le 80 ]] || fail "the manual page at 80 columns has a line of $widest"

# The Japanese page: as clean, as narrow, every option and exit status of
# the English page in it, and the one man shows in a Japanese locale (made
# here, since a machine may have none installed).
japanese=$prefix/share/man/ja/man1/ketrim-cli.1
warnings=$(preconv "$japanese" | groff -man -Tutf8 -ww -z 2>&1)
[[ -z $warnings ]] || fail "the Japanese manual page has warnings: $warnings"
lint=$(mandoc -Tlint -W style "$japanese" 2>&1) || fail "mandoc finds fault with the Japanese manual page: $lint"
[[ -z $lint ]] || fail "mandoc finds fault with the Japanese manual page: $lint"
rendered_japanese=$(preconv "$japanese" | groff -man -Tutf8 -rLL=80n -P-cbou 2>/dev/null)
widest=$(LC_ALL=C.UTF-8 wc -L <<<"$rendered_japanese")
[[ $widest -le 80 ]] || fail "the Japanese manual page at 80 columns has a line of $widest"
for heading in 名前 書式 説明 オプション 環境変数 ファイル 終了ステータス 例; do
  grep -q "^$heading\$" <<<"$rendered_japanese" || fail "the Japanese manual page has no $heading"
done
options_of() { grep -o -- '^ *--[a-z-]*' | sed 's/^ *//' | sort -u; }
[[ $(options_of <<<"$rendered_japanese") == "$(options_of <<<"$rendered")" ]] ||
  fail "the Japanese manual page's options differ from the English page's"
statuses_of() { sed -n '/^\(EXIT STATUS\|終了ステータス\)$/,/^[^ ]/p' | grep -o '^       [0-9]' | tr -d ' '; }
[[ $(statuses_of <<<"$rendered_japanese") == "$(statuses_of <<<"$rendered")" ]] ||
  fail "the Japanese manual page's exit statuses differ from the English page's"
if command -v man >/dev/null && command -v localedef >/dev/null; then
  locales=$prefix/locales
  if localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" 2>/dev/null; then
    shown=$(LOCPATH=$locales LC_ALL=ja_JP.UTF-8 LANGUAGE= MANWIDTH=80 MANPATH=$prefix/share/man MANPAGER=cat man ketrim-cli 2>&1)
    [[ $shown == *オプション* ]] || fail "man in a Japanese locale shows: ${shown:0:300}"
    widest=$(LC_ALL=C.UTF-8 wc -L <<<"$shown")
    [[ $widest -le 80 ]] || fail "man in a Japanese locale at MANWIDTH=80 has a line of $widest"
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH=$prefix/share/man MANPAGER=cat man ketrim-cli 2>&1)
    [[ $shown == *OPTIONS* ]] || fail "man in an English locale shows: ${shown:0:300}"
  fi
fi

# Where the output cannot show Japanese (man under LC_ALL=C writes ASCII),
# the examples give each name in the shell's $'\u' form: as bash reads them,
# the very examples the UTF-8 page shows.
# An example goes on after a line that ends in a backslash.
examples() { sed -n '/^EXAMPLES/,/^[A-Z]/p' | sed -e ':a' -e '/\\$/{N;s/ *\\\n */ /;ba' -e '}' | grep 'ketrim-cli ' | sed 's/^ *//'; }
utf8_examples=$(examples <<<"$rendered")
ascii_examples=$(preconv "$page" | groff -man -Tascii -P-cbou 2>/dev/null | examples)
[[ -n $utf8_examples && $ascii_examples == *'\u30'* ]] || fail "the ASCII manual page lost its examples: $ascii_examples"
read_back=$(while IFS= read -r line; do eval "set -- $line"; printf '%s\n' "$*"; done <<<"$ascii_examples")
[[ $read_back == "$utf8_examples" ]] || fail "the ASCII examples read back as
$read_back
not as
$utf8_examples"
# Each example answers; the plan's finds a plan. Each has its own line
# before it saying what it does.
[[ $(wc -l <<<"$utf8_examples") -ge 5 ]] || fail "the manual page has only these examples: $utf8_examples"
# Each example of a page (its lines, one an example) answers.
examples_answer() {
  local page=$1 line answer status
  while IFS= read -r line; do
    eval "set -- $line"
    status=0
    answer=$(LC_ALL=C "$prefix/bin/ketrim-cli" "${@:2}") || status=$?
    [[ $status -eq 0 ]] || fail "the $page example '$line' exited $status"
    [[ $2 != plan || $answer == *$'\nPlan 1: '* ]] || fail "the $page example '$line' finds no plan: $answer"
  done
}
examples_answer English <<<"$utf8_examples"
japanese_examples=$(sed -n '/^例$/,/^[^ ]/p' <<<"$rendered_japanese" | sed -e ':a' -e '/\\$/{N;s/ *\\\n */ /;ba' -e '}' |
  grep 'ketrim-cli ' | sed 's/^ *//')
[[ $(wc -l <<<"$japanese_examples") -ge 4 ]] || fail "the Japanese manual page has only these examples: $japanese_examples"
examples_answer Japanese <<<"$japanese_examples"
described=$(sed -n '/^EXAMPLES/,/^[A-Z]/p' <<<"$rendered" |
  awk '/^ +ketrim-cli / && before == "" && text ~ /^       [^ ]/ { n++ } { text = before; before = $0 } END { print n + 0 }')
[[ $described -eq $(wc -l <<<"$utf8_examples") ]] || fail "only $described examples say what they do"

shellcheck -s bash "$prefix/share/bash-completion/completions/ketrim-cli" || fail "shellcheck finds fault with the bash completion"

# Files to complete: a name with a space, one with brackets, a directory.
files=$(mktemp -d)
trap 'rm -rf "$prefix" "$files"' EXIT
mkdir "$files/parties"
touch "$files/party a.txt" "$files/pa[1]"

# bash: the words as bash splits them (at '=' too), called as readline calls
# the function: the word without an opening quote, and the word before it;
# compopt, which works only inside real completion, says what it was asked.
bash_completes() {
  (cd "$files" && PATH=$prefix/bin:$PATH bash -c '
    shopt -s extglob
    compopt() { echo "(compopt $*)"; }
    quote=$(printf "\x27")
    source "$1"; shift
    COMP_WORDS=(ketrim-cli "$@"); COMP_CWORD=$#
    current=${COMP_WORDS[COMP_CWORD]}; current=${current#[\"$quote]}; [[ $current == "=" ]] && current=
    _ketrim_cli ketrim-cli "$current" "${COMP_WORDS[COMP_CWORD-1]}"; printf "%s\n" "${COMPREPLY[@]}" | sort
  ' _ "$prefix/share/bash-completion/completions/ketrim-cli" "$@")
}
# What SHELL's completion offers for the words, against what it should.
expect_completion() {
  local shell=$1 expected=$2; shift 2
  local got; got=$("${shell}_completes" "$@" || true)
  [[ $got == "$expected" ]] || fail "$shell completion of '$*' gave '$got', not '$expected'"
}
bash_expect() { expect_completion bash "$(sort <<<"$1")" "${@:2}"; }
bash_expect 'トール' recipes とー
bash_expect 'ラ・リョローナ' recipes ラ・
bash_expect $'ジャック・フロスト\nジャック・ランタン' recipes ジャック・
bash_expect 'ティング・カット' recipes --have ヴィシュヌ てぃん
bash_expect 'ヴィシュヌ' recipes --with = ヴィシ
bash_expect 'ヴィシュヌ' recipes "'ヴィシ"
bash_expect 'ヴィシュヌ' recipes '"ヴィシ'
# One character that starts no name is offered nothing, not a near spelling.
bash_expect '' recipes ゑ
bash_expect '' recipes --with ゑ
bash_expect '--max-fusions' plan --max-f
bash_expect '--three' recipes トール --two --t
bash_expect $'(compopt -o nospace)\n--color=' --col
bash_expect $'auto\nalways\nnever' --color =
bash_expect 'always' --color = al
bash_expect $'きしん\nきじょ\nきょうちょう' demons き
bash_expect '' recipes トール --limit 1
bash_expect '' recipes -- -
bash_expect '' plan トール -- --j
bash_expect '--json' --js
bash_expect $'add\nremove' party ''
bash_expect 'ティング・カット' party add ヴィシュヌ てぃん
bash_expect $'(compopt -o filenames)\npa[1]\nparties\nparty a.txt' plan トール --party = pa
bash_expect $'(compopt -o filenames)\nparty a.txt' recipes トール --have-file 'party '

# zsh: the script run by zsh itself, with compadd, compset and _files
# standing in for the completion system, so that what it would add, and
# show, is seen.
zsh_completes() {
  (cd "$files" && PATH=$prefix/bin:$PATH zsh -f -c '
    script=$1; shift
    compadd() { local _suffix=" "; local -a _add _shown; while (( $# )); do case $1 in -S) _suffix=$2; shift 2;; -d) _shown=("${(@P)2}"); shift 2;; -a) _add=("${(@P)2}"); shift 2;; *) shift;; esac; done
                local k; for (( k = 1; k <= $#_add; k++ )); do print -r -- "[$_add[k]$_suffix]${_shown[k]:+ ${_shown[k]}}"; done; }
    compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=}; }
    _files() { print -r -- "[files $PREFIX]"; }
    words=(ketrim-cli "$@"); CURRENT=$(( $# + 1 )); PREFIX=${${words[CURRENT]}#[\"$(printf "\x27")]}
    source $script
  ' _ "$prefix/share/zsh/site-functions/_ketrim-cli" "$@")
}
zsh_expect() { expect_completion zsh "$@"; }
zsh_expect '[トール ] トール' recipes とー
zsh_expect '[ラ・リョローナ ] ラ・リョローナ' recipes ラ・
zsh_expect '[ティング・カット ] ティング・カット' recipes --have ヴィシュヌ てぃん
zsh_expect '[--with=ヴィシュヌ ] --with=ヴィシュヌ' recipes --with=ヴィシ
zsh_expect '[ヴィシュヌ ] ヴィシュヌ' recipes "'ヴィシ"
zsh_expect '[ヴィシュヌ ] ヴィシュヌ' recipes 'ラ・リョローナ' --with "'ヴィシ"
zsh_expect '' demons ようx
zsh_expect '' recipes ゑ
zsh_expect $'[ジャック・ランタン ] ジャック・ランタン\n[ジャック・フロスト ] ジャック・フロスト' recipes ジャック・
zsh_expect '' recipes トール --limit 1
zsh_expect '' recipes -- -
zsh_expect $'[recipes ] recipes\n[fuse ] fuse\n[demons ] demons\n[chart ] chart\n[plan ] plan\n[party ] party' ''
zsh_expect $'[add ] add' party a
zsh_expect '[ヴィシュヌ ] ヴィシュヌ' party remove ヴィシ
zsh_expect '[--three ] --three  -- only three-body fusion' recipes トール --two --t
zsh_expect '[--color=]' --col
zsh_expect $'[--color=auto ] --color=auto\n[--color=always ] --color=always\n[--color=never ] --color=never' --color=
zsh_expect '[files ]' plan トール --party ''
zsh_expect '[files pa]' plan トール --party=pa
zsh_expect $'[ようま ] ようま\n[ようせい ] ようせい\n[ようき ] ようき\n[ようちょう ] ようちょう\n[ようじゅう ] ようじゅう\n[ようじゅ ] ようじゅ' demons よう

# The cases that matter most again, TAB pressed in an interactive bash and
# zsh on a terminal of their own; the time limit only ends a shell that waits
# for ever (exit 77: this zsh has no zpty).
status=0
timeout 300 zsh -f "$(dirname "$0")/completion_in_shells.zsh" "$prefix" "$files" || status=$?
[[ $status -eq 0 || $status -eq 77 ]] || fail "completion in interactive shells failed (status $status)"

# A write that fails says so, with the system's reason, and fails the run.
status=0
LC_ALL=C "$prefix/bin/ketrim-cli" demons >/dev/full 2>"$prefix/error" || status=$?
[[ $status -eq 1 ]] || fail "a failed write exited $status, not 1"
grep -q "No space left on device" "$prefix/error" || fail "a failed write said: $(cat "$prefix/error")"

# At a terminal (script's own) an answer goes through the pager; never in a
# pipe, nor with --no-pager; a reader who quits early is no failed write.
if command -v script >/dev/null; then
  at_terminal() { PAGER=$1 script -qec "$2" /dev/null; }
  program=$prefix/bin/ketrim-cli
  [[ $(at_terminal 'sed s/^/paged:/' "'$program' demons 鬼神") == paged:* ]] || fail "no pager at a terminal"
  [[ $(at_terminal 'sed s/^/paged:/' "'$program' demons 鬼神 --no-pager") != *paged:* ]] || fail "a pager despite --no-pager"
  [[ $(PAGER='sed s/^/paged:/' "$program" demons 鬼神 | cat) != *paged:* ]] || fail "a pager in a pipe"
  quit=$(at_terminal 'head -1' "'$program' recipes コスモゾンビ; echo status \$?")
  [[ $quit == *'status 0'* && $quit != *cannot* ]] || fail "a reader quitting the pager early gave: ${quit: -200}"
fi

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "install: every file in place, the manual page clean, completion answers"

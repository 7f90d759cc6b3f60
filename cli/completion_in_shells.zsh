#!/usr/bin/env zsh
# Completion as a user meets it: the installed scripts in an interactive
# bash and zsh, each on a terminal of its own (zpty), TAB pressed after the
# typed words; the line it leaves is then run as printf's arguments, so that
# the words are read back as the shell itself split them.
#   zsh -f cli/completion_in_shells.zsh PREFIX FOLDER
# PREFIX is where make install put the program, FOLDER the folder the words
# are typed in (file names are completed from it).
zmodload zsh/zpty || exit 77
prefix=$1 folder=$2
failures=0

start() {
  local shell=$1
  cd $folder
  if [[ $shell == bash ]]; then
    zpty typed "LC_ALL=C.UTF-8 PATH=$prefix/bin:\$PATH TERM=dumb bash --norc --noprofile -i"
    zpty -w typed "source $prefix/share/bash-completion/completions/ketrim-cli; PS1='$ '"
  else
    zpty typed "LC_ALL=C.UTF-8 PATH=$prefix/bin:\$PATH TERM=dumb zsh -f -i"
    zpty -w typed "bindkey -e; fpath=($prefix/share/zsh/site-functions \$fpath); autoload -Uz compinit; compinit -u -D; PS1='$ '"
  fi
}

# The words of the line that TAB leaves after "ketrim-cli TYPED", each in
# brackets; printf's answer is the only text with "[ketrim-cli]" in it.
completed() {
  zpty -w -n typed "ketrim-cli $1"$'\t'
  zpty -w -n typed $'\x01printf "[%s]" \x05; echo "=end"\n'
  local out
  zpty -r typed out '*\]=end*'
  out=${out%=end*}
  print -r -- "[ketrim-cli]${out##*\[ketrim-cli\]}"
}

expect() {
  local shell=$1 typed=$2 expected=$3 got
  got=$(completed $typed)
  if [[ $got != "$expected" ]]; then
    print -r -- "completion_in_shells: $shell: TAB after 'ketrim-cli $typed' left $got, not $expected" >&2
    (( failures++ ))
  fi
}

for shell in bash zsh; do
  start $shell
  # A name completed, or where several fit, what was typed kept.
  expect $shell 'recipes ラ・' '[ketrim-cli][recipes][ラ・リョローナ]'
  expect $shell 'recipes ジャック・' '[ketrim-cli][recipes][ジャック・]'
  expect $shell 'recipes とー' '[ketrim-cli][recipes][トール]'
  # Every value of a names option, one given with '=', one opened with a quote.
  expect $shell 'recipes --have ヴィシュヌ てぃん' '[ketrim-cli][recipes][--have][ヴィシュヌ][ティング・カット]'
  expect $shell 'recipes --with=ヴィシ' '[ketrim-cli][recipes][--with=ヴィシュヌ]'
  expect $shell "recipes 'ヴィシ" '[ketrim-cli][recipes][ヴィシュヌ]'
  # One character that starts no name: nothing, and nothing deleted.
  expect $shell 'recipes ゑ' '[ketrim-cli][recipes][ゑ]'
  # A file name with a space, quoted as the shell reads it back.
  expect $shell 'plan トール --party=party' '[ketrim-cli][plan][トール][--party=party a.txt]'
  # After -- no option; no option before any command; one given not again.
  expect $shell 'recipes -- --j' '[ketrim-cli][recipes][--][--j]'
  expect $shell '' '[ketrim-cli]'
  expect $shell 'recipes トール --two --t' '[ketrim-cli][recipes][トール][--two][--three]'
  # bash shows a folder with its slash (zsh takes its slash back at the next key).
  [[ $shell == bash ]] && expect $shell 'plan トール --party=parti' '[ketrim-cli][plan][トール][--party=parties/]'
  zpty -d typed
done
(( failures == 0 ))

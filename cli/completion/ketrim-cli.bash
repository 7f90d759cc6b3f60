# bash completion for ketrim-cli: the program itself says what fits, so that
# names and options never go stale.
_ketrim_cli() {
    local IFS=$'\n'
    COMPREPLY=($(ketrim-cli --complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null))
    # --party takes a file.
    if [[ ${#COMPREPLY[@]} -eq 0 && ${COMP_WORDS[COMP_CWORD-1]} == --party ]]; then
        COMPREPLY=($(compgen -f -- "${COMP_WORDS[COMP_CWORD]}"))
    fi
}
complete -F _ketrim_cli ketrim-cli

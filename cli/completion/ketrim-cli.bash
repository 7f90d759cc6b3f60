# bash completion for ketrim-cli: the program itself says what fits, so that
# names and options never go stale.
_ketrim_cli() {
    local IFS=$'\n' word i
    # bash splits --color=al at the '=': the program is asked for the word whole.
    local -a typed=()
    for ((i = 1; i <= COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ ${#typed[@]} -gt 0 && ( $word == "=" || ${COMP_WORDS[i-1]} == "=" ) ]]; then
            typed[${#typed[@]}-1]+=$word
        else
            typed+=("$word")
        fi
    done
    local current=${COMP_WORDS[COMP_CWORD]}
    # Right after the '=', readline completes the empty word that follows it.
    [[ $current == "=" || $COMP_CWORD -ge ${#COMP_WORDS[@]} ]] && current=
    local whole=${typed[${#typed[@]}-1]}
    local prefix=${whole%"$current"}
    COMPREPLY=($(ketrim-cli --complete "${typed[@]}" 2>/dev/null))
    # What bash replaces is the part after the '=' it split at.
    [[ -n $prefix ]] && COMPREPLY=("${COMPREPLY[@]#"$prefix"}")
    # --party and --have-file take a file.
    if [[ ${#COMPREPLY[@]} -eq 0 && ${COMP_WORDS[COMP_CWORD-1]} == @(--party|--have-file) ]]; then
        COMPREPLY=($(compgen -f -- "$current"))
    fi
    # --color= waits for its value in the same word.
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}
complete -F _ketrim_cli ketrim-cli

# bash completion for ketrim-cli: the program itself says what fits, so that
# names, options and which of them take a file never go stale.
_ketrim_cli() {
    local word i
    # bash splits --color=al at the '=': the program is asked for the word whole.
    local -a typed=()
    for ((i = 1; i <= COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]-}
        if [[ ${#typed[@]} -gt 0 && ( $word == "=" || ${COMP_WORDS[i-1]} == "=" ) ]]; then
            typed[${#typed[@]}-1]+=$word
        else
            typed+=("$word")
        fi
    done
    # readline's word ($2): after that '=', and without a quote that opens it.
    local current=${2-}
    local raw=${COMP_WORDS[COMP_CWORD]-}
    [[ $raw == "=" ]] && raw=
    local last=$((${#typed[@]} - 1))
    typed[last]=${typed[last]%"$raw"}$current
    local prefix=${typed[last]%"$current"}
    local -a replies=()
    mapfile -t replies < <(ketrim-cli --complete "${typed[@]}" 2>/dev/null)
    if [[ ${replies[0]-} == $'\t'file ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
        return 0
    fi
    # Each candidate without its description, and without what bash keeps
    # before the '='.
    COMPREPLY=()
    for word in "${replies[@]}"; do
        word=${word%%$'\t'*}
        COMPREPLY+=("${word#"$prefix"}")
    done
    # --color= waits for its value in the same word.
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}
complete -F _ketrim_cli ketrim-cli
